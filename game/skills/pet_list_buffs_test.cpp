// The pet list against real buff rows: the defender's automatic cast with a
// full row, and the buffs and attacks that follow a cast.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/board_buffs.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/skills/buff_list.h"
#include "game/skills/buff_test_support.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_board_hosts.h"
#include "game/skills/pet_list_hosts.h"
#include "game/skills/pet_list_test_support.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "testing/board/board_doubles.h"
#include "testing/board/match_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

using Model::AttackAbilities;
using Model::PlayerSides;
using Model::SkillStatusCode;
using Testing::CallList;

// The rows of both sides, as the board reaches them.
class RowsHost final : public IBoardBuffHost {
public:
  // The fixture's SetUp stores its two real rows here. Both pointers are shared, so a test that
  // works on a row through myRow or defenderRow sees the same object that the board reaches
  // through BuffList.
  std::shared_ptr<IBoardBuffList> Mine, Theirs;
  std::shared_ptr<IBoardBuffList> BuffList(PlayerSides side) override {
    return side == PlayerSides::MySide ? Mine : Theirs;
  }
  // This override and the ones below it answer None, an empty value or zero, or do nothing, so a
  // board effect that asks for food, hints or a turn dialog adds nothing to what a test counts.
  OriginPositionTypes FindDefenderBuffPosition(Model::DefendAbilities, bool) override {
    return OriginPositionTypes::None;
  }
  OriginPositionTypes FindDefenderPetPosition(Model::DefendAbilities) override { return OriginPositionTypes::None; }
  std::optional<Engine::Vector3> FindGamePetPosition(PlayerSides, Model::DefendAbilities) override { return {}; }
  void AniFillEnergyForHigherOne(PlayerSides, OriginPositionTypes, std::int32_t, float) override {}
  void FillEnergyAll(PlayerSides, std::int32_t) override {}
  std::vector<std::string> FindFavorateFoods(PlayerSides) override { return {}; }
  std::int32_t EnergyIncrementByFoodCounter(PlayerSides) override { return 0; }
  void HandlePetsNewTurn(PlayerSides) override {}
  void ShowTurnDialog(PlayerSides) override {}
  void DoControllerAction(std::string_view, const BoardBuffPtr&) override {}
  void FlyPieceToPet(DudodPiece&, Engine::Vector3, PlayerSides, std::function<void()>) override {}
  std::vector<std::pair<Int2, Int2>> CalculateMoveHints(DudodBoard&) override { return {}; }
};

// Joins two real pet lists and two real buff rows on one real board, with doubles for the views,
// the setup and the skills. A cast made in a test therefore runs the real cast flow and changes a
// real row, while the shared log records what the views were told.
class PetListBuffTest : public ::testing::Test, public Testing::BuffFixtureBase {
public:
  // The wiring has an order. The views get their lists first, then the sides object writes Side
  // into both lists, which Build reads to choose a deck. The rows get their own Side here, since
  // nothing else in the fixture sets it, and the board learns of them last through the host.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Queued);
    // With shuffling off a deck keeps its order, so a test can name a card by its place: index 0
    // is the first pet given to Build.
    setup->Shuffle = false;
    GamePlays::SetupLevel(setup);
    myView.List = my.get();
    defenderView.List = defender.get();
    board.Sides = std::make_shared<DudodPetListSides>(my, defender);
    myRow = std::make_shared<DudodBuffList>(myRowView);
    myRow->Side = PlayerSides::MySide;
    defenderRow = std::make_shared<DudodBuffList>(defenderRowView);
    defenderRow->Side = PlayerSides::DefenderSide;
    host->Mine = myRow;
    host->Theirs = defenderRow;
    board.BuffHost = host;
  }
  void TearDown() override {
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate);
    // GamePlays is reached through static calls, so a level left set here would outlive the
    // fixture that owns the setup.
    GamePlays::UnsetLevel();
  }
  // Stores the deck in the setup, reloads the list, and only then attaches a scripted skill to
  // each card, because the reload is what fills AllPets. Side must already be set: any value other
  // than MySide sends the deck to the defender.
  void Build(DudodPetList& list, GameSetups::PetList deck) {
    (list.Side == PlayerSides::MySide ? setup->MyPets : setup->DefenderPets) = std::move(deck);
    list.ReloadAllPets(0);
    for (const auto& pet : list.AllPets()) {
      pet->AttachSkill(std::make_shared<Testing::ScriptedSkill>(skillLog));
      // With EnergyRest at zero ShowAndCastSkill sends no energy balls, and with EnergyMax at zero
      // a card needs no charging before a test casts it.
      pet->EnergyMax = pet->EnergyRest = 0;
    }
  }
  // Casts hand card `index` of my side to its end.
  void CastMine(std::int32_t index) {
    ASSERT_EQ(my->ShowAndCastSkill(index), SkillStatusCode::Success);
    // ShowAndCastSkill only starts the move. The arrival stands in for the end of that move and
    // leads to DoCastSkill, Finish ends the scripted skill, and the update that follows finds no
    // skill running and clears CastingPet. Leaving out a step would stop the cast halfway.
    myView.ViewOf(*my->CastingPet).ArriveAtCastPoint();
    static_cast<Testing::ScriptedSkill&>(*my->GetInBoardPetAt(index)->Skill).Finish();
    my->UpdateSkillCasting();
  }
  // Matches whole entries, so the text must hold the call and its arguments exactly as recorded.
  // The log is common to both views and both rows; a count alone does not tell which side made the
  // call.
  std::size_t Count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(log->begin(), log->end(), call));
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<Testing::PetListSetup> setup = std::make_shared<Testing::PetListSetup>();
  std::shared_ptr<CallList> log = std::make_shared<CallList>();
  std::shared_ptr<CallList> skillLog = std::make_shared<CallList>();
  // Declared ahead of the list views because they take its address, as the row views take that of
  // buffBoard. Members are built in this order and destroyed in reverse, so the addresses stay
  // valid for the views' whole life.
  DudodBoard board{std::make_shared<Testing::FakeBoardView>()};
  Testing::RecordingListView myView{&board, log};
  Testing::RecordingListView defenderView{&board, log};
  std::shared_ptr<DudodPetList> my = std::make_shared<DudodPetList>(&myView);
  std::shared_ptr<DudodPetList> defender = std::make_shared<DudodPetList>(&defenderView);
  Testing::FakeBuffBoard buffBoard{log};
  std::shared_ptr<Testing::FakeBuffListView> myRowView =
      std::make_shared<Testing::FakeBuffListView>(log, PlayerSides::MySide, &buffBoard);
  std::shared_ptr<Testing::FakeBuffListView> defenderRowView =
      std::make_shared<Testing::FakeBuffListView>(log, PlayerSides::DefenderSide, &buffBoard);
  std::shared_ptr<DudodBuffList> myRow, defenderRow;
  std::shared_ptr<RowsHost> host = std::make_shared<RowsHost>();
};

TEST_F(PetListBuffTest, TheDefendersAutomaticCastOfABuffCardWithAFullRowAnswersBuffIsFull) {
  Build(*defender, {Pet(PetTraits("buffer").WithDuration(3)), Pet(PetTraits("plain").WithDuration(0))});
  // The row's capacity is not written into the test: buffs are added until the row reports full.
  // The limit of 50 ends the loop if it never does, and the assertion below then fails instead of
  // the test hanging.
  for (std::int32_t i = 0; !defenderRow->IsBuffFull() && i < 50; ++i)
    defenderRow->CreateBuff(Pet(PetTraits("filler" + std::to_string(i)).WithDuration(3)), OriginPositionTypes::Base);
  ASSERT_TRUE(defenderRow->IsBuffFull());
  EXPECT_EQ(defender->AutoShowAndCastSkill(0), SkillStatusCode::BuffIsFull);
  // The refusal comes before ShowAndCastSkill is entered, so no casting card was set. That is why
  // the next card can be cast straight away.
  EXPECT_FALSE(defender->IsSkillCasting());
  // The board goes on to the next card, which makes no buff.
  EXPECT_EQ(defender->AutoShowAndCastSkill(1), SkillStatusCode::Success);
}

TEST_F(PetListBuffTest, ACastCardMakesItsBuffUnlessAPotionOrItsKindMakesIt) {
  struct Case {
    const char* Name;
    std::function<std::shared_ptr<Model::PlayerPetItem>(PetListBuffTest&)> Make;
    std::int32_t Buffs;
  };
  const Case cases[] = {
      {"a pet with a buff duration", [](PetListBuffTest& t) { return t.Pet(PetTraits("p").WithDuration(3)); }, 1},
      {"no duration, no buff", [](PetListBuffTest& t) { return t.Pet(PetTraits("p").WithDuration(0)); }, 0},
      {"a potion",
       [](PetListBuffTest& t) {
         auto item = t.Pet(PetTraits("p").WithDuration(3));
         // The item hands out its info as const, so the cast is needed to mark this pet as a
         // potion. The duration stays 3, which leaves the potion flag as the one reason for the
         // expected count of 0.
         auto info = std::const_pointer_cast<Model::PetInfo>(item->GetPetObject());
         info->Features = std::make_shared<Model::PetFeatureItem>();
         info->Features->IsPotion = true;
         return item;
       },
       0},
      {"a kind that makes the buff itself",
       [](PetListBuffTest& t) {
         return t.Pet(PetTraits("p").WithDuration(3).WithAttackSkill(Model::AttackSkillTypes::CreateBuff));
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ClearPets();
    // The row outlives the loop's passes. Without this the buff made by the first case would still
    // be counted in the second, which expects 0.
    myRow->Clear();
    Build(*my, {c.Make(*this), Pet(PetTraits("q").WithDuration(0))});
    CastMine(0);
    EXPECT_EQ(myRow->BuffCount(), c.Buffs);
  }
}

TEST_F(PetListBuffTest, TheAssaultAttackOnlyWhileTheOtherSideCanBeHit) {
  for (const bool damageable : {false, true}) {
    SCOPED_TRACE(damageable ? "the defender has a buff" : "nothing to hit");
    ClearPets();
    defenderRow->Clear();
    myRow->Clear();
    if (damageable) defenderRow->CreateBuff(Pet(PetTraits("wall").WithDuration(5)), OriginPositionTypes::Base);
    // An attack of 4 meets the damage > 0 condition in both passes, so the defender's buff alone
    // decides the outcome. A duration of 0 keeps the card from adding a buff of its own.
    Build(*my, {Pet(PetTraits("a").WithDuration(0).WithAttack(4).WithAbilities({AttackAbilities::SkillCastAttack}))});
    // The popper count is compared with its value before the cast, since the board is shared by
    // both passes and may still hold earlier poppers. The log is emptied for the same reason.
    const std::size_t poppers = board.PopperCount();
    log->clear();
    CastMine(0);
    EXPECT_EQ(Count("ShowNotice ClientText.Game_Notice_AssaultAttack"), damageable ? 1u : 0u);
    EXPECT_EQ(board.PopperCount() > poppers, damageable);
  }
}

// The board's start, touch, defence and result hosts: the pet-list and row
// calls reach the lists and rows, the others the battle view's host.
TEST_F(PetListBuffTest, TheBoardsHostsServeTheListsAndRowsAndHandOnTheRest) {
  Build(*my, {Pet(PetTraits("a").WithDuration(3)), Pet(PetTraits("b").WithDuration(0)), Pet(PetTraits("c"))});
  Build(*defender, {Pet(PetTraits("x"))});
  auto sides = std::dynamic_pointer_cast<DudodPetListSides>(board.Sides);
  auto inner = std::make_shared<Testing::StartHostRecorder>();
  PetListStartHost start(inner, sides);

  std::vector<std::string> items;
  for (const auto& item : start.GetPetItems(PlayerSides::MySide)) items.push_back(item->Pet.value_or("-"));
  // The order matters as well as the keys: the items come back in the order of the deck given to
  // Build.
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(start.GetPetItems(PlayerSides::DefenderSide).size(), 1u);
  myRow->CreateBuff(Pet(PetTraits("buffed").WithDuration(3)), OriginPositionTypes::Base);
  ASSERT_EQ(start.GetBuffPetItems(PlayerSides::MySide).size(), 1u);
  EXPECT_EQ(start.GetBuffPetItems(PlayerSides::MySide)[0]->Pet.value_or("-"), "buffed");
  EXPECT_TRUE(start.GetBuffPetItems(PlayerSides::DefenderSide).empty());
  start.SetAnyFavFoodMode(PlayerSides::DefenderSide, true);
  EXPECT_TRUE(defender->AnyFavFoodMode);
  EXPECT_TRUE(start.AnyFavFoodMode(PlayerSides::DefenderSide));
  EXPECT_FALSE(start.AnyFavFoodMode(PlayerSides::MySide));
  // The lists' calls never reach the view's host; the others do.
  start.UpdateSkillEnergy(PlayerSides::MySide);
  start.HideGoalAndPlayerBars();
  // The list answered UpdateSkillEnergy, so the recorder holds just the one call that concerns the
  // view.
  EXPECT_EQ(inner->Calls, (std::vector<std::string>{"HideGoalAndPlayerBars"}));
  // Without a view's host the rest is skipped with an absent host's answers.
  PetListStartHost alone(nullptr, sides);
  alone.HideGoalAndPlayerBars();
  EXPECT_EQ(alone.SetupLevelGoal(Infos::LevelInfo{}), nullptr);
  EXPECT_EQ(alone.GetPetItems(PlayerSides::MySide).size(), 3u);

  PetListTouchHost touch(nullptr, sides);
  EXPECT_FALSE(touch.HasWeaponBuff(PlayerSides::MySide));
  // My row now holds two buffs, "buffed" and "sword". Removing the weapon has to leave the other,
  // which the count of 1 further down confirms.
  myRow->CreateBuff(Pet(PetTraits("sword").WithWeapon(true).WithDuration(3)), OriginPositionTypes::Base);
  EXPECT_TRUE(touch.HasWeaponBuff(PlayerSides::MySide));
  EXPECT_EQ(touch.WeaponBuffCount(PlayerSides::MySide), 1);
  EXPECT_EQ(touch.WeaponBuffCount(PlayerSides::DefenderSide), 0);
  touch.RemoveWeaponBuff(PlayerSides::MySide);
  EXPECT_FALSE(touch.HasWeaponBuff(PlayerSides::MySide));
  EXPECT_EQ(start.GetBuffPetItems(PlayerSides::MySide).size(), 1u);

  PetListDefenseHost defense(nullptr, sides);
  // My hand has three cards at indices 0 to 2, so 2 is the last one present and 3 lies just past
  // the end.
  EXPECT_TRUE(defense.HasPet(PlayerSides::MySide, 2));
  EXPECT_FALSE(defense.HasPet(PlayerSides::MySide, 3));
  EXPECT_TRUE(defense.HasPet(PlayerSides::DefenderSide, 0));

  PetListResultHost result(nullptr, sides);
  // The card is moved out of InBoard first; otherwise the expectation below would hold even if the
  // level clear did nothing.
  my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
  result.SetPetsForLevelClear();
  EXPECT_EQ(my->GetInBoardPetAt(0)->State, GamePetState::InBoard);
  EXPECT_EQ(defender->GetInBoardPetAt(0)->State, GamePetState::Defeated);

  // Lists that are gone answer as absent ones.
  my.reset();
  defender.reset();
  // The sides object holds the lists weakly, so dropping the fixture's pointers makes every later
  // lookup come back null.
  EXPECT_TRUE(start.GetPetItems(PlayerSides::MySide).empty());
  EXPECT_FALSE(defense.HasPet(PlayerSides::MySide, 0));
  EXPECT_FALSE(touch.HasWeaponBuff(PlayerSides::MySide));
  EXPECT_TRUE(result.TakeWinBonusPets().empty());
}

}  // namespace
}  // namespace Vavovi::Game
