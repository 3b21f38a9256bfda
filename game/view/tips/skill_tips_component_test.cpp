// The skill tips window on a headless battle: when its cast button may be
// used, the tree entries that connect it with the stick's input, where it
// pops up, and the use callback that runs once per set-up.
#include "game/view/tips/skill_tips_component.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_node_listener_set.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "game/rules/game_config_info.h"
#include "game/skills/skill_test_support.h"
#include "game/view/pets/pets_test_support.h"
#include "model/pets/pet_info.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::PlayerSides;
using Model::SkillStatusCode;

// Stands in for the application's window. It closes at once, so the closed event and the
// component's close callback have run by the time Close returns.
class FakePopup final : public Engine::ComponentBase<FakePopup>, public ISkillTipsPopup {
public:
  std::string_view TypeName() const override { return "FakePopup"; }
  bool Open = false;
  bool OutsideCloses = false;
  Engine::Vector2 At;
  Vessa::Event<> ClosedEvent;
  bool IsPoppedUp() const override { return Open; }
  void PopUp(Engine::Vector2 position, bool closeOnClickOutside) override {
    Open = true;
    At = position;
    OutsideCloses = closeOnClickOutside;
  }
  void Close() override {
    // Closing a closed window raises nothing, which keeps the tests' close counts at one per real
    // closing.
    if (!Open) return;
    Open = false;
    ClosedEvent.Raise();
  }
  Vessa::Event<>& Closed() override { return ClosedEvent; }
};

// A pop-up that notes, when the window asks for its closed event, how far
// the window's other registrations have got.
class OrderSpyTipsPopup final : public Engine::ComponentBase<OrderSpyTipsPopup>, public ISkillTipsPopup {
public:
  std::string_view TypeName() const override { return "OrderSpyTipsPopup"; }
  std::function<void()> OnClosedAsked;
  Vessa::Event<> ClosedEvent;
  bool IsPoppedUp() const override { return false; }
  void PopUp(Engine::Vector2, bool) override {}
  void Close() override {}
  Vessa::Event<>& Closed() override {
    // Runs before the event is handed out, so the snapshot shows the state just before the
    // component subscribes to it.
    if (OnClosedAsked) OnClosedAsked();
    return ClosedEvent;
  }
};

// Keeps the notices in order, so a test can tell whether an update told the player why a cast was
// refused.
class RecordingTipsHost final : public ISkillTipsHost {
public:
  std::vector<std::string> Notices;
  int StickHints = 0;
  void ShowSmallNotifyText(const std::string& text) override { Notices.push_back(text); }
  void CheckShowStickHint() override { ++StickHints; }
};

// Puts the component and a FakePopup on one scene object, since the component finds its pop-up
// among its own object's components. The optional picture, mode and notice fields stay unset, so
// these tests also run the paths that skip them.
class SkillTipsTest : public PetViewTest {
protected:
  void SetUp() override {
    PetViewTest::SetUp();
    config = Infos::GameConfigInfo::Default();
    ASSERT_NE(config, nullptr);
    // The configuration is the shared default, so the old flag is saved here and put back in
    // TearDown; otherwise a test that turns manual casting off would affect later ones.
    savedManual = config->CanManualCastMySkill;
    config->CanManualCastMySkill = true;
    Engine::SceneObject* obj = world->CreateObject("SkillTips");
    popup = obj->AddComponent<FakePopup>();
    tips = obj->AddComponent<SkillTipsComponent>();
    tips->CastButton = world->CreateObject("Cast", obj)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    tips->CloseBtn = world->CreateObject("Close", obj)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    tips->IntroTxt = world->CreateObject("Intro", obj)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    tips->MyWindowPosition = {1, 2};
    tips->DefenderWindowPosition = {3, 4};
    // The component holds its host weakly; the fixture's tipsHost member is what keeps it alive.
    tips->Host = tipsHost;
    // One frame lets the start hook run. The button handles must be set before it, because the
    // hook adds its click listeners to the buttons it finds then.
    Frames(1);
  }
  void TearDown() override {
    // The pointer is tested because SetUp stops early when there is no configuration, and TearDown
    // still runs.
    if (config) config->CanManualCastMySkill = savedManual;
    PetViewTest::TearDown();
  }
  // Builds a pet with a scripted skill whose check gives the wanted answer. `rest` is the energy
  // still missing out of 3: 0 makes the pet ready, 2 leaves it short. The caller must hold the
  // result, since the window keeps only a weak pointer.
  std::shared_ptr<DudodPet> Pet(PlayerSides side, std::int32_t rest, SkillStatusCode check) {
    auto pet = std::make_shared<DudodPet>(&cardView);
    pet->Side = side;
    pet->Board = battle->Board.get();
    auto skill = std::make_shared<ScriptedSkill>(std::make_shared<CallList>());
    skill->CheckAnswer = check;
    pet->Skill = skill;
    pet->EnergyMax = 3;
    pet->EnergyRest = rest;
    pet->State = GamePetState::InBoard;
    pet->Info = std::make_shared<Model::PetInfo>();
    return pet;
  }
  static bool Read(const char* path) {
    return Vessa::Rez::RezTree::Global()->GetData<bool>(Vessa::Rez::RezPath(path));
  }
  static void Fire(const char* path) {
    Vessa::Rez::RezAction<>(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath(path)).Invoke();
  }
  // Tests the same two conditions as the component's use entry: the button's object is active and
  // the button is interactable.
  bool CastUsable() const {
    Engine::Button* cast = tips->CastButton.Get();
    return cast->GetSceneObject().ActiveSelf() && cast->Interactable();
  }

  RecordingCardView cardView{std::make_shared<CallList>()};
  std::shared_ptr<Infos::GameConfigInfo> config;
  bool savedManual = false;
  FakePopup* popup = nullptr;
  SkillTipsComponent* tips = nullptr;
  std::shared_ptr<RecordingTipsHost> tipsHost = std::make_shared<RecordingTipsHost>();
};

// The first row meets each condition, and the rows after it change one input at a time. In the
// "not full" row the scripted check says Success, yet a notice is expected, because the pet's
// missing energy makes CheckSkill refuse. NoTarget is the code that gives both a notice and a
// usable button.
TEST_F(SkillTipsTest, TheCastButtonIsUsableOnlyForMyReadyPetWhenUseIsEnabledAndTheCheckAllowsIt) {
  struct Case {
    const char* name;
    PlayerSides side;
    std::int32_t rest;
    bool useEnabled;
    SkillStatusCode check;
    bool usable;
    bool notice;
  };
  const Case cases[] = {
      {"ready", PlayerSides::MySide, 0, true, SkillStatusCode::Success, true, false},
      {"use not enabled", PlayerSides::MySide, 0, false, SkillStatusCode::Success, false, false},
      {"not full", PlayerSides::MySide, 2, true, SkillStatusCode::Success, false, true},
      {"refused by the check", PlayerSides::MySide, 0, true, SkillStatusCode::NotInIdleState, false, true},
      {"a code that still casts", PlayerSides::MySide, 0, true, SkillStatusCode::NoTarget, true, true},
      {"a defender's pet", PlayerSides::DefenderSide, 0, true, SkillStatusCode::Success, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The host is shared by the cases, so a notice left from the previous row would count for this
    // one.
    tipsHost->Notices.clear();
    // The temporary pet lives until this statement ends, which is long enough for SetupWindow to
    // lock it and draw the window.
    tips->SetupWindow(battle->Board.get(), Pet(c.side, c.rest, c.check), c.useEnabled, nullptr, nullptr);
    EXPECT_EQ(CastUsable(), c.usable);
    EXPECT_EQ(!tipsHost->Notices.empty(), c.notice);
    EXPECT_TRUE(popup->Open);
    const bool mine = c.side == PlayerSides::MySide;
    // Comparing x is enough to tell the places apart: SetUp gave my window {1, 2} and the
    // defender's {3, 4}.
    EXPECT_EQ(popup->At.x, mine ? 1 : 3);
    EXPECT_EQ(popup->OutsideCloses, !mine) << "a defender's window closes on a click outside it";
  }
  // The pet below would be castable in the first row of the table, so the flag alone accounts for
  // the hidden button.
  config->CanManualCastMySkill = false;
  tips->SetupWindow(battle->Board.get(), Pet(PlayerSides::MySide, 0, SkillStatusCode::Success), true, nullptr,
                    nullptr);
  EXPECT_FALSE(tips->CastButton.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(SkillTipsTest, TheTreeEntriesFollowTheWindowAndUseRunsTheCallbackOncePerSetUp) {
  int uses = 0, closes = 0;
  // Held in a local so that the weak pointer still locks at the later UpdateWindow and the second
  // set-up.
  auto mine = Pet(PlayerSides::MySide, 0, SkillStatusCode::Success);
  tips->SetupWindow(battle->Board.get(), mine, true, [&] { ++uses; }, [&] { ++closes; });
  EXPECT_TRUE(Read(SkillTipsComponent::IsMySkillPanelOpenedPath));
  EXPECT_FALSE(Read(SkillTipsComponent::IsDefenderSkillPanelOpenedPath));
  // The entry reaches OnHandleUse, which closes the window and then runs the use callback, so both
  // counters go from 0 to 1.
  Fire(SkillTipsComponent::UseCurrentSkillPath);
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Read(SkillTipsComponent::IsMySkillPanelOpenedPath));
  // Opens the window again without a new set-up. The use callback was already taken, so the next
  // firing closes the window, raising closes to 2, and leaves uses at 1.
  tips->UpdateWindow(true);
  Fire(SkillTipsComponent::UseCurrentSkillPath);
  EXPECT_EQ(uses, 1) << "one use per set-up";

  // A disabled button: the entry closes the window without casting.
  tips->SetupWindow(battle->Board.get(), mine, false, [&] { ++uses; }, [&] { ++closes; });
  Fire(SkillTipsComponent::UseCurrentSkillPath);
  EXPECT_EQ(uses, 1);
  EXPECT_FALSE(popup->Open);

  // The window holds its pet weakly; the side's list keeps it.
  auto theirs = Pet(PlayerSides::DefenderSide, 0, SkillStatusCode::Success);
  tips->SetupWindow(battle->Board.get(), theirs, false, nullptr, [&] { ++closes; });
  // The pop-up is open, but the entry also looks at the pet's side, so only the defender's entry
  // may answer true.
  EXPECT_FALSE(Read(SkillTipsComponent::IsMySkillPanelOpenedPath));
  EXPECT_TRUE(Read(SkillTipsComponent::IsDefenderSkillPanelOpenedPath));
  // Earlier steps have closed the window several times, so the check is on the difference made by
  // this one firing.
  const int before = closes;
  Fire(SkillTipsComponent::CloseSkillPanelPath);
  EXPECT_EQ(closes, before + 1);
  EXPECT_FALSE(Read(SkillTipsComponent::IsDefenderSkillPanelOpenedPath));

  // Gone: the entries answer false and reach nothing.
  world->Destroy(&tips->GetSceneObject());
  // The frame lets the destruction take effect. From here on the test goes through the tree alone
  // and no longer touches tips or popup.
  Frames(1);
  Fire(SkillTipsComponent::UseCurrentSkillPath);
  EXPECT_FALSE(Read(SkillTipsComponent::IsMySkillPanelOpenedPath));
}

// With no set-up the board is null and the pet empty, so UpdateWindow returns before it reaches
// PopUp.
TEST_F(SkillTipsTest, UpdateBeforeAnySetUpDoesNothing) {
  tips->UpdateWindow(true);
  EXPECT_FALSE(popup->Open);
}


// The start hook registers, in this order: the two buttons, the two
// computed properties (mine, then the defender's), the two action
// listeners, the pop-up's closed event, and last hides the notice
// background. Each seam that can be watched notes how far the others have
// got at that moment.
TEST_F(SkillTipsTest, TheStartHookRegistersInItsOrder) {
  const auto tree = Vessa::Rez::RezTree::Global();
  const auto listeners = [&](const char* path) {
    const auto set = tree->GetListener(Vessa::Rez::RezPath(path));
    return set ? set->ListenerCount() : 0;
  };
  // The fixture's own component already listens on these global paths, so the counts are taken
  // relative to this base and show just the new component's listeners.
  const int useBase = listeners(SkillTipsComponent::UseCurrentSkillPath);
  const int closePanelBase = listeners(SkillTipsComponent::CloseSkillPanelPath);

  Engine::SceneObject* obj = world->CreateObject("OrderedTips");
  // The spy must sit on the same object as the component, or the component would find no pop-up
  // and the "closed event" step would be absent.
  auto* spy = obj->AddComponent<OrderSpyTipsPopup>();
  auto* ordered = obj->AddComponent<SkillTipsComponent>();
  Engine::Button* cast = world->CreateObject("Cast", obj)->AddComponent<Engine::Button>();
  Engine::Button* close = world->CreateObject("Close", obj)->AddComponent<Engine::Button>();
  Engine::SceneObject* notice = world->CreateObject("Notice", obj);
  ordered->CastButton = cast->GetRefAs<Engine::Button>();
  ordered->CloseBtn = close->GetRefAs<Engine::Button>();
  ordered->NoticeBG = notice->GetRef();
  ordered->Host = tipsHost;

  std::vector<std::string> steps;
  const auto snapshot = [&](const std::string& at) {
    steps.push_back(at + " cast=" + std::to_string(cast->OnClick.Count()) +
                    " close=" + std::to_string(close->OnClick.Count()) +
                    " use=" + std::to_string(listeners(SkillTipsComponent::UseCurrentSkillPath) - useBase) +
                    " closePanel=" +
                    std::to_string(listeners(SkillTipsComponent::CloseSkillPanelPath) - closePanelBase) +
                    " notice=" + (notice->ActiveSelf() ? "shown" : "hidden"));
  };
  // Subscribed after the fixture's component has started, so its computed entries are not
  // recorded. The event covers the whole tree, and the path in front of each step tells the two
  // entries apart.
  auto computed = tree->PathSetComputed.Add(
      [&](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathEventArgs& e) { snapshot(e.Path.ToString()); });
  spy->OnClosedAsked = [&] { snapshot("closed event"); };
  Frames(1);
  // The handler captures locals by reference while the tree is global, so the subscription has to
  // end before this test returns.
  computed->Dispose();
  snapshot("started");

  const std::string mine = SkillTipsComponent::IsMySkillPanelOpenedPath;
  const std::string theirs = SkillTipsComponent::IsDefenderSkillPanelOpenedPath;
  // Reads as a trace. Both buttons are in place when the first computed entry is set, use and
  // closePanel go from 0 to 1 before the closed event is asked for, and the notice turns hidden
  // only in the last step. Moving a registration in OnStart past one of these points changes a
  // line here.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       mine + " cast=1 close=1 use=0 closePanel=0 notice=shown",
                       theirs + " cast=1 close=1 use=0 closePanel=0 notice=shown",
                       "closed event cast=1 close=1 use=1 closePanel=1 notice=shown",
                       "started cast=1 close=1 use=1 closePanel=1 notice=hidden",
                   }));
  // Removes the second component while the locals its spy refers to still exist, and lets its
  // listeners leave the global tree.
  world->Destroy(obj);
  Frames(1);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
