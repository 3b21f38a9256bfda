// The redraw check against views and windows whose first draw is their
// redraw and ones whose redraw differs, on a world whose clock only the
// test moves: a countdown's second that turns between its loop's last
// reading and the check is no difference, and a redraw that draws
// otherwise is found, in a window as in a view.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

// How a test view or window draws. Countdown: its update and its
// once-a-second loop both write the time left. BareThenCountdown: its
// update writes a level that its loop writes the time left over.
// GrowingRows: its update adds a row without clearing the ones before.
enum class Drawing { Countdown, BareThenCountdown, GrowingRows };

// What a view or a window draws under its object.
class Drawer {
public:
  Drawing How = Drawing::Countdown;
  Engine::UtcClock::TimePoint End;

  void Draw(Engine::SceneObject& owner) {
    if (How == Drawing::GrowingRows) {
      Label(owner, "Row" + std::to_string(rows_)).SetText("Row");
      ++rows_;
      return;
    }
    Label(owner, "Time").SetText(How == Drawing::Countdown ? Left(owner) : "Level 3");
  }
  void ReadClock(Engine::SceneObject& owner) {
    if (How != Drawing::GrowingRows) Label(owner, "Time").SetText(Left(owner));
  }

private:
  std::string Left(Engine::SceneObject& owner) const { return ClockText(End - owner.GetWorld().Clock().Now()); }
  static Engine::Text& Label(Engine::SceneObject& owner, const std::string& name) {
    for (int i = 0; i < owner.ChildCount(); ++i)
      if (auto* child = owner.GetChild(i); child->Name() == name) return *child->GetComponent<Engine::Text>();
    auto* obj = owner.GetWorld().CreateUIObject(name, &owner);
    obj->GetRectTransform()->SetSizeDelta({200, 40});
    obj->GetRectTransform()->SetAnchoredPosition({0, -50.0f * static_cast<float>(owner.ChildCount())});
    auto* text = obj->AddComponent<Engine::Text>();
    text->FontSize = 24;
    return *text;
  }
  int rows_ = 0;
};

// A view: draws at its start and at each update.
class TestView final : public Engine::ComponentBase<TestView, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "TestView"; }
  TestView() : ComponentBase(false) {}
  TestView(const TestView& o) : ComponentBase(o), Drawn(o.Drawn) {}

  Drawer Drawn;
  // The client's once-a-second action, as far as this view hears it.
  std::function<void()> Tick;

protected:
  void OnStart() override {
    const Engine::Ref<TestView> self = GetRefAs<TestView>();
    Tick = ClockLoop([self] {
      if (auto* me = self.Get()) me->Drawn.ReadClock(me->GetSceneObject());
    });
    ComponentBase::OnStart();
  }
  void UpdateDisplay() override { Drawn.Draw(GetSceneObject()); }
};

// A window: no view, it draws when it opens and when it is redrawn.
class TestWindow final : public Engine::ComponentBase<TestWindow, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "TestWindow"; }
  TestWindow() : ComponentBase(false) {}
  TestWindow(const TestWindow& o) : ComponentBase(o), Drawn(o.Drawn) {}

  Drawer Drawn;
  std::function<void()> Tick;

  void Open() { Drawn.Draw(GetSceneObject()); }
  void Redisplay() override { Drawn.Draw(GetSceneObject()); }

protected:
  void OnStart() override {
    const Engine::Ref<TestWindow> self = GetRefAs<TestWindow>();
    Tick = ClockLoop([self] {
      if (auto* me = self.Get()) me->Drawn.ReadClock(me->GetSceneObject());
    });
    ComponentBase::OnStart();
  }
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
  // A view or a window of its own under the canvas, started, its loop
  // ticked half a second later; the countdown ends 11 s after the start.
  template <class T>
  T& Open(const std::string& name, Drawing how) {
    auto* obj = world_.CreateUIObject(name, canvas_);
    obj->GetRectTransform()->SetSizeDelta({400, 400});
    auto* shown = obj->AddComponent<T>();
    shown->Drawn.How = how;
    shown->Drawn.End = clock_->Now() + 11s;
    world_.Step();
    if constexpr (std::is_same_v<T, TestWindow>) shown->Open();
    clock_->Advance(500ms);
    shown->Tick();
    return *shown;
  }

  std::shared_ptr<Engine::ManualUtcClock> clock_ = std::make_shared<Engine::ManualUtcClock>();
  Engine::World world_;
  Engine::SceneObject* canvas_ = nullptr;
};

// The clock moves on by the given time after the loop's tick, with no tick
// before the check, so a countdown's loop last read another second than
// the redraw reads.
TEST_F(RedrawCheckTest, AClockReadOnceASecondIsReadAtTheCheckAndOnlyAnotherDrawingIsFound) {
  struct Case {
    const char* Name;
    bool Window;
    Drawing How;
    Engine::UtcClock::TimePoint::duration Since;
    std::string Found;
  };
  const Case cases[] = {
      {"Turned", false, Drawing::Countdown, 1s, ""},
      {"TurnedTwice", false, Drawing::Countdown, 2300ms, ""},
      {"Still", false, Drawing::Countdown, 200ms, ""},
      {"Bare", false, Drawing::BareThenCountdown, 1s, "redraw Canvas/Bare/Time first draws \"draw text Canvas/Bare/Time"},
      {"Rows", false, Drawing::GrowingRows, 1s,
       "redraw Canvas/Rows/Row1 first draws nothing more, after a redraw \"draw text Canvas/Rows/Row1"},
      {"WindowTurned", true, Drawing::Countdown, 1s, ""},
      {"WindowBare", true, Drawing::BareThenCountdown, 1s,
       "redraw Canvas/WindowBare/Time first draws \"draw text Canvas/WindowBare/Time"},
      {"WindowRows", true, Drawing::GrowingRows, 1s,
       "redraw Canvas/WindowRows/Row1 first draws nothing more, after a redraw \"draw text Canvas/WindowRows/Row1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine::Component& shown = c.Window ? static_cast<Engine::Component&>(Open<TestWindow>(c.Name, c.How))
                                        : static_cast<Engine::Component&>(Open<TestView>(c.Name, c.How));
    clock_->Advance(c.Since);
    const std::string found = CheckRedraw(world_, nullptr);
    if (c.Found.empty()) {
      EXPECT_EQ(found, "");
      const auto* label = shown.GetSceneObject().GetChild(0)->GetComponent<Engine::Text>();
      EXPECT_EQ(label->GetText(), ClockText(11s - 500ms - c.Since)) << "drawn from the clock at the check";
    } else {
      EXPECT_EQ(found.rfind(c.Found, 0), 0u) << found;
      EXPECT_EQ(found.find('\n'), found.size() - 1) << "one object differs: " << found;
    }
    shown.GetSceneObject().SetActive(false);
  }
}

// One screen's redraw: only what lies at or under the scope draws again
// and is compared; a view beside it that would draw otherwise is left as
// it was, its look unchanged for the dumps after the check.
TEST_F(RedrawCheckTest, AScopedRedrawDrawsAndComparesOnlyWhatLiesUnderItsScope) {
  TestView& inside = Open<TestView>("Inside", Drawing::BareThenCountdown);
  TestView& outside = Open<TestView>("Outside", Drawing::BareThenCountdown);
  const std::string found = CheckRedraw(world_, nullptr, "Canvas/Inside");
  EXPECT_EQ(found.rfind("redraw Canvas/Inside/Time first draws", 0), 0u) << found;
  EXPECT_EQ(found.find('\n'), found.size() - 1) << "nothing beside the scope: " << found;
  EXPECT_EQ(inside.GetSceneObject().GetChild(0)->GetComponent<Engine::Text>()->GetText(), "Level 3");
  EXPECT_NE(outside.GetSceneObject().GetChild(0)->GetComponent<Engine::Text>()->GetText(), "Level 3")
      << "the view beside the scope keeps what its loop drew";
  EXPECT_EQ(CheckRedraw(world_, nullptr, "Canvas/Nothing"), "") << "a scope that names nothing redraws nothing";
}

// The first frame that shows a window is the first in which the player
// sees anything of it: a window whose root draws nothing itself shows by
// its body; one not yet open, slid out of the window (a page beside the
// one shown) or drawn under a closed door does not show.
TEST_F(RedrawCheckTest, AWindowShowsOnceThePlayerSeesAnythingOfIt) {
  auto* window = world_.CreateUIObject("Window", canvas_);
  window->GetRectTransform()->SetSizeDelta({400, 400});
  auto* body = world_.CreateUIObject("Body", window);
  body->GetRectTransform()->SetSizeDelta({300, 300});
  body->AddComponent<Engine::Image>();
  auto* door = world_.CreateUIObject("Door", canvas_);
  door->GetRectTransform()->SetSizeDelta({720, 1280});
  door->AddComponent<Engine::Image>();
  struct Case {
    const char* Name;
    bool Active;
    Engine::Vector2 At;
    bool Door;
    bool Shows;
  };
  const Case cases[] = {
      {"NotOpen", false, {0, 0}, false, false},
      {"Open", true, {0, 0}, false, true},
      {"HalfOut", true, {500, 0}, false, true},
      {"BesideTheWindow", true, {1200, 0}, false, false},
      {"BelowTheWindow", true, {0, -1400}, false, false},
      {"UnderTheDoor", true, {0, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    window->SetActive(c.Active);
    window->GetRectTransform()->SetAnchoredPosition(c.At);
    door->SetActive(c.Door);
    world_.Step();
    EXPECT_EQ(SeenInView(world_, *window), c.Shows);
    EXPECT_EQ(SeenInView(world_, *body), c.Shows);
  }
}

}  // namespace
}  // namespace Vavovi
