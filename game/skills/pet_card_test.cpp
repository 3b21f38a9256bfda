/*
 * Drives a DudodPet with a scripted skill, a recording view and a recording list, and checks its
 * status codes, energy, states and outgoing calls. HandCard builds the usual starting point, a
 * card in the hand with chosen energy and an empty log. The view and the list write to one shared
 * log, so comparing it also fixes the order of calls between them. Table-driven tests build a new
 * card for each case, while the fixture's board, list and item are shared, so cases set what they
 * depend on again.
 */
#include "game/skills/pet_card.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/foundation/errors.h"
#include "game/board/dudod_board.h"
#include "game/skills/skill_test_support.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/level_curve.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "testing/board/board_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

using Model::SkillStatusCode;
using Testing::CallList;

class PetCardTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    info = std::make_shared<Model::PetInfo>();
    // Differs from the card's default food, EnergyBall, so a test can tell that Initialize copied
    // it.
    info->FavorateFood = Model::PetFoodType::Sushi;
    data.Add("pet.a", info);
    item = std::make_shared<Model::PlayerPetItem>();
    // The item names the key under which info was added, which is how Initialize reaches this
    // record. Tests can therefore change info and see the effect in the next card they initialize.
    item->Pet = Vessa::NullableString("pet.a");
  }

  // An in-hand card of `side` with a scripted skill, missing `rest` of `max`.
  std::shared_ptr<DudodPet> HandCard(Model::PlayerSides side, std::int32_t max, std::int32_t rest) {
    // The order matters: Initialize computes its own skill and energy, so the scripted skill and
    // the chosen numbers must come after it. SetState calls the view, so the log is cleared last.
    auto pet = std::make_shared<DudodPet>(&view);
    pet->Initialize(&list, side, item);
    skill = std::make_shared<Testing::ScriptedSkill>(skillLog);
    pet->AttachSkill(skill);
    pet->EnergyMax = max;
    pet->EnergyRest = rest;
    pet->SetState(GamePetState::InBoard);
    log->clear();
    return pet;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  Model::Testing::FakeModelData data;
  std::shared_ptr<Model::PetInfo> info;
  std::shared_ptr<Model::PlayerPetItem> item;
  // Declared before view and list, whose initializers take it; members are built in declaration
  // order. The board likewise precedes the list that points to it.
  std::shared_ptr<CallList> log = std::make_shared<CallList>();
  std::shared_ptr<CallList> skillLog = std::make_shared<CallList>();
  DudodBoard board{std::make_shared<Testing::FakeBoardView>()};
  Testing::RecordingCardView view{log};
  Testing::RecordingCardList list{&board, log};
  std::shared_ptr<Testing::ScriptedSkill> skill;
};

// The three refusals differ: no view and no list give ArgumentNullException, while a list that
// returns no board gives ArgumentException.
TEST_F(PetCardTest, InitializeRefusesMissingListOrBoard) {
  EXPECT_THROW(DudodPet(nullptr), Vessa::ArgumentNullException);
  auto pet = std::make_shared<DudodPet>(&view);
  EXPECT_THROW(pet->Initialize(nullptr, Model::PlayerSides::MySide, item), Vessa::ArgumentNullException);
  Testing::RecordingCardList boardless{nullptr, log};
  EXPECT_THROW(pet->Initialize(&boardless, Model::PlayerSides::MySide, item), Vessa::ArgumentException);
}

TEST_F(PetCardTest, BonusUsesFollowRarity) {
  // The value 9 stands outside the listed rarities and must take the default branch, which gives
  // one use.
  const std::pair<Model::RareValue, std::int32_t> cases[] = {
      {Model::RareValue::Normal, 1}, {Model::RareValue::Rare, 2}, {Model::RareValue::Epic, 3},
      {Model::RareValue::Legend, 4}, {static_cast<Model::RareValue>(9), 1}};
  for (const auto& [rare, times] : cases) {
    info->Rare = rare;
    auto pet = std::make_shared<DudodPet>(&view);
    pet->Initialize(&list, Model::PlayerSides::MySide, item);
    EXPECT_EQ(pet->BonusTimes, times) << static_cast<int>(rare);
    EXPECT_EQ(pet->FavorateFood, Model::PetFoodType::Sushi);
  }
}

// Without an item there is neither Info nor Skill, so each query has to answer without
// dereferencing them.
TEST_F(PetCardTest, CardWithoutItemIsHiddenAndNeverReady) {
  auto pet = std::make_shared<DudodPet>(&view);
  pet->Initialize(&list, Model::PlayerSides::MySide, nullptr);
  // ShowPet is absent, yet profession, energy and card back are still sent to the view.
  EXPECT_EQ(*log, (CallList{"HidePet", "SetCardDeckProfession", "UpdateEnergy", "UpdateCardBackMode"}));
  pet->SetState(GamePetState::InBoard);
  EXPECT_EQ(pet->Skill, nullptr);
  EXPECT_EQ(pet->CheckSkill(), SkillStatusCode::SkillNotExsit);
  EXPECT_EQ(pet->CastSkill(), SkillStatusCode::SkillNotExsit);
  EXPECT_FALSE(pet->CanIncreaseEnergy(false));
  EXPECT_FALSE(pet->IsEnergyMax());
  EXPECT_FALSE(pet->PetKey().has_value());
}

// Each row names the missing energy and the stored balls. With 2 missing, 2 balls make the card
// ready but not fully charged, and 1 ball leaves it in InCD. The last row shows that disabling
// wins over full energy and 5 spare balls.
TEST_F(PetCardTest, ReadinessCountsStoredBalls) {
  struct Case {
    const char* Name;
    std::int32_t Rest, Balls;
    bool Disabled;
    bool Max, Fully, UsingBalls;
    SkillStatusCode Check;
  };
  const Case cases[] = {
      {"full", 0, 0, false, true, true, false, SkillStatusCode::Success},
      {"balls cover the rest", 2, 2, false, true, false, true, SkillStatusCode::Success},
      {"balls short by one", 2, 1, false, false, false, false, SkillStatusCode::InCD},
      {"disabled though full", 0, 5, true, false, false, false, SkillStatusCode::SkillDisabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto pet = HandCard(Model::PlayerSides::MySide, 5, c.Rest);
    list.Balls = c.Balls;
    // Written directly rather than through SetSkillDisabled, as only the flag matters to these
    // queries.
    pet->SkillDisabled = c.Disabled;
    EXPECT_EQ(pet->IsEnergyMax(), c.Max);
    EXPECT_EQ(pet->IsEnergyFullyMax(), c.Fully);
    EXPECT_EQ(pet->IsEnergyMaxUsingEnergyBall(), c.UsingBalls);
    EXPECT_EQ(pet->CheckSkill(), c.Check);
    EXPECT_EQ(pet->CanSkillCast(), c.Check == SkillStatusCode::Success);
  }
}

TEST_F(PetCardTest, CastSpendsStoredBallsOnlyWhenItCounts) {
  auto pet = HandCard(Model::PlayerSides::MySide, 5, 2);
  list.Balls = 2;
  // The card itself is ready, since 2 balls cover 2 missing, so the refusal comes from the skill.
  // Nothing may be spent, and the state must stay InBoard.
  skill->DoAnswer = SkillStatusCode::CanNotUse;
  EXPECT_EQ(pet->CastSkill(), SkillStatusCode::CanNotUse);
  EXPECT_EQ(pet->EnergyRest, 2);
  EXPECT_EQ(list.Balls, 2);
  EXPECT_EQ(pet->State, GamePetState::InBoard);

  skill->DoAnswer = SkillStatusCode::Success;
  log->clear();
  EXPECT_EQ(pet->CastSkill(), SkillStatusCode::Success);
  // UpdateState comes first because the skill's started event fires inside its cast, before the
  // card pays the balls.
  EXPECT_EQ(*log, (CallList{"UpdateState", "IncreaseEnergyBall -2", "AttackerUseEnergyBall 2"}));
  EXPECT_EQ(pet->EnergyRest, 5);
  EXPECT_EQ(list.Balls, 0);
  EXPECT_EQ(pet->State, GamePetState::SkillCasting);
  // All 5 are missing again and no ball is left, so energy is the reason given although the skill
  // is still casting.
  EXPECT_EQ(pet->CastSkill(), SkillStatusCode::InCD);
}

TEST_F(PetCardTest, SkillEventsBecomeCardStates) {
  auto pet = HandCard(Model::PlayerSides::DefenderSide, 3, 0);
  CallList events;
  // The state is read inside the listener, which proves that it changed before the event was
  // raised.
  pet->PetSkillStarted.Add([&](DudodPet& p) { events.push_back(p.State == GamePetState::SkillCasting ? "started" : "?"); });
  pet->PetSkillFinished.Add([&](DudodPet& p) { events.push_back(p.State == GamePetState::SkillCasted ? "finished" : "?"); });
  // A leftover flight count that the move to SkillCasting must clear.
  pet->EnergyIncreasing = 2;
  ASSERT_EQ(pet->CastSkill(), SkillStatusCode::Success);
  EXPECT_EQ(pet->EnergyIncreasing, 0);
  EXPECT_TRUE(pet->IsSkillCasting());
  EXPECT_EQ(pet->CheckSkill(), SkillStatusCode::InCD);  // emptied by the cast
  // Refilling the card takes the energy refusal away, so the running cast becomes the reported
  // reason.
  pet->MaximunEnergy();
  EXPECT_EQ(pet->CheckSkill(), SkillStatusCode::SkillCasting);
  EXPECT_EQ(pet->CastSkill(), SkillStatusCode::SkillCasting);
  // Disabling outranks the running cast, because Refusal tests it earlier.
  pet->SkillDisabled = true;
  EXPECT_EQ(pet->CastSkill(), SkillStatusCode::SkillDisabled);
  pet->SkillDisabled = false;
  // Ends the cast by hand; the finished event should move the card to SkillCasted.
  skill->Finish();
  EXPECT_EQ(events, (CallList{"started", "finished"}));
  EXPECT_FALSE(pet->IsSkillCasting());
}

// The skill finishes after its card is destroyed. No view or list call may follow, which holds
// because the subscriptions are disposed with the card and the handlers hold it only weakly.
TEST_F(PetCardTest, SkillOutlivingItsCardReachesNothing) {
  auto pet = HandCard(Model::PlayerSides::MySide, 3, 0);
  ASSERT_EQ(pet->CastSkill(), SkillStatusCode::Success);
  auto kept = skill;
  pet.reset();
  // The cast has already logged a view call, so the log is emptied to show only what Finish
  // causes.
  log->clear();
  kept->Finish();
  EXPECT_TRUE(log->empty());
}

// The ability value is truncated and then compared with MyPetListEnergyBall: 2.7 becomes 2 and a
// store of 2 suffices, while 2.0 with a store of 1 does not. Both 0.9 and 1e20 count as 0, so 5
// stored balls make no difference.
TEST_F(PetCardTest, BlastAbilityIsPaidFromThePlayersStore) {
  struct Case {
    const char* Name;
    float Value;
    std::int32_t MyListBalls;
    bool Blast;
    CallList Calls;
  };
  const Case cases[] = {
      {"value truncated, store covers it", 2.7f, 2, true,
       {"UpdateState", "AniFillEnergyBallToPet 2 focus", "IncreaseEnergyBall -2"}},
      {"store short", 2.0f, 1, false, {"UpdateState"}},
      {"value below one", 0.9f, 5, false, {"UpdateState"}},
      {"value out of range", 1e20f, 5, false, {"UpdateState"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case starts from emptied data, so only its own curve supplies the ability value.
    data.Clear();
    data.Add("pet.a", info);
    auto curve = std::make_shared<Model::ValueLevelUpInfo>();
    curve->LevelUps = {c.Value};
    data.Add("curve.blast", curve);
    auto ability = std::make_shared<Model::AttackAbilityInfo>();
    ability->Ability = Model::AttackAbilities::UseEnergyBallToBlast;
    ability->LevelUps = Vessa::NullableString("curve.blast");
    info->AttackAbilities = {ability};
    // The card is full, so the cast itself needs no balls. Any ball movement in the log therefore
    // comes from the blast.
    auto pet = HandCard(Model::PlayerSides::DefenderSide, 3, 0);
    list.MyListBalls = c.MyListBalls;
    list.Balls = 0;
    ASSERT_EQ(pet->CastSkill(), SkillStatusCode::Success);
    EXPECT_EQ(skill->SkillCastDoBlast, c.Blast);
    EXPECT_EQ(*log, c.Calls);
  }
  info->AttackAbilities.clear();
}

// EnergyRest runs from 0 to EnergyMax, here 5. Missing 3, a count of 5 stops at 0, and a count of
// -9 stops at 5 instead of 12. The script action still gets the raw count, and the statistics rise
// by one per accepted call on the player's side, whatever the amount. A refusal changes nothing
// and logs nothing.
TEST_F(PetCardTest, IncreaseEnergy) {
  struct Case {
    const char* Name;
    Model::PlayerSides Side;
    GamePetState State;
    std::int32_t Bonus, Rest, Count;
    bool Result;
    std::int32_t RestAfter, StatsAfter;
    CallList Calls;
  };
  const Case cases[] = {
      {"more than missing stops at full", Model::PlayerSides::MySide, GamePetState::InBoard, 1, 3, 5, true, 0, 1,
       {"UpdateEnergy", "AttackerAddFoodEnergy 5"}},
      {"a full card still succeeds", Model::PlayerSides::MySide, GamePetState::InBoard, 1, 0, 2, true, 0, 1,
       {"UpdateEnergy", "AttackerAddFoodEnergy 2"}},
      {"defender adds no statistics", Model::PlayerSides::DefenderSide, GamePetState::InBoard, 1, 3, 1, true, 2, 0,
       {"UpdateEnergy", "DefenderAddFoodEnergy 1"}},
      {"library card refuses", Model::PlayerSides::MySide, GamePetState::InLib, 1, 3, 1, false, 3, 0, {}},
      {"no bonus use left refuses", Model::PlayerSides::MySide, GamePetState::InBoard, 0, 3, 1, false, 3, 0, {}},
      {"a negative count never empties past the maximum", Model::PlayerSides::MySide, GamePetState::InBoard, 1, 3,
       -9, true, 5, 1, {"UpdateEnergy", "AttackerAddFoodEnergy -9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The board is shared by all cases, so its counters must be zeroed before each one.
    board.StatsLevel.FoodEnergyAdded = 0;
    board.StatsRound.FoodEnergyAdded = 0;
    auto pet = HandCard(c.Side, 5, c.Rest);
    pet->BonusTimes = c.Bonus;
    // Assigned directly, because SetState would add an UpdateState to the expected calls.
    pet->State = c.State;
    EXPECT_EQ(pet->IncreaseEnergy(c.Count), c.Result);
    EXPECT_EQ(pet->EnergyRest, c.RestAfter);
    EXPECT_EQ(board.StatsLevel.FoodEnergyAdded, c.StatsAfter);
    EXPECT_EQ(board.StatsRound.FoodEnergyAdded, c.StatsAfter);
    EXPECT_EQ(*log, c.Calls);
  }
}

// Energy still in the air when the battle ends lands on a card whose board
// is gone: the card takes it, and the board's statistics are not touched.
TEST_F(PetCardTest, EnergyLandingAfterTheBoardWentLeavesTheBoardAlone) {
  // Held by pointer so that it can be destroyed while the card and its list live on.
  auto gone = std::make_unique<DudodBoard>(std::make_shared<Testing::FakeBoardView>());
  Testing::RecordingCardList ownList{gone.get(), log};
  auto pet = std::make_shared<DudodPet>(&view);
  pet->Initialize(&ownList, Model::PlayerSides::MySide, item);
  pet->EnergyMax = 5;
  pet->EnergyRest = 3;
  pet->SetState(GamePetState::InBoard);
  // The card's raw board pointer now dangles, and only the expired life token keeps IncreaseEnergy
  // from writing through it.
  gone.reset();
  // The call succeeds all the same: 3 missing minus 2 leaves 1.
  EXPECT_TRUE(pet->IncreaseEnergy(2));
  EXPECT_EQ(pet->EnergyRest, 1);
}

// Compares the plain answer with the one that counts flights. Missing 2 with 2 flying gives 0 left
// and refuses, with 1 flying it leaves 1 and accepts. The disabled full card accepts only in the
// plain form, since 0 minus 0 is not above zero.
TEST_F(PetCardTest, CanIncreaseEnergy) {
  struct Case {
    const char* Name;
    GamePetState State;
    std::int32_t Rest, Flights, Bonus;
    bool Disabled;
    bool Plain, WithFlights;
  };
  const Case cases[] = {
      {"missing two, two on their way", GamePetState::InBoard, 2, 2, 1, false, true, false},
      {"missing two, one on its way", GamePetState::InBoard, 2, 1, 1, false, true, true},
      {"full", GamePetState::InBoard, 0, 0, 1, false, false, false},
      {"full but disabled", GamePetState::InBoard, 0, 0, 1, true, true, false},
      {"not in hand", GamePetState::InLib, 2, 0, 1, false, false, false},
      {"no bonus use", GamePetState::InBoard, 2, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto pet = HandCard(Model::PlayerSides::MySide, 5, c.Rest);
    pet->State = c.State;
    // Must follow HandCard, whose SetState resets the flight count.
    pet->EnergyIncreasing = c.Flights;
    pet->BonusTimes = c.Bonus;
    pet->SkillDisabled = c.Disabled;
    EXPECT_EQ(pet->CanIncreaseEnergy(false), c.Plain);
    EXPECT_EQ(pet->CanIncreaseEnergy(true), c.WithFlights);
  }
}

// Values are the missing energy out of 5. SetEnergy(9) gives -4, held at 0, and SetEnergy(-3)
// gives 8, held at 5. Half of 5 rounds down to 2, so a card missing 5 ends at 2, while one missing
// 1 is left alone. The rows with zero bonus uses show that SetEnergy still applies where
// MaximunEnergy and CoolDownEnergy do nothing.
TEST_F(PetCardTest, EnergyOperations) {
  struct Case {
    const char* Name;
    void (*Apply)(DudodPet&);
    std::int32_t Bonus, RestBefore, RestAfter;
  };
  const Case cases[] = {
      {"set above the maximum fills", [](DudodPet& p) { p.SetEnergy(9); }, 1, 4, 0},
      {"set negative empties", [](DudodPet& p) { p.SetEnergy(-3); }, 1, 1, 5},
      {"set applies without bonus uses", [](DudodPet& p) { p.SetEnergy(2); }, 0, 5, 3},
      {"maximum", [](DudodPet& p) { p.MaximunEnergy(); }, 1, 4, 0},
      {"maximum needs a bonus use", [](DudodPet& p) { p.MaximunEnergy(); }, 0, 4, 4},
      {"half of five missing leaves two", [](DudodPet& p) { p.EnsureHalfEnergy(); }, 1, 5, 2},
      {"half keeps a fuller card", [](DudodPet& p) { p.EnsureHalfEnergy(); }, 1, 1, 1},
      {"cool down empties", [](DudodPet& p) { p.CoolDownEnergy(); }, 1, 0, 5},
      {"cool down needs a bonus use", [](DudodPet& p) { p.CoolDownEnergy(); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto pet = HandCard(Model::PlayerSides::MySide, 5, c.RestBefore);
    pet->BonusTimes = c.Bonus;
    c.Apply(*pet);
    EXPECT_EQ(pet->EnergyRest, c.RestAfter);
  }
}

TEST_F(PetCardTest, IndexMovesTheCardAndItsSkillToTheSlot) {
  auto pet = HandCard(Model::PlayerSides::MySide, 5, 5);
  // The order is part of the test: index 3 follows 2, so Skill3 shows that the earlier position
  // was kept, and index 1 then shows that the card can still move.
  const std::pair<std::int32_t, OriginPositionTypes> cases[] = {
      {0, OriginPositionTypes::Skill1}, {2, OriginPositionTypes::Skill3}, {3, OriginPositionTypes::Skill3},
      {1, OriginPositionTypes::Skill2}};
  for (const auto& [index, position] : cases) {
    pet->UpdateIndex(index);
    EXPECT_EQ(pet->Index, index);
    EXPECT_EQ(pet->PositionType, position) << index;
    EXPECT_EQ(skill->PositionType, position) << index;
  }
}

TEST_F(PetCardTest, DisablingAndBonusUsesTellTheView) {
  auto pet = HandCard(Model::PlayerSides::MySide, 5, 5);
  pet->SetSkillDisabled(true);
  // Repeats the same value: the finger tip is hidden again, but no second colour change may appear
  // in the log.
  pet->SetSkillDisabled(true);
  pet->DecreaseBonusTimes();
  // The first call used up the only bonus use, so this one leads to UpdateState alone, and the
  // count stays at 0 rather than going negative.
  pet->DecreaseBonusTimes();
  EXPECT_EQ(*log, (CallList{"SetColorDisabled true", "SetFingerTipsShow false", "SetFingerTipsShow false",
                            "StartFlashEffect", "PlaySound Game_SkillCast_Me", "UpdateState", "UpdateState"}));
  EXPECT_EQ(pet->BonusTimes, 0);
}

TEST_F(PetCardTest, FavouriteFood) {
  auto pet = HandCard(Model::PlayerSides::MySide, 5, 5);
  EXPECT_TRUE(pet->IsFavorateFood(Model::PetFoodType::Sushi));
  EXPECT_FALSE(pet->IsFavorateFood(Model::PetFoodType::Crab));
  // Any on the card's side accepts every food type, including the Crab refused just before.
  pet->FavorateFood = Model::PetFoodType::Any;
  EXPECT_TRUE(pet->IsFavorateFood(Model::PetFoodType::Crab));
}

}  // namespace
}  // namespace Vavovi::Game
