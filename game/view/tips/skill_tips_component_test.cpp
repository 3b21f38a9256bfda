// The skill tips window on a headless battle: when its cast button may be
// used, the tree entries that connect it with the stick's input, where it
// pops up, and the use callback that runs once per set-up.
#include "game/view/tips/skill_tips_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/rez_action.h"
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
    if (!Open) return;
    Open = false;
    ClosedEvent.Raise();
  }
  Vessa::Event<>& Closed() override { return ClosedEvent; }
};

class RecordingTipsHost final : public ISkillTipsHost {
public:
  std::vector<std::string> Notices;
  int StickHints = 0;
  void ShowSmallNotifyText(const std::string& text) override { Notices.push_back(text); }
  void CheckShowStickHint() override { ++StickHints; }
};

class SkillTipsTest : public PetViewTest {
protected:
  void SetUp() override {
    PetViewTest::SetUp();
    config = Infos::GameConfigInfo::Default();
    ASSERT_NE(config, nullptr);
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
    tips->Host = tipsHost;
    Frames(1);
  }
  void TearDown() override {
    if (config) config->CanManualCastMySkill = savedManual;
    PetViewTest::TearDown();
  }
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
    tipsHost->Notices.clear();
    tips->SetupWindow(battle->Board.get(), Pet(c.side, c.rest, c.check), c.useEnabled, nullptr, nullptr);
    EXPECT_EQ(CastUsable(), c.usable);
    EXPECT_EQ(!tipsHost->Notices.empty(), c.notice);
    EXPECT_TRUE(popup->Open);
    const bool mine = c.side == PlayerSides::MySide;
    EXPECT_EQ(popup->At.x, mine ? 1 : 3);
    EXPECT_EQ(popup->OutsideCloses, !mine) << "a defender's window closes on a click outside it";
  }
  config->CanManualCastMySkill = false;
  tips->SetupWindow(battle->Board.get(), Pet(PlayerSides::MySide, 0, SkillStatusCode::Success), true, nullptr,
                    nullptr);
  EXPECT_FALSE(tips->CastButton.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(SkillTipsTest, TheTreeEntriesFollowTheWindowAndUseRunsTheCallbackOncePerSetUp) {
  int uses = 0, closes = 0;
  auto mine = Pet(PlayerSides::MySide, 0, SkillStatusCode::Success);
  tips->SetupWindow(battle->Board.get(), mine, true, [&] { ++uses; }, [&] { ++closes; });
  EXPECT_TRUE(Read(SkillTipsComponent::IsMySkillPanelOpenedPath));
  EXPECT_FALSE(Read(SkillTipsComponent::IsDefenderSkillPanelOpenedPath));
  Fire(SkillTipsComponent::UseCurrentSkillPath);
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Read(SkillTipsComponent::IsMySkillPanelOpenedPath));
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
  EXPECT_FALSE(Read(SkillTipsComponent::IsMySkillPanelOpenedPath));
  EXPECT_TRUE(Read(SkillTipsComponent::IsDefenderSkillPanelOpenedPath));
  const int before = closes;
  Fire(SkillTipsComponent::CloseSkillPanelPath);
  EXPECT_EQ(closes, before + 1);
  EXPECT_FALSE(Read(SkillTipsComponent::IsDefenderSkillPanelOpenedPath));

  // Gone: the entries answer false and reach nothing.
  world->Destroy(&tips->GetSceneObject());
  Frames(1);
  Fire(SkillTipsComponent::UseCurrentSkillPath);
  EXPECT_FALSE(Read(SkillTipsComponent::IsMySkillPanelOpenedPath));
}

TEST_F(SkillTipsTest, UpdateBeforeAnySetUpDoesNothing) {
  tips->UpdateWindow(true);
  EXPECT_FALSE(popup->Open);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
