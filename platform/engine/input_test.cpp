/*
 * Drives a small world with queued or scripted input and checks what reaches the widgets. The
 * fixture sets up one canvas, and its helpers add image widgets, attach probes that all append to
 * one shared trace, and tap by pressing and releasing in two separate frames. Queued input takes
 * effect only when the world steps, so a test queues, steps, and then compares the trace or the
 * widget's state. The later tests do the same for toggles, text fields, dropdowns, scroll areas
 * and recordings, and the last one pins the order of stages inside a single frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/layout.h"
#include "platform/engine/selectable.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

using Trace = std::vector<std::string>;

// Logs every pointer event it gets as "<object>.<Event>".
class EventProbe : public ComponentBase<EventProbe> {
public:
  std::string_view TypeName() const override { return "EventProbe"; }
  // Not owned, and Note() writes through it without a check, so it must be set before the first
  // event arrives; UiFixture::Probe does that.
  Trace* log = nullptr;
  // A test narrows this mask to make an object decline some events, which then bubble to an
  // ancestor.
  PointerEvents handles = PointerEvents::Enter | PointerEvents::Exit | PointerEvents::Down | PointerEvents::Up |
                          PointerEvents::Click | PointerEvents::BeginDrag | PointerEvents::Drag |
                          PointerEvents::EndDrag;
  PointerEvents HandledPointerEvents() const override { return handles; }
  void Note(const char* e) { log->push_back(GetSceneObject().Name() + "." + e); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

// An overlay canvas on a 720 x 1280 screen: canvas units are pixels, and a
// widget's screen position is its world position.
class UiFixture : public ::testing::Test {
protected:
  UiFixture() : w(Settings()) {
    canvasObj = w.CreateUIObject("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
  }
  // Static, so it can run before any member exists, and shared with the replay test so that both
  // worlds start from equal settings and the same seed.
  static WorldSettings Settings() {
    WorldSettings s;
    s.RandomSeed = 1;
    return s;
  }
  // A widget of size 100 x 100 centred at (x, y) screen pixels.
  SceneObject* Widget(const char* name, float x, float y, SceneObject* parent = nullptr) {
    // Creation order is stacking order among siblings: a widget made later lies above an earlier
    // one.
    auto* o = w.CreateUIObject(name, parent ? parent : canvasObj);
    auto* r = o->GetRectTransform();
    r->SetSizeDelta({100, 100});
    // This sets the world position, so x and y stay screen pixels for a nested widget too: a child
    // at (200, 200) covers its parent at (200, 200) exactly.
    r->SetPosition({x, y, 0});
    // The image is what a raycast hits; without one the pointer would pass through the widget.
    o->AddComponent<Image>();
    return o;
  }
  EventProbe* Probe(SceneObject* o) {
    auto* p = o->AddComponent<EventProbe>();
    p->log = &log;
    return p;
  }
  // Takes two frames, so a script set after a tap must count them in its frame numbers.
  void Tap(Vector2 at) {
    w.GetInput().PressPointer(at);
    w.Step();
    w.GetInput().ReleasePointer(at);
    w.Step();
  }
  World w;
  SceneObject* canvasObj;
  Canvas* canvas;
  Trace log;
};

TEST_F(UiFixture, TapGoesDownUpClickToTheTopmostWidget) {
  // The squares span 250 to 350 and 270 to 370 on both axes, so (310, 310) lies in both and (260,
  // 260) in the first alone.
  auto* under = Widget("under", 300, 300);
  auto* over = Widget("over", 320, 320);  // a later sibling draws on top
  Probe(under);
  Probe(over);
  w.GetInput().MovePointer({310, 310});
  w.Step();
  // Drops the Enter caused by the move, leaving only the tap itself in the trace.
  log.clear();
  Tap({310, 310});
  EXPECT_EQ(log, (Trace{"over.Down", "over.Up", "over.Click"}));
  log.clear();
  Tap({260, 260});  // only the lower one is there
  // A press also moves the pointer, and the hover change is sent before Down within the same
  // frame.
  EXPECT_EQ(log, (Trace{"over.Exit", "under.Enter", "under.Down", "under.Up", "under.Click"}));
}

// A still pointer is asked again each frame, since the scene moves under
// it; a pointer that no event has placed is nowhere, not at the origin.
TEST_F(UiFixture, HoverFollowsTheSceneUnderAStillPointerButNoPointerIsNowhere) {
  // Spans -50 to 50, so it would be entered at once if an unplaced pointer counted as being at (0,
  // 0).
  Probe(Widget("corner", 0, 0));
  for (int i = 0; i < 3; ++i) w.Step();
  EXPECT_EQ(log, Trace{}) << "nothing hovers before the pointer is placed";
  w.GetInput().MovePointer({400, 400});
  w.Step();
  // Created under a pointer that already rests there; no further event is queued, so only the
  // per-frame hover check can find it.
  auto* late = Widget("late", 400, 400);
  Probe(late);
  w.Step();
  EXPECT_EQ(log, Trace{"late.Enter"});
  log.clear();
  late->GetRectTransform()->SetPosition({600, 600, 0});
  w.Step();
  EXPECT_EQ(log, Trace{"late.Exit"});
}

TEST_F(UiFixture, PressAndReleaseInOneFrameIsStillAClick) {
  Probe(Widget("b", 100, 100));
  w.GetInput().PressPointer({100, 100});
  w.GetInput().ReleasePointer({100, 100});
  w.Step();
  // The press is the first event to place the pointer, hence the Enter.
  EXPECT_EQ(log, (Trace{"b.Enter", "b.Down", "b.Up", "b.Click"}));
  EXPECT_TRUE(w.GetInput().PointerDown());
  EXPECT_TRUE(w.GetInput().PointerUp());
  // The down and up flags both describe the whole frame, while held gives the state after its last
  // event.
  EXPECT_FALSE(w.GetInput().PointerHeld());
}

TEST_F(UiFixture, ReleasingElsewhereOrDraggingIsNoClick) {
  auto* a = Widget("a", 100, 100);
  Probe(a);
  Probe(Widget("far", 500, 500));
  w.GetInput().PressPointer({100, 100});
  w.Step();
  w.GetInput().ReleasePointer({500, 500});
  w.Step();
  // Up goes to the object that took the press, not to the one now under the pointer, and the hover
  // moves on only after that. No Click follows because the release landed on another object.
  EXPECT_EQ(log, (Trace{"a.Enter", "a.Down", "a.Up", "a.Exit", "far.Enter"}));
  log.clear();
  w.GetInput().PressPointer({100, 100});
  w.Step();
  w.GetInput().MovePointer({104, 100});  // under the drag threshold
  w.Step();
  // 30 pixels from the press, past the default threshold of 10, so BeginDrag and the first Drag
  // come in the same frame.
  w.GetInput().MovePointer({130, 100});
  w.Step();
  w.GetInput().ReleasePointer({130, 100});
  w.Step();
  // The widget reaches to x = 150, so the release at 130 is still over it: the drag alone is what
  // cancels the click.
  EXPECT_EQ(log, (Trace{"far.Exit", "a.Enter", "a.Down", "a.BeginDrag", "a.Drag", "a.Up", "a.EndDrag"}));
}

TEST_F(UiFixture, EventsBubbleToTheNearestHandler) {
  auto* parent = Widget("parent", 200, 200);
  Probe(parent)->handles = PointerEvents::Click;
  auto* child = Widget("child", 200, 200, parent);
  Probe(child)->handles = PointerEvents::Down;
  Tap({200, 200});
  // The child is hit both times but declines Click, so the parent gets it although the child took
  // the press. Neither mask includes Enter or Exit, so no hover shows up.
  EXPECT_EQ(log, (Trace{"child.Down", "parent.Click"}));
}

TEST_F(UiFixture, WidgetsThatTakeNoRaycastsOrAreHiddenAreNotHit) {
  auto* back = Widget("back", 200, 200);
  Probe(back);
  auto* glass = Widget("glass", 200, 200);
  glass->GetComponent<Image>()->RaycastTarget = false;
  Probe(glass);
  auto* hidden = Widget("hidden", 200, 200);
  Probe(hidden);
  hidden->SetActive(false);
  // Both later siblings lie above this one, so finding it shows that they were passed over.
  EXPECT_EQ(w.GetInput().RaycastTop({200, 200}), back);
  EXPECT_EQ(w.GetInput().RaycastTop({400, 400}), nullptr);
}

TEST_F(UiFixture, ButtonClicksOnlyWhenInteractable) {
  auto* o = Widget("b", 100, 100);
  auto* b = o->AddComponent<Button>();
  int clicks = 0;
  b->OnClick.Add([&] { ++clicks; });
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  b->SetInteractable(false);
  Tap({100, 100});
  // A direct call is refused as well, not only a tap.
  b->Press();
  EXPECT_EQ(clicks, 1);
  // Made interactable again so that the disabled component is the only thing left to block the
  // tap.
  b->SetInteractable(true);
  b->SetEnabled(false);
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, TogglesOfAGroupKeepOneOn) {
  auto* g = canvasObj->AddComponent<ToggleGroup>();
  auto* a = Widget("a", 100, 100)->AddComponent<Toggle>();
  auto* b = Widget("b", 300, 100)->AddComponent<Toggle>();
  a->SetGroup(g);
  b->SetGroup(g);
  std::vector<bool> aChanges;
  a->OnValueChanged.Add([&](bool v) { aChanges.push_back(v); });
  Tap({100, 100});
  EXPECT_TRUE(a->IsOn());
  Tap({100, 100});  // turning the only one off is refused
  EXPECT_TRUE(a->IsOn());
  Tap({300, 100});
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  // The refused tap reports no change; the false comes from the other toggle switching this one
  // off.
  EXPECT_EQ(aChanges, (std::vector<bool>{true, false}));
  g->AllowSwitchOff = true;
  Tap({300, 100});
  EXPECT_FALSE(g->AnyTogglesOn());
}

TEST_F(UiFixture, InputFieldTakesTypedTextWithinItsLimit) {
  auto* o = Widget("field", 100, 100);
  auto* f = o->AddComponent<InputField>();
  f->CharacterLimit = 4;
  std::vector<std::string> changes, ends;
  f->OnValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
  f->OnEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
  // Typed text goes to the focused field only, and it is not saved up: these letters never appear
  // later.
  w.GetInput().TypeText("no");
  w.Step();
  EXPECT_EQ(f->GetText(), "");  // not focused yet
  Tap({100, 100});
  EXPECT_TRUE(f->IsFocused());
  w.GetInput().TypeText("ab\xF0\x9F\x98\x80z");  // an emoji is two UTF-16 units
  w.Step();
  // The limit counts UTF-16 units: a and b take two, the emoji two more, and z no longer fits.
  EXPECT_EQ(f->GetText(), "ab\xF0\x9F\x98\x80");
  // Backspace removes the whole emoji, never half of its surrogate pair.
  w.GetInput().PressKey(KeyCode::Backspace);
  w.Step();
  EXPECT_EQ(f->GetText(), "ab");
  w.GetInput().ReleaseKey(KeyCode::Backspace);
  w.GetInput().PressKey(KeyCode::Return);
  w.Step();
  EXPECT_FALSE(f->IsFocused());
  // The text ignored before focus reported nothing, and Return ends the edit without another value
  // change.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab\xF0\x9F\x98\x80", "ab"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
  f->Content = ContentType::IntegerNumber;
  f->SetText("-12a3-");
  // A minus is kept only at the front, and the letter is dropped. The result is exactly 4
  // characters long, which the limit set above still allows.
  EXPECT_EQ(f->GetText(), "-123");
}

// Markup typed into a field (a guild name, say) shows literally as it is
// typed, as the same text does in a label of escaped player text.
TEST_F(UiFixture, InputFieldShowsWhatWasTypedLiterally) {
  auto* o = Widget("field", 100, 100);
  auto* shown = Widget("shown", 300, 300)->AddComponent<Text>();
  auto* f = o->AddComponent<InputField>();
  f->TextComponent = shown->GetRefAs<Text>();
  Tap({100, 100});
  ASSERT_TRUE(f->IsFocused());
  w.GetInput().TypeText("<b>Bold</b>&");
  w.Step();
  EXPECT_EQ(f->GetText(), "<b>Bold</b>&");
  EXPECT_EQ(shown->DisplayedText(), "<b>Bold</b>&");
  // Parsed markup would have given a bold run; a single plain run shows that the tags were treated
  // as text. The assert protects the index below.
  ASSERT_EQ(shown->Runs().size(), 1u);
  EXPECT_FALSE(shown->Runs()[0].Bold);
}

TEST_F(UiFixture, DropdownOpensOnClickAndReportsAChoice) {
  auto* d = Widget("dd", 100, 100)->AddComponent<Dropdown>();
  d->Options = {{"one", nullptr}, {"two", nullptr}};
  std::vector<int> seen;
  d->OnValueChanged.Add([&](int v) { seen.push_back(v); });
  Tap({100, 100});
  EXPECT_TRUE(d->IsExpanded());
  d->SelectOption(1);
  EXPECT_FALSE(d->IsExpanded());
  d->SelectOption(5);  // clamped to the last option: no change
  d->SetValue(-3);
  // The first choice moves the value from 0 to 1, the 5 clamps to the current 1 and stays silent,
  // and -3 clamps to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(UiFixture, ScrollAreaFollowsADragWithinItsContent) {
  auto* view = Widget("view", 360, 640);
  view->GetRectTransform()->SetSizeDelta({200, 200});
  auto* area = view->AddComponent<ScrollArea>();
  area->Horizontal = false;
  auto* content = w.CreateUIObject("content", view);
  auto* cr = content->GetRectTransform();
  // Anchored and pivoted at the view's top edge and stretched to its width, so an anchored y of 0
  // puts the content's top at the view's top and a larger y scrolls down the content.
  cr->SetAnchorMin({0, 1});
  cr->SetAnchorMax({1, 1});
  cr->SetPivot({0.5f, 1});
  cr->SetSizeDelta({0, 600});
  cr->SetAnchoredPosition({0, 0});
  area->Content = cr->GetRefAs<RectTransform>();
  EXPECT_NEAR(area->VerticalNormalizedPosition(), 1, 1e-5);
  InputScript script;
  // The view spans y 540 to 740, so this drag ends outside it and must still be followed.
  script.Drag(2, {360, 640}, {360, 790}, 5);  // 150 px up
  w.GetInput().SetScript(script);
  w.RunFrames(10);
  EXPECT_NEAR(cr->AnchoredPosition().y, 150, 1e-3);
  area->SetVerticalNormalizedPosition(0);
  // Position 0 shows the bottom end: 600 of content less 200 of view leaves 400 to scroll.
  EXPECT_NEAR(cr->AnchoredPosition().y, 400, 1e-3);
  script = {};
  // Frame numbers are absolute. The world has already run 10 frames, so this drag starts midway
  // through the next 20.
  script.Drag(20, {360, 640}, {360, 1200}, 4);  // far past the end: clamped
  w.GetInput().SetScript(script);
  w.RunFrames(20);
  EXPECT_NEAR(cr->AnchoredPosition().y, 400, 1e-3);
}

// Regression: a horizontal-only area with content shorter than its view
// pulled the content's top to the view's top on every drag, so a row of
// cards placed mid-view jumped upwards.
TEST_F(UiFixture, HorizontalOnlyScrollAreaNeverMovesVertically) {
  auto* view = Widget("view", 360, 640);
  view->GetRectTransform()->SetSizeDelta({200, 200});
  auto* area = view->AddComponent<ScrollArea>();
  area->Vertical = false;
  auto* content = w.CreateUIObject("content", view);
  auto* cr = content->GetRectTransform();
  cr->SetSizeDelta({600, 80});  // shorter than the view, centred in it
  // The content's left edge starts at the view's left (200 - 600 / 2 = -100), which leaves 400
  // pixels of travel to the left. The 60 pixel drag fits in that and ends at 200 - 60 = 140.
  cr->SetAnchoredPosition({200, -30});
  area->Content = cr->GetRefAs<RectTransform>();
  InputScript script;
  script.Drag(2, {360, 640}, {300, 700}, 4);  // left and up
  w.GetInput().SetScript(script);
  w.RunFrames(10);
  EXPECT_NEAR(cr->AnchoredPosition().y, -30, 1e-3);
  EXPECT_NEAR(cr->AnchoredPosition().x, 140, 1e-3);
}

TEST_F(UiFixture, KeysAreDownHeldAndUpByFrame) {
  Input& in = w.GetInput();
  in.PressKey(KeyCode::Escape);
  w.Step();
  // The down and up queries hold for one frame each; GetKey is true from the frame of the press
  // until the frame before the release.
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(in.GetKey(KeyCode::Escape));
  w.Step();
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(in.GetKey(KeyCode::Escape));
  in.ReleaseKey(KeyCode::Escape);
  w.Step();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(in.GetKey(KeyCode::Escape));
}

// A run recorded event by event plays back as a script into a new world
// with the same pointer events, at the same frames, as the direct calls
// gave; events queued and then discarded never apply and are not kept.
TEST_F(UiFixture, RecordedInputPlaysBackAsTheSameRunAndDiscardedEventsNeverApply) {
  Probe(Widget("a", 100, 100));
  Probe(Widget("b", 400, 400));
  Input& in = w.GetInput();
  in.SetRecording(true);
  in.PressPointer({100, 100});
  in.PressPointer({400, 400});  // a second press without a release: ignored, yet kept
  w.Step();
  in.MovePointer({140, 100});
  in.PressKey(KeyCode::Space);
  in.TypeText("x");
  w.Step();
  in.ReleasePointer({400, 400});
  in.ReleaseKey(KeyCode::Space);
  w.Step();
  in.PressPointer({100, 100});
  in.DiscardQueued();
  w.Step();
  // Copied before the unrecorded press below can add to the trace.
  const Trace direct = log;
  in.SetRecording(false);
  in.PressPointer({400, 400});
  w.Step();
  const InputScript recorded = in.Recorded();
  // Two events from the first frame, three from the second and two from the third; the discarded
  // press and the one made with recording off are absent.
  ASSERT_EQ(recorded.Events.size(), 7u);
  // The first step of a new world is frame 1.
  EXPECT_EQ(recorded.Events[1].Frame, 1);
  EXPECT_EQ(recorded.Events[1].Position, (Vector2{400, 400}));
  EXPECT_EQ(recorded.Events[4].Frame, 2);
  EXPECT_EQ(recorded.Events[4].Text, "x");
  EXPECT_EQ(recorded.Events[6].Frame, 3);
  EXPECT_EQ(recorded.Events[6].Key, KeyCode::Space);

  // A new world counts frames from the start again, which the recorded absolute frame numbers rely
  // on. Its probes write to the same trace, so that is cleared first.
  World again(Settings());
  log.clear();
  auto* canvas2 = again.CreateUIObject("Canvas");
  canvas2->AddComponent<Canvas>();
  for (auto [name, x] : {std::pair{"a", 100.f}, std::pair{"b", 400.f}}) {
    // Widget() builds in the fixture's own world, so the same layout is repeated here by hand.
    auto* o = again.CreateUIObject(name, canvas2);
    o->GetRectTransform()->SetSizeDelta({100, 100});
    o->GetRectTransform()->SetPosition({x, x, 0});
    o->AddComponent<Image>();
    Probe(o);
  }
  again.GetInput().SetScript(recorded);
  bool spaceHeld = false;
  for (int i = 0; i < 4; ++i) {
    again.Step();
    // Index 1 is frame 2, where the key went down and the text was typed; typed text lasts for
    // that frame only.
    if (i == 1) spaceHeld = again.GetInput().GetKey(KeyCode::Space) && again.GetInput().InputString() == "x";
  }
  EXPECT_TRUE(spaceHeld);
  EXPECT_EQ(log, direct);
}

// Everything the game couples to happens at one fixed point of the frame.
class OrderProbe : public ComponentBase<OrderProbe> {
public:
  std::string_view TypeName() const override { return "OrderProbe"; }
  // Must be set before the first step, since the hooks below write through it unchecked.
  Trace* log = nullptr;

protected:
  void OnFixedUpdate() override { log->push_back("fixed"); }
  void OnUpdate() override { log->push_back(GetWorld().GetInput().PointerDown() ? "update(down)" : "update"); }
  void OnLateUpdate() override { log->push_back("late"); }
};

TEST_F(UiFixture, OneFrameOrder) {
  auto* b = Widget("b", 100, 100)->AddComponent<Button>();
  b->OnClick.Add([&] { log.push_back("click"); });
  w.CreateObject("probe")->AddComponent<OrderProbe>()->log = &log;
  w.Tweens().DelayedCall(0, [&] { log.push_back("tween"); });
  w.GetTime().SetFrameDelta(0.05);  // two fixed steps and a half
  w.GetInput().PressPointer({100, 100});
  w.GetInput().ReleasePointer({100, 100});
  w.Step();
  // Input state is ready before the updates, so OnUpdate already sees the press, but the click
  // callback runs after them. A delayed call of 0 still waits for the tween stage, which comes
  // ahead of the late update.
  EXPECT_EQ(log, (Trace{"fixed", "fixed", "update(down)", "click", "tween", "late"}));
}

}  // namespace
}  // namespace Engine
