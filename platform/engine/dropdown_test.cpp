#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/input.h"
#include "platform/engine/layout.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// An overlay canvas on a 720 x 1280 screen, so screen pixels are world
// units; a dropdown of 160 x 50 with a caption, inside a window object.
class DropdownFixture : public ::testing::Test {
protected:
  DropdownFixture() : w(Settings()) {
    canvasObj = w.CreateUIObject("Canvas");
    canvasObj->AddComponent<Canvas>();
  }
  static WorldSettings Settings() {
    WorldSettings s;
    s.RandomSeed = 1;
    return s;
  }
  Dropdown* Make(Vector2 at, int options, SceneObject* parent = nullptr) {
    if (!window) {
      window = w.CreateUIObject("Window", canvasObj);
      window->GetRectTransform()->SetSizeDelta({720, 1280});
    }
    auto* o = w.CreateUIObject("Pick", parent ? parent : window);
    auto* r = o->GetRectTransform();
    r->SetSizeDelta({160, 50});
    r->SetPosition({at.x, at.y, 0});
    o->AddComponent<Image>();
    auto* d = o->AddComponent<Dropdown>();
    auto* caption = w.CreateUIObject("Caption", o)->AddComponent<Text>();
    caption->GetSceneObject().GetRectTransform()->SetSizeDelta({160, 50});
    d->CaptionText = caption->GetRefAs<Text>();
    for (int i = 0; i < options; ++i) d->Options.push_back({"option " + std::to_string(i), nullptr});
    d->RefreshShownValue();
    d->OnValueChanged.Add([this](int v) { raised.push_back(v); });
    return d;
  }
  static Vector2 CentreOf(const SceneObject& o) {
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Tap(Vector2 at) {
    w.GetInput().PressPointer(at);
    w.Step();
    w.GetInput().ReleasePointer(at);
    w.Step();
  }
  // The object a player sees on top at the centre of `o`: `o` itself or
  // what it holds.
  bool SeenOnTop(const SceneObject& o) const {
    const SceneObject* top = TopmostDrawnAt(BuildDrawList(w), CentreOf(o), &o);
    for (; top; top = top->Parent())
      if (top == &o) return true;
    return false;
  }
  World w;
  SceneObject* canvasObj;
  SceneObject* window = nullptr;
  std::vector<int> raised;
};

// Every option of lists of several lengths, picked by a tap on its row:
// each row is drawn on top, the tap closes the list, the caption follows
// and the event reports only a change.
TEST_F(DropdownFixture, ATapOnEachRowChoosesItsOptionAndClosesTheList) {
  for (int n : {1, 2, 5, 10}) {
    for (int pick = 0; pick < n; ++pick) {
      SCOPED_TRACE("options " + std::to_string(n) + ", pick " + std::to_string(pick));
      window = nullptr;
      raised.clear();
      auto* d = Make({360, 900}, n);
      d->SetValueWithoutNotify(n - 1);
      Tap(CentreOf(d->GetSceneObject()));
      ASSERT_TRUE(d->IsExpanded());
      ASSERT_NE(d->ShownList(), nullptr);
      for (int i = 0; i < n; ++i) {
        SceneObject* row = d->ShownOption(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_TRUE(SeenOnTop(*row)) << "row " << i;
        auto* label = row->GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), "option " + std::to_string(i));
      }
      EXPECT_EQ(d->ShownOption(n), nullptr);
      Tap(CentreOf(*d->ShownOption(pick)));
      EXPECT_FALSE(d->IsExpanded());
      EXPECT_EQ(d->ShownList(), nullptr);
      EXPECT_EQ(d->Value(), pick);
      EXPECT_EQ(d->CaptionText->GetText(), "option " + std::to_string(pick));
      EXPECT_EQ(raised, pick == n - 1 ? std::vector<int>{} : std::vector<int>{pick});
      w.Destroy(window);
      w.Step();
    }
  }
}

// A tap outside the rows, or on the dropdown itself under the open list,
// closes it and changes nothing; the next tap on the dropdown opens again.
TEST_F(DropdownFixture, ATapOutsideTheRowsClosesTheListUnchanged) {
  auto* d = Make({360, 900}, 3);
  const Vector2 self = CentreOf(d->GetSceneObject());
  for (Vector2 outside : {Vector2{20, 20}, Vector2{700, 1260}, self}) {
    SCOPED_TRACE(std::to_string(outside.x) + "," + std::to_string(outside.y));
    Tap(self);
    ASSERT_TRUE(d->IsExpanded());
    Tap(outside);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->ShownList(), nullptr);
    EXPECT_EQ(d->Value(), 0);
    EXPECT_EQ(raised, std::vector<int>{});
  }
  d->SetInteractable(false);
  Tap(self);
  EXPECT_FALSE(d->IsExpanded()) << "a dropdown that takes no input stays shut";
}

// Set from code: clamped to the options, raising the event only on a change
// and never for the without-notify form, as a toggle's value does.
TEST_F(DropdownFixture, AValueSetFromCodeIsClampedAndRaisesOnlyWhenAsked) {
  struct Case {
    int from, to;
    bool notify;
    int value;
    std::vector<int> raised;
  };
  const Case cases[] = {
      {0, 2, true, 2, {2}},  {0, 2, false, 2, {}}, {1, 1, true, 1, {}},  {0, 9, true, 3, {3}},
      {3, 9, true, 3, {}},   {2, -4, true, 0, {0}}, {2, -4, false, 0, {}}, {0, 3, false, 3, {}},
  };
  auto* d = Make({360, 900}, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    d->SetValueWithoutNotify(c.from);
    raised.clear();
    if (c.notify)
      d->SetValue(c.to);
    else
      d->SetValueWithoutNotify(c.to);
    EXPECT_EQ(d->Value(), c.value);
    EXPECT_EQ(d->CaptionText->GetText(), "option " + std::to_string(c.value));
    EXPECT_EQ(raised, c.raised);
  }
}

// The list opens where it has room: below, above near the bottom edge, and
// scrolled when it fits neither side, with the chosen row in view and every
// row reachable by scrolling.
TEST_F(DropdownFixture, TheListOpensWhereItFitsAndScrollsWhenItFitsNowhere) {
  struct Case {
    const char* name;
    float y;
    int options;
    bool below, scrolls;
  };
  const Case cases[] = {
      {"high", 1100, 8, true, false},
      {"low", 100, 8, false, false},
      {"middle, too many", 640, 40, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window = nullptr;
    auto* d = Make({360, c.y}, c.options);
    d->SetValueWithoutNotify(c.options - 1);
    Tap(CentreOf(d->GetSceneObject()));
    ASSERT_NE(d->ShownList(), nullptr);
    const float top = d->GetSceneObject().GetRectTransform()->GetWorldCorners()[1].y;
    const float bottom = d->GetSceneObject().GetRectTransform()->GetWorldCorners()[0].y;
    auto* panel = d->ShownOption(0)->Parent()->Parent();
    const auto corners = panel->GetRectTransform()->GetWorldCorners();
    if (c.below)
      EXPECT_NEAR(corners[1].y, bottom, 0.5f);
    else
      EXPECT_NEAR(corners[0].y, top, 0.5f);
    EXPECT_GE(corners[0].y, -0.5f);
    EXPECT_LE(corners[1].y, 1280.5f);
    auto* scroll = panel->GetComponent<ScrollArea>();
    EXPECT_EQ(scroll != nullptr, c.scrolls);
    const int chosen = c.options - 1;
    EXPECT_TRUE(SeenOnTop(*d->ShownOption(chosen))) << "the chosen row shows when the list opens";
    if (scroll) {
      scroll->SetVerticalNormalizedPosition(1);
      EXPECT_TRUE(SeenOnTop(*d->ShownOption(0)));
      EXPECT_FALSE(SeenOnTop(*d->ShownOption(chosen))) << "scrolled away, clipped";
      Tap(CentreOf(*d->ShownOption(0)));
      EXPECT_EQ(d->Value(), 0);
    }
    d->Hide();
    w.Destroy(window);
    w.Step();
  }
}

// A window made after the dropdown's own draws over it; the open list still
// draws over that window, and a row's tap goes to the row.
TEST_F(DropdownFixture, TheOpenListDrawsAboveLaterWindows) {
  auto* d = Make({360, 900}, 3);
  auto* later = w.CreateUIObject("LaterWindow", canvasObj);
  later->GetRectTransform()->SetSizeDelta({720, 1280});
  later->AddComponent<Image>();
  later->AddComponent<Button>();
  d->Show();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SeenOnTop(*d->ShownOption(i))) << i;
  Tap(CentreOf(*d->ShownOption(2)));
  EXPECT_EQ(d->Value(), 2);
  // And the world ends with the list open.
  d->Show();
  EXPECT_NE(d->ShownList(), nullptr);
}

// The list never outlives its dropdown: closing, switching off or
// destroying the window that holds an open dropdown takes the list with
// it, and a dropdown destroyed by its own value-changed listener leaves
// nothing behind that a later tap could reach.
TEST_F(DropdownFixture, TheListGoesWithItsDropdown) {
  enum class End { WindowHidden, WindowDestroyed, DropdownDestroyed, ByItsListener };
  for (End end : {End::WindowHidden, End::WindowDestroyed, End::DropdownDestroyed, End::ByItsListener}) {
    SCOPED_TRACE(static_cast<int>(end));
    window = nullptr;
    raised.clear();
    auto* d = Make({360, 900}, 3);
    const Ref<SceneObject> win = window->GetRef();
    if (end == End::ByItsListener)
      d->OnValueChanged.Add([this, d](int) { w.Destroy(&d->GetSceneObject()); });
    Tap(CentreOf(d->GetSceneObject()));
    const Ref<SceneObject> list = d->ShownList()->GetRef();
    const Vector2 row = CentreOf(*d->ShownOption(1));
    switch (end) {
      case End::WindowHidden: window->SetActive(false); break;
      case End::WindowDestroyed: w.Destroy(window); break;
      case End::DropdownDestroyed: w.Destroy(&d->GetSceneObject()); break;
      case End::ByItsListener: Tap(row); break;
    }
    w.Step();
    EXPECT_FALSE(list) << "the open list is gone";
    if (end == End::ByItsListener) {
      EXPECT_EQ(raised, std::vector<int>{1});
    }
    // Taps where the list stood reach nothing freed.
    Tap(row);
    Tap({20, 20});
    w.Step();
    if (end == End::WindowHidden) {
      window->SetActive(true);
      EXPECT_FALSE(d->IsExpanded()) << "it comes back shut";
      Tap(CentreOf(d->GetSceneObject()));
      EXPECT_TRUE(d->IsExpanded());
      d->Hide();
    }
    if (auto* o = win.Get()) w.Destroy(o);
    w.Step();
  }
}

}  // namespace
}  // namespace Engine
