/*
 * Drives one door through simulated frames and checks where its panels end, when its mask shows
 * and which callbacks ran. `MakeDoor` builds the door and runs its first frame, `Advance` moves
 * time on, and two lists record the outcome: `log` for request callbacks, `events` for the sound
 * signals. A table pairs five door states with four requests; the tests after it cover timing,
 * replaced requests and a door destroyed midway. The input switch outlives a test, so the fixture
 * sets it on both before and after.
 */
#include "client/ui/dialogs/door_component.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/gui_sub_system.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// The panels start at -135 and 135, so once open they stand at -135 - 270 = -405 and 135 + 270 =
// 405, the places `Panels` looks for.
constexpr float kDoorWidth = 270;

// One door over a 540-wide screen: the panels' closed places are their
// places in the scene, each moving out by its own width.
class DoorTest : public ::testing::Test {
protected:
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    auto& z = Zozad::Get();
    z.GuiInputEnabledCustom.SetValue(true);
    keep.push_back(z.PlaySound.AddActionListener([this](const NullableString& s) { events.push_back(s.value_or("")); }));
    keep.push_back(z.StopAllBgm.AddActionListener([this] { events.push_back("StopAllBgm"); }));
    keep.push_back(z.StopAllSound.AddActionListener([this] { events.push_back("StopAllSound"); }));
  }
  void TearDown() override {
    // These listeners capture the fixture, which ends with the test, while the actions they hang
    // on belong to the process.
    for (auto& k : keep) k->Dispose();
    world.reset();
    Zozad::Get().GuiInputEnabledCustom.SetValue(true);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }

  DoorComponent* MakeDoor(bool isOpen, bool withTips = true) {
    auto* root = world->CreateUIObject("Door");
    auto panel = [&](const char* name, float x) {
      auto* p = world->CreateUIObject(name, root);
      p->GetRectTransform()->SetSizeDelta({kDoorWidth, 960});
      p->GetTransform().SetLocalPosition({x, 0, 0});
      return p;
    };
    auto* left = panel("Left", -135);
    auto* right = panel("Right", 135);
    auto* mask = world->CreateUIObject("Mask", root);
    door = root->AddComponent<DoorComponent>();
    door->LeftDoor = left->GetRef();
    door->RightDoor = right->GetRef();
    door->Mask = mask->GetRef();
    if (withTips) {
      auto* tips = world->CreateUIObject("Tips", root)->AddComponent<Engine::Text>();
      // Hidden to begin with, so that finding it shown proves the close did it.
      tips->GetSceneObject().SetActive(false);
      door->LoadingTips = tips->GetRefAs<Engine::Text>();
    }
    door->IsOpen = isOpen;
    // The fields above are filled in before this first step because the door reads them when it
    // starts, inside the step.
    Advance(0.25f);
    return door;
  }
  // Runs whole quarter-second frames, then one for the rest: 0.375 becomes 0.25 and 0.125. Such
  // fractions are exact in binary, so the subtraction leaves no stray frame.
  void Advance(float seconds) {
    for (; seconds >= 0.25f; seconds -= 0.25f) world->Step(0.25);
    if (seconds > 0) world->Step(seconds);
  }
  DoorComponent::Action Note(std::string what) {
    return DoorComponent::Action([this, what] { log.push_back(what); });
  }
  bool MaskShown() const { return door->Mask.Get()->ActiveSelf(); }
  float LeftX() const { return door->LeftDoor.Get()->GetTransform().LocalPosition().x; }
  float RightX() const { return door->RightDoor.Get()->GetTransform().LocalPosition().x; }
  // "closed" with both panels in place and shown, "open" with both out of
  // the way and hidden, else what they are.
  std::string Panels() const {
    const auto* l = door->LeftDoor.Get();
    const auto* r = door->RightDoor.Get();
    // Exact comparison is meant: a panel that stopped halfway or went a width too far falls
    // through to the text giving both positions.
    if (LeftX() == -135 && RightX() == 135 && l->ActiveSelf() && r->ActiveSelf()) return "closed";
    if (LeftX() == -405 && RightX() == 405 && !l->ActiveSelf() && !r->ActiveSelf()) return "open";
    return "left " + std::to_string(LeftX()) + " right " + std::to_string(RightX());
  }

  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  DoorComponent* door = nullptr;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::vector<std::string> log;
  std::vector<std::string> events;
};

// The order matters here and in DoorAsk: DoorCaseName uses the values as indexes into its lists of
// names.
enum class DoorState { ClosedIdle, Opening, OpenIdle, ClosingDelay, Closing };
enum class DoorAsk { Open, Close, SwitchOn, SwitchOff };

struct DoorCase {
  DoorState state;
  DoorAsk ask;
  bool maskRightAfter;
  std::vector<std::string> callbacks;
  const char* panels;
  bool maskAtEnd;
};

class DoorStates : public DoorTest, public ::testing::WithParamInterface<DoorCase> {
protected:
  void Enter(DoorState s) {
    switch (s) {
      case DoorState::ClosedIdle: MakeDoor(false); break;
      case DoorState::Opening:
        MakeDoor(false);
        door->OpenDoor(Note("first"));
        Advance(0.5f);
        break;
      case DoorState::OpenIdle: MakeDoor(true); break;
      case DoorState::ClosingDelay:
        MakeDoor(true);
        door->CloseDoor(Note("first"));
        // Half of the 0.5 s wait: the door counts as moving, but no panel has left its place.
        Advance(0.25f);
        break;
      case DoorState::Closing:
        MakeDoor(true);
        door->CloseDoor(Note("first"));
        // The 0.5 s wait and then a quarter of a second for the slide, which lasts one second.
        Advance(0.75f);
        break;
    }
  }
  // Goes through the process-wide actions and the switch, not the door's methods, so the
  // subscriptions made in OnStart are tested too.
  void Ask(DoorAsk a) {
    auto& z = Zozad::Get();
    switch (a) {
      case DoorAsk::Open: z.OpenDoor.Invoke(Note("asked")); break;
      case DoorAsk::Close: z.CloseDoor.Invoke(Note("asked")); break;
      case DoorAsk::SwitchOn: z.GuiInputEnabledCustom.SetValue(true); break;
      case DoorAsk::SwitchOff: z.GuiInputEnabledCustom.SetValue(false); break;
    }
  }
};

TEST_P(DoorStates, EveryRequestRunsItsCallbackOnceTheDoorsAreWhereItAsked) {
  const auto& c = GetParam();
  Enter(c.state);
  Ask(c.ask);
  // Read before another frame runs, so it shows what the request did to the mask by itself.
  EXPECT_EQ(MaskShown(), c.maskRightAfter);
  // Longer than the slowest row: an open asked during the wait needs 0.25 s of waiting, 1 s of
  // closing and 1 s of opening, 2.25 s together.
  Advance(3);
  EXPECT_EQ(log, c.callbacks);
  EXPECT_EQ(Panels(), c.panels);
  EXPECT_EQ(MaskShown(), c.maskAtEnd);
  EXPECT_FALSE(door->IsMoving());
  EXPECT_FALSE(door->HasKeptRequest());
}

using DoorLog = std::vector<std::string>;
// Defined above the table because objects at namespace scope in one file are initialised in order,
// and the table copies these.
const DoorLog kAsked{"asked"}, kFirst{"first"}, kBoth{"first", "asked"};

// Five states times four requests. The mask columns follow whatever touches the mask last: an open
// raises it at once, a close when its wait ends. So SwitchOn during ClosingDelay still ends with
// the mask shown, because StartClose comes after it, whereas SwitchOn during Closing leaves it
// hidden.
const DoorCase kDoorCases[] = {
    {DoorState::ClosedIdle, DoorAsk::Open, true, kAsked, "open", false},
    // Already closed: the callback runs without a movement.
    {DoorState::ClosedIdle, DoorAsk::Close, false, kAsked, "closed", false},
    {DoorState::ClosedIdle, DoorAsk::SwitchOn, false, {}, "closed", false},
    {DoorState::ClosedIdle, DoorAsk::SwitchOff, true, {}, "closed", true},
    // Kept while the doors move, then run once they stand still.
    {DoorState::Opening, DoorAsk::Open, true, kBoth, "open", false},
    {DoorState::Opening, DoorAsk::Close, true, kBoth, "closed", true},
    {DoorState::Opening, DoorAsk::SwitchOn, false, kFirst, "open", false},
    // The opening's end switches input back on.
    {DoorState::Opening, DoorAsk::SwitchOff, true, kFirst, "open", false},
    {DoorState::OpenIdle, DoorAsk::Open, false, kAsked, "open", false},
    {DoorState::OpenIdle, DoorAsk::Close, false, kAsked, "closed", true},
    {DoorState::OpenIdle, DoorAsk::SwitchOn, false, {}, "open", false},
    {DoorState::OpenIdle, DoorAsk::SwitchOff, true, {}, "open", true},
    {DoorState::ClosingDelay, DoorAsk::Open, false, kBoth, "open", false},
    {DoorState::ClosingDelay, DoorAsk::Close, false, kBoth, "closed", true},
    {DoorState::ClosingDelay, DoorAsk::SwitchOn, false, kFirst, "closed", true},
    {DoorState::ClosingDelay, DoorAsk::SwitchOff, true, kFirst, "closed", true},
    {DoorState::Closing, DoorAsk::Open, true, kBoth, "open", false},
    {DoorState::Closing, DoorAsk::Close, true, kBoth, "closed", true},
    {DoorState::Closing, DoorAsk::SwitchOn, false, kFirst, "closed", false},
    {DoorState::Closing, DoorAsk::SwitchOff, true, kFirst, "closed", true},
};

// Gives names such as "Opening_Close". gtest wants them unique and made of letters, digits and
// underscores.
std::string DoorCaseName(const ::testing::TestParamInfo<DoorCase>& i) {
  static const char* const states[] = {"ClosedIdle", "Opening", "OpenIdle", "ClosingDelay", "Closing"};
  static const char* const asks[] = {"Open", "Close", "SwitchOn", "SwitchOff"};
  return std::string(states[static_cast<int>(i.param.state)]) + "_" + asks[static_cast<int>(i.param.ask)];
}

INSTANTIATE_TEST_SUITE_P(Table, DoorStates, ::testing::ValuesIn(kDoorCases), DoorCaseName);

TEST_F(DoorTest, AnOpenSceneDoorIsOutOfTheWayAfterTheFirstFrame) {
  MakeDoor(true);
  // MakeDoor has already run one frame, and the zero-length movement of the door's start ends
  // within it.
  EXPECT_EQ(Panels(), "open");
  EXPECT_FALSE(MaskShown());
  EXPECT_FALSE(door->IsMoving());
}

TEST_F(DoorTest, TheCloseWaitsHalfASecondOfUnscaledTimeThenStopsTheSoundsAndShowsTheTip) {
  MakeDoor(true);
  // With scaled time stopped, the wait can pass only if it counts unscaled time.
  world->GetTime().SetTimeScale(0);
  door->CloseDoor(Note("closed"));
  // An eighth of a second short of the 0.5 s wait; the next Advance completes it.
  Advance(0.375f);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(door->LoadingTips.Get()->GetSceneObject().ActiveSelf());
  Advance(0.125f);
  EXPECT_EQ(events, (DoorLog{"StopAllBgm", "StopAllSound", "UI_CloseDoor"}));
  EXPECT_TRUE(MaskShown());
  EXPECT_TRUE(door->LoadingTips.Get()->GetSceneObject().ActiveSelf());
  world->GetTime().SetTimeScale(1);
  Advance(1);
  EXPECT_EQ(log, DoorLog{"closed"});
  EXPECT_EQ(Panels(), "closed");
}

TEST_F(DoorTest, WithoutATipLabelTheCloseWorksTheSame) {
  MakeDoor(true, false);
  door->CloseDoor(Note("closed"));
  // Covers the 0.5 s wait and the 1 s slide with half a second to spare.
  Advance(2);
  EXPECT_EQ(log, DoorLog{"closed"});
  EXPECT_EQ(Panels(), "closed");
}

TEST_F(DoorTest, TheOpenPlaysItsToneAndEndsWithInputSwitchedOn) {
  MakeDoor(false);
  // Switched off first, so that the value read at the end comes from the opening and not from
  // SetUp.
  Zozad::Get().GuiInputEnabledCustom.SetValue(false);
  door->OpenDoor(Note("opened"));
  EXPECT_EQ(events, DoorLog{"UI_OpenDoor"});
  Advance(1);
  EXPECT_EQ(log, DoorLog{"opened"});
  EXPECT_TRUE(Zozad::Get().GuiInputEnabledCustom.Value());
  EXPECT_FALSE(MaskShown());
}

TEST_F(DoorTest, TheLatestKeptRequestReplacesTheEarlierAndItsCallback) {
  MakeDoor(true);
  door->CloseDoor(Note("first"));
  // The first close is still in its wait, so this open is kept until the close after it takes its
  // place. Once the doors are shut, that last close needs no movement and its callback runs from
  // the queue.
  door->OpenDoor(Note("dropped"));
  door->CloseDoor(Note("latest"));
  Advance(3);
  EXPECT_EQ(log, (DoorLog{"first", "latest"}));
  EXPECT_EQ(Panels(), "closed");
}

// The battle's road: the GUI module's own close loads the battle scene in
// the door's callback, once the wait and the slide are over.
TEST_F(DoorTest, CloseDoorToGameSceneLoadsTheBattleOneAndAHalfSecondsLater) {
  MakeDoor(true);
  int frame = 0, loadedAt = -1;
  std::string loaded;
  keep.push_back(Zozad::Get().LoadScene.AddActionListener([&](const NullableString& name) {
    loaded = name.value_or("");
    loadedAt = frame;
  }));
  GuiSubSystem::CloseDoorToGameScene();
  constexpr double kFrame = 1.0 / 64;  // exact in binary
  // The listener copies `frame`, so `loadedAt` is the number of the step in which the scene was
  // asked for. The limit of 128 frames, 2 s, ends the loop when no scene is asked for, leaving -1.
  for (frame = 1; frame <= 128 && loadedAt < 0; ++frame) world->Step(kFrame);
  EXPECT_EQ(loaded, "Vavovi");
  // 0.5 s of wait and 1 s of slide: 96 frames; the engine loads the scene
  // asked for inside a frame at the next one.
  EXPECT_EQ(loadedAt, 96);
}

TEST_F(DoorTest, ACallbackThatDestroysTheDoorInsideItsOwnCompletionIsSafe) {
  MakeDoor(true);
  door->CloseDoor(DoorComponent::Action([this] {
    log.push_back("closed");
    world->Destroy(&door->GetSceneObject());
  }));
  // Asked during the wait, so it is kept; the door's destruction drops it, which is why "kept" is
  // absent from the log. `door` points at a destroyed object from then on and must not be read.
  door->OpenDoor(Note("kept"));
  Advance(3);
  EXPECT_EQ(log, DoorLog{"closed"});
}

TEST_F(DoorTest, ADelayedCloseWhoseDoorWentDuringTheWaitDoesNothing) {
  MakeDoor(true);
  door->CloseDoor(Note("closed"));
  Advance(0.25f);
  // The wait is half over here. OnDestroy kills the delayed call, so StartClose sends no sound
  // signal and the callback does not run.
  world->Destroy(&door->GetSceneObject());
  Advance(3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(DoorTest, AnotherScenesDoorNoLongerAnswersTheActions) {
  MakeDoor(true);
  world->Destroy(&door->GetSceneObject());
  door = nullptr;
  Advance(0.25f);
  // The action belongs to the process and can still be invoked, but the destroyed door's Listeners
  // have withdrawn its subscription.
  Zozad::Get().CloseDoor.Invoke(Note("closed"));
  Advance(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Vavovi
