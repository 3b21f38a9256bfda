// The redraw check against views whose first draw is their redraw and views
// whose redraw differs, on a world whose clock only the test moves: a
// countdown's second that turns between its loop's last reading and the
// check is no difference, and a redraw that draws otherwise is found.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/dudod/draw_dump.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/utc_clock.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using namespace std::chrono_literals;

// "0:00:09": whole seconds left, as the client's countdowns write them.
std::string ClockText(Engine::UtcClock::TimePoint::duration rest) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(rest).count();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

// How a test view draws. Countdown: its update and its once-a-second loop
// both write the time left. BareThenCountdown: its update writes a level
// that its loop writes the time left over. GrowingRows: its update adds a
// row without clearing the ones before.
enum class Drawing { Countdown, BareThenCountdown, GrowingRows };

class TestView final : public Engine::ComponentBase<TestView, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "TestView"; }
  TestView() : ComponentBase(false) {}
  TestView(const TestView& o) : ComponentBase(o), How(o.How), End(o.End) {}

  Drawing How = Drawing::Countdown;
  Engine::UtcClock::TimePoint End;
  // The client's once-a-second action, as far as this view hears it.
  std::function<void()> Tick;

protected:
  void OnStart() override {
    const Engine::Ref<TestView> self = GetRefAs<TestView>();
    if (How != Drawing::GrowingRows) Tick = ClockLoop([self] {
      if (auto* me = self.Get()) me->Label("Time").SetText(ClockText(me->End - me->GetWorld().Clock().Now()));
    });
    ComponentBase::OnStart();
  }
  void UpdateDisplay() override {
    if (How == Drawing::GrowingRows) {
      Label("Row" + std::to_string(rows_)).SetText("Row");
      ++rows_;
      return;
    }
    Label("Time").SetText(How == Drawing::Countdown ? ClockText(End - GetWorld().Clock().Now()) : "Level 3");
  }

private:
  Engine::Text& Label(const std::string& name) {
    for (int i = 0; i < GetSceneObject().ChildCount(); ++i)
      if (auto* child = GetSceneObject().GetChild(i); child->Name() == name) return *child->GetComponent<Engine::Text>();
    auto* obj = GetWorld().CreateUIObject(name, &GetSceneObject());
    obj->GetRectTransform()->SetSizeDelta({200, 40});
    obj->GetRectTransform()->SetAnchoredPosition({0, -50.0f * static_cast<float>(GetSceneObject().ChildCount())});
    auto* text = obj->AddComponent<Engine::Text>();
    text->FontSize = 24;
    return *text;
  }
  int rows_ = 0;
};

class RedrawCheckTest : public ::testing::Test {
protected:
  RedrawCheckTest() : world_(Settings(clock_)) {
    canvas_ = world_.CreateUIObject("Canvas");
    canvas_->AddComponent<Engine::Canvas>();
  }
  static Engine::WorldSettings Settings(const std::shared_ptr<Engine::ManualUtcClock>& clock) {
    Engine::WorldSettings s;
    s.Clock = clock;
    return s;
  }
  TestView& View(const std::string& name, Drawing how) {
    auto* obj = world_.CreateUIObject(name, canvas_);
    obj->GetRectTransform()->SetSizeDelta({400, 400});
    auto* view = obj->AddComponent<TestView>();
    view->How = how;
    view->End = clock_->Now() + 11s;
    return *view;
  }

  std::shared_ptr<Engine::ManualUtcClock> clock_ = std::make_shared<Engine::ManualUtcClock>();
  Engine::World world_;
  Engine::SceneObject* canvas_ = nullptr;
};

// Each view's loop ticks half a second after the view opens; the clock then
// moves on by the given time with no tick before the check, so a
// countdown's loop last read another second than the redraw reads.
TEST_F(RedrawCheckTest, AClockReadOnceASecondIsReadAtTheCheckAndOnlyAnotherDrawingIsFound) {
  struct Case {
    const char* Name;
    Drawing How;
    Engine::UtcClock::TimePoint::duration Since;
    std::string Found;
  };
  const Case cases[] = {
      {"Turned", Drawing::Countdown, 1s, ""},
      {"TurnedTwice", Drawing::Countdown, 2300ms, ""},
      {"Still", Drawing::Countdown, 200ms, ""},
      {"Bare", Drawing::BareThenCountdown, 1s,
       "redraw Canvas/Bare/Time first draws \"draw text Canvas/Bare/Time"},
      {"Rows", Drawing::GrowingRows, 1s, "redraw Canvas/Rows/Row1 first draws nothing more, after a redraw \"draw text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TestView& view = View(c.Name, c.How);
    world_.Step();
    clock_->Advance(500ms);
    if (view.Tick) view.Tick();
    clock_->Advance(c.Since);
    const std::string found = CheckRedraw(world_, nullptr);
    if (c.Found.empty()) {
      EXPECT_EQ(found, "");
    } else {
      EXPECT_EQ(found.rfind(c.Found, 0), 0u) << found;
      EXPECT_EQ(found.find('\n'), found.size() - 1) << "one object differs: " << found;
    }
    if (c.How == Drawing::Countdown) {
      const auto* label = view.GetSceneObject().GetChild(0)->GetComponent<Engine::Text>();
      EXPECT_EQ(label->GetText(), ClockText(view.End - clock_->Now())) << "drawn from the clock at the check";
    }
    view.GetSceneObject().SetActive(false);
  }
}

}  // namespace
}  // namespace Vavovi
