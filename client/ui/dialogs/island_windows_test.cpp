/*
 * Drives the resource island window through the paths the game uses: battles are sent through the
 * global mapper and the button is pressed, with the server's clock fixed so that deadlines are
 * exact offsets from it. SetUp builds the scene by hand and counts door events, Battle makes a
 * battle for either role, and Open sends it with a callback that counts claims. The tests then
 * compare labels, visible entries and the two counters, often reusing one window to see what an
 * earlier battle leaves behind.
 */
#include "client/ui/dialogs/island_windows.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/board_services.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "model/config/island_battle.h"
#include "model/config/resource_island.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using Vessa::Extensions::Tessel::DigiImageGroup;

// Both differ from 0, the id the window falls back to without a data cache.
constexpr std::int64_t kIslandMe = 7;
constexpr std::int64_t kIslandOther = 9;

// The window built by hand; the player is 7, the opponent 9, the server's
// clock stands at noon; the reward "Island_Reward" gives gold, beer and
// rare cards only.
class ResourceIslandWindowTest : public CardDialogsFixture {
protected:
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("ButtonText_Scout", "Scout");
    Text("ButtonText_Claim", "Claim");
    Text("ResIslandText_Lost", "Lost");
    Text("ResIslandText_Protecting", "Protecting");
    // Battle names this key as its level, so the level table needs an entry for it.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<Levels><LevelInfo><Key>IslandTest_Level</Key></LevelInfo></Levels>"));
    Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
    game->Id = kIslandMe;
    // The battle's set-up finds the player through the board's services.
    Game::BoardServices::SetDataCache(VavoviClientGlobal::DataCache());
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(kNow));
    // The amounts not set here stay at their defaults, and their entries are expected to be
    // hidden.
    auto reward = std::make_shared<Model::ResourceIslandRewardItem>();
    reward->WinGold = 120;
    reward->WinBeer = 3;
    reward->WinCardRare = 2;
    data.Add("Island_Reward", reward);
    // The event belongs to a global object while the listener captures this fixture, so the
    // subscription is kept for TearDown to dispose.
    keep.push_back(Zozad::Get().CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([this] { ++doors; })));
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    // No child is named Panel or Rewards, so FitBody returns before it moves anything.
    auto* root = world->CreateUIObject("Island", canvas);
    auto* pop = root->AddComponent<PopUpWindowComponent>();
    pop->SoundOpen = pop->SoundClose = false;
    w = root->AddComponent<ResourceIslandWindowComponent>();
    w->PlayerNameText = Add<Engine::Text>(root, "Name")->GetRefAs<Engine::Text>();
    w->TowerCountText = Add<DigiImageGroup>(root, "Towers")->GetRefAs<DigiImageGroup>();
    w->ScoreText = Add<DigiImageGroup>(root, "Score")->GetRefAs<DigiImageGroup>();
    auto* action = Add<Engine::Button>(root, "Action");
    w->ActionButton = action->GetRefAs<Engine::Button>();
    w->ActionText = Add<Engine::Text>(&action->GetSceneObject(), "Label")->GetRefAs<Engine::Text>();
    w->DefendText = Add<Engine::Text>(root, "Status")->GetRefAs<Engine::Text>();
    // Pointers to the references, so one loop can create and assign all the entries. The order
    // differs from RewardEntries, which does no harm because each object is assigned through its
    // own member.
    Engine::Ref<Engine::SceneObject>* entries[] = {
        &w->CurrencyGold, &w->CurrencyRing,     &w->CurrencyWasabi, &w->CurrencyKetchup, &w->CurrencyBeer,
        &w->CurrencySala, &w->CurrencySoySauce, &w->CurrencyJam,    &w->CurrencyExp,     &w->CurrencyDiamond,
        &w->CardNormal,   &w->CardRare,         &w->CardEpic,       &w->CardLegend};
    int i = 0;
    for (auto* e : entries) {
      auto* obj = world->CreateUIObject("Entry" + std::to_string(i++), root);
      // ShowRewards looks for the amount's digits among the entry's children.
      Add<DigiImageGroup>(obj, "Amount");
      *e = obj->GetRef();
    }
    // The window registers its handler and button listener in OnStart, which has to have run
    // before the first Open.
    world->Step(0.02);
  }
  void TearDown() override {
    // The listeners go while the fixture they point to is still whole; the world with its
    // components goes before the data cache is taken from the board's services.
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    Game::GamePlays::ResetForTests();
    Game::BoardServices::SetDataCache(nullptr);
    CardDialogsFixture::TearDown();
  }
  // A battle the player defends (or attacks) with deadlines as offsets in
  // minutes from now.
  std::shared_ptr<Model::ResourceIslandBattleData> Battle(bool meDefending, int attackEnd, int defendEnd, int claimEnd,
                                                          const char* opponentName = "Rival") {
    // The player is side A in both roles and just DefendSide changes, so the opponent's setup is
    // always PlayerSetupB.
    auto b = std::make_shared<Model::ResourceIslandBattleData>();
    b->PlayerIdA = kIslandMe;
    b->PlayerIdB = kIslandOther;
    b->DefendSide = meDefending ? Model::ABFactionSide::FactionA : Model::ABFactionSide::FactionB;
    b->PlayerSetupA = std::make_shared<Model::PlayerBattleSetupInfo>();
    b->PlayerSetupA->PlayerName = std::string("Me");
    b->PlayerSetupB = std::make_shared<Model::PlayerBattleSetupInfo>();
    b->PlayerSetupB->PlayerName = std::string(opponentName);
    // A negative offset is a deadline already passed: -90 gives 10:30 against the clock's 12:00,
    // and 600 gives 22:00.
    b->AttackEndTime = kNow + Vessa::TimeSpan::FromMinutes(attackEnd);
    b->DefendEndTime = kNow + Vessa::TimeSpan::FromMinutes(defendEnd);
    b->ClaimEndTime = kNow + Vessa::TimeSpan::FromMinutes(claimEnd);
    b->TowerCount = 14;
    b->Score = 2300;
    b->RewardKey = std::string("Island_Reward");
    b->Level = std::string("IslandTest_Level");
    return b;
  }
  // Each call makes a new view object with its own callback, so a battle opened later can be
  // claimed even after an earlier claim used up its object.
  void Open(const std::shared_ptr<Model::ResourceIslandBattleData>& battle) {
    auto vo = std::make_shared<ClientModel::ResourceIslandVo>();
    vo->Data = battle;
    vo->ClaimCallBack = ClientModel::ViewCallback([this] { ++claims; });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
  }
  // Follows the order of RewardEntries. SetUp filled each reference, so no entry is null.
  std::vector<bool> ShownEntries() const {
    std::vector<bool> out;
    for (auto* e : w->RewardEntries()) out.push_back(e->ActiveSelf());
    return out;
  }
  bool IsOpen() const { return w->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }

  const Vessa::DateTime kNow = Vessa::DateTime(2026, 5, 1, 12, 0, 0);
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  ResourceIslandWindowComponent* w = nullptr;
  // The test framework builds a new fixture for each test, so both counters start at zero.
  int doors = 0;
  int claims = 0;
};

TEST_F(ResourceIslandWindowTest, TheActionAreaFollowsTheRoleAtTheServersNow) {
  // A null text means the label is hidden and its words are not compared, since a hidden label may
  // still hold those of an earlier case.
  struct Case {
    const char* name;
    bool meDefending;
    int attackEnd, defendEnd, claimEnd;
    bool button;
    const char* action;
    bool status;
    const char* statusText;
  };
  // In the second case the attack ended at 11:55, five minutes before the clock, so the attacker
  // gets the status and no button. In the last the claim ended at 11:55, and neither is left.
  const Case cases[] = {
      {"AttackerBeforeTheDeadlineScouts", false, 30, 60, 600, true, "Scout", false, nullptr},
      {"AttackerAfterTheDeadlineLost", false, -5, 60, 600, false, nullptr, true, "Lost"},
      {"DefenderWhileDefendingProtects", true, 30, 60, 600, false, nullptr, true, "Protecting"},
      {"DefenderAfterTheDefenceClaims", true, -90, -60, 600, true, "Claim", false, nullptr},
      {"DefenderAfterTheClaimSeesNothing", true, -900, -700, -5, false, nullptr, false, nullptr},
  };
  // One window serves all the cases without being closed, so each also checks that the previous
  // button or status has gone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(Battle(c.meDefending, c.attackEnd, c.defendEnd, c.claimEnd));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(w->PlayerNameText.Get()->GetText(), "Rival");
    EXPECT_EQ(w->TowerCountText.Get()->text(), "14");
    EXPECT_EQ(w->ScoreText.Get()->text(), "2300");
    EXPECT_EQ(w->ActionButton.Get()->GetSceneObject().ActiveSelf(), c.button);
    if (c.action) {
      EXPECT_EQ(w->ActionText.Get()->GetText(), c.action);
    }
    EXPECT_EQ(w->DefendText.Get()->GetSceneObject().ActiveSelf(), c.status);
    if (c.statusText) {
      EXPECT_EQ(w->DefendText.Get()->GetText(), c.statusText);
    }
  }
}

TEST_F(ResourceIslandWindowTest, OnlyRewardsAboveZeroShowWithTheirAmounts) {
  Open(Battle(false, 30, 60, 600));
  // Gold, Ring, Exp, Diamond, Wasabi, Ketchup, Beer, Sala, SoySauce, Jam, then the four rarities.
  EXPECT_EQ(ShownEntries(), (std::vector<bool>{true, false, false, false, false, false, true, false, false, false,
                                              false, true, false, false}));
  EXPECT_EQ(w->CurrencyGold.Get()->GetComponentInChildren<DigiImageGroup>(true)->text(), "120");
  EXPECT_EQ(w->CurrencyBeer.Get()->GetComponentInChildren<DigiImageGroup>(true)->text(), "3");
  EXPECT_EQ(w->CardRare.Get()->GetComponentInChildren<DigiImageGroup>(true)->text(), "2");

  // Opened over a window that shows three rewards: an empty result proves that old entries are
  // hidden even when the key finds no reward.
  auto unknown = Battle(false, 30, 60, 600);
  unknown->RewardKey = std::string("Island_NoSuchReward");
  Open(unknown);
  EXPECT_EQ(ShownEntries(), std::vector<bool>(14, false));
}

TEST_F(ResourceIslandWindowTest, TheOpponentsNameIsEscaped) {
  Open(Battle(false, 30, 60, 600, "<color=red>Boss</color>"));
  EXPECT_EQ(w->PlayerNameText.Get()->GetText(), Client::StringHelper::EscapeRichText("<color=red>Boss</color>"));
  // The check above holds for whatever form the escaping takes; this one makes sure that it
  // changes the text at all.
  EXPECT_NE(w->PlayerNameText.Get()->GetText(), "<color=red>Boss</color>");
}

TEST_F(ResourceIslandWindowTest, ABattleWithoutTheOpponentKeepsWhatWasShownButThePressActsOnIt) {
  Open(Battle(false, 30, 60, 600));
  auto stranger = Battle(true, -90, -60, 600);
  // The missing setup is the opponent's, so ShowBattleInfo returns after storing the battle and
  // before touching a label.
  stranger->PlayerSetupB = nullptr;
  Open(stranger);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(w->PlayerNameText.Get()->GetText(), "Rival");
  EXPECT_EQ(w->ActionText.Get()->GetText(), "Scout");
  EXPECT_TRUE(w->CurrencyGold.Get()->ActiveSelf());
  // The button still reads "Scout", but the stored battle's defence ended at 11:00 and its claim
  // runs until 22:00, so the press claims.
  w->ActionButton.Get()->Press();
  EXPECT_EQ(claims, 1) << "the new battle is claimable";
}

TEST_F(ResourceIslandWindowTest, APressClaimsOnceOrChallengesAsTestedAtThatMoment) {
  Open(Battle(true, -90, -60, 600));
  w->ActionButton.Get()->Press();
  EXPECT_EQ(claims, 1);
  EXPECT_FALSE(IsOpen());
  EXPECT_FALSE(w->Vo());
  EXPECT_TRUE(w->Data()) << "the battle stays";
  // Called directly because the window is closed. The battle is still claimable, so the claim
  // branch runs again and finds no view object.
  w->HandleActionButton();
  EXPECT_EQ(claims, 1) << "the view object was taken out";

  auto& z = Zozad::Get();
  // Set to true first, so that the false expected below can come just from the press.
  z.SubPageShowing.SetValue(true);
  // Kept in a variable because the window holds the same object: changing its deadline later
  // changes what the next press tests.
  const auto attack = Battle(false, 30, 60, 600);
  Open(attack);
  w->ActionButton.Get()->Press();
  EXPECT_EQ(doors, 1);
  EXPECT_FALSE(z.SubPageShowing.Value());
  ASSERT_TRUE(Game::GamePlays::Setup());
  // The new view object carries a callback too, but a challenge does not call it.
  EXPECT_EQ(claims, 1);

  // The deadline is now 11:59. Nothing redraws the window, so the button is still there to press,
  // and the refusal comes from the test made at the press.
  attack->AttackEndTime = kNow - Vessa::TimeSpan::FromMinutes(1);
  w->ActionButton.Get()->Press();
  EXPECT_EQ(doors, 1) << "a deadline passed since the window opened: nothing";
}

}  // namespace
}  // namespace Vavovi
