// The progress the client conditions answer for the battle's pieces, buffs
// and step statistics, seen through the views the board implements.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/foundation/function_context.h"
#include "framework/foundation/type.h"
#include "model/quests/client_conditions.h"
#include "model/quests/quest_event_objects.h"
#include "model/quests/quest_test_support_test.h"

namespace Vavovi::Model {
namespace {

// Both bases are needed: RootObject lets the piece be boxed into an event, and IQuestEventPiece is
// the view that the conditions look for. Each answer comes from its own member, so a test can
// switch on one property at a time.
struct FakePiece final : Vessa::RootObject, IQuestEventPiece {
  VESSA_DECLARE_TYPE()
  std::int32_t Food = 0;
  QuestDishType Info = QuestDishType::None;
  QuestDishType Compond = QuestDishType::None;
  bool Tower = false, Rainbow = false, Boss = false, Obstacle = false;

  std::int32_t FavorateFoodIndex() const override { return Food; }
  QuestDishType InfoDishType() const override { return Info; }
  bool IsBattleTower() const override { return Tower; }
  QuestDishType CompondDishType() const override { return Compond; }
  bool IsRainbow() const override { return Rainbow; }
  bool IsBoss() const override { return Boss; }
  // Obstacle is not derived from Boss, so a test that wants a boss as the game sees it has to set
  // both members.
  bool IsBossOrAnyObstacle() const override { return Obstacle; }
};
VESSA_DEFINE_TYPE(FakePiece, "Testing.FakePiece", nullptr)

struct FakeBuff final : Vessa::RootObject, IQuestEventBuff {
  VESSA_DECLARE_TYPE()
  bool Stick = false;
  // Gives the tests an object that is a valid event value but not a piece, which makes it useful
  // for the cases that must be ignored as well.
  bool HasStickPetItem() const override { return Stick; }
};
VESSA_DEFINE_TYPE(FakeBuff, "Testing.FakeBuff", nullptr)

Vessa::FunctionContext With(std::shared_ptr<Vessa::RootObject> value) {
  // The same event name is used for every kind, so these tests check how the value is judged and
  // not which events a kind listens to.
  return Vessa::FunctionContext("Vavovi.Functions.Any", Vessa::Boxed::FromObject(std::move(value)));
}

// Sets the food and the compound dish type only. All other members keep their defaults, so
// Piece(0) is a plain piece with no food and no dish.
std::shared_ptr<FakePiece> Piece(std::int32_t food, QuestDishType compond = QuestDishType::None) {
  auto p = std::make_shared<FakePiece>();
  p->Food = food;
  p->Compond = compond;
  return p;
}

class ConditionProgress : public QuestModel::Testing::QuestTest {};

// Runs each food case through PopFood and CreateDish, since both must judge the food alike.
TEST_F(ConditionProgress, FoodKindsCountFoodsThatFeedPetsOfTheWantedKind) {
  struct Case {
    PetFoodType Food;
    std::int32_t PieceFood;
    std::int32_t Want;
  };
  // Index 0 stands for no food, so even Any wants 0 for it. Sushi has the number 2, so index 3 is
  // a different food.
  const Case cases[] = {
      {PetFoodType::Any, 3, 1},        {PetFoodType::Any, 0, 0},    {PetFoodType::Sushi, 2, 1},
      {PetFoodType::Sushi, 3, 0},      {PetFoodType::EnergyBall, 0, 0}, {PetFoodType::EnergyBall, 1, 0},
  };
  for (const Case& c : cases) {
    ClientCondition_PopFood pop;
    pop.Food = c.Food;
    EXPECT_EQ(pop.CheckCondition(With(Piece(c.PieceFood))), c.Want)
        << static_cast<int>(c.Food) << " " << c.PieceFood;
    ClientCondition_CreateDish dish;
    dish.Food = c.Food;
    // With a Line dish present the food alone decides, so the wanted value is the same as for
    // PopFood.
    EXPECT_EQ(dish.CheckCondition(With(Piece(c.PieceFood, QuestDishType::Line))), c.Want);
    // Without a dish the answer is 0 in every row, also where the food matches and c.Want is 1.
    EXPECT_EQ(dish.CheckCondition(With(Piece(c.PieceFood))), 0) << "no dish made";
  }
  ClientCondition_CreateDish cross;
  cross.Food = PetFoodType::Any;
  cross.CrossDish = true;
  // Food Any and index 2 match in both checks, so the change from 0 to 1 comes from the dish type
  // alone.
  EXPECT_EQ(cross.CheckCondition(With(Piece(2, QuestDishType::Line))), 0);
  EXPECT_EQ(cross.CheckCondition(With(Piece(2, QuestDishType::Cross))), 1);
}

TEST_F(ConditionProgress, BlastDishCountsByTheDishTypeOfThePieceOrItsKind) {
  struct Case {
    bool CrossDish;
    QuestDishType Compond, Info;
    std::int32_t Want;
  };
  // The first three rows set only Compond, the next two only Info, and the last neither. This
  // shows that either source is enough by itself.
  const Case cases[] = {
      {false, QuestDishType::Horizontal, QuestDishType::None, 1}, {true, QuestDishType::Horizontal, QuestDishType::None, 0},
      {true, QuestDishType::Cross, QuestDishType::None, 1},        {false, QuestDishType::None, QuestDishType::Around, 1},
      {true, QuestDishType::None, QuestDishType::Cross, 1},        {false, QuestDishType::None, QuestDishType::None, 0},
  };
  for (const Case& c : cases) {
    auto piece = Piece(0, c.Compond);
    // The Piece helper takes no Info value, so it is set on the object before the event is built.
    piece->Info = c.Info;
    ClientCondition_BlastDish blast;
    blast.CrossDish = c.CrossDish;
    EXPECT_EQ(blast.CheckCondition(With(piece)), c.Want)
        << c.CrossDish << " " << static_cast<int>(c.Compond) << " " << static_cast<int>(c.Info);
  }
}

TEST_F(ConditionProgress, PieceKindsTestTheirFlagAndIgnoreValuesThatAreNoPiece) {
  auto plain = Piece(0);
  auto tower = Piece(0);
  tower->Tower = true;
  auto boss = Piece(0);
  boss->Boss = true;
  // Set along with Boss so that one piece can be counted by both PopBoss and PopObstacle below.
  boss->Obstacle = true;
  auto rainbow = Piece(0);
  rainbow->Rainbow = true;
  const auto buff = std::make_shared<FakeBuff>();
  // Two events with no object to look at: this one has no value, the next holds a boxed number.
  // Both must give 0 and not fail.
  const Vessa::FunctionContext none("Vavovi.Functions.PiecePopNormal");
  const Vessa::FunctionContext number("Vavovi.Functions.PiecePopNormal", Vessa::Boxed(std::int32_t{4}));

  EXPECT_EQ(ClientCondition_PopAnyPiece().CheckCondition(With(plain)), 1);
  EXPECT_EQ(ClientCondition_PopAnyPiece().CheckCondition(With(buff)), 0);
  EXPECT_EQ(ClientCondition_PopAnyPiece().CheckCondition(none), 0);
  EXPECT_EQ(ClientCondition_PopAnyPiece().CheckCondition(number), 0);
  EXPECT_EQ(ClientCondition_PopTower().CheckCondition(With(tower)), 1);
  EXPECT_EQ(ClientCondition_PopTower().CheckCondition(With(plain)), 0);
  EXPECT_EQ(ClientCondition_PopBoss().CheckCondition(With(boss)), 1);
  EXPECT_EQ(ClientCondition_PopObstacle().CheckCondition(With(boss)), 1);
  EXPECT_EQ(ClientCondition_PopObstacle().CheckCondition(With(tower)), 0);
  EXPECT_EQ(ClientCondition_CreateRainbow().CheckCondition(With(rainbow)), 1);
  EXPECT_EQ(ClientCondition_CreateRainbow().CheckCondition(With(plain)), 0);

  EXPECT_EQ(ClientCondition_EquipStick().CheckCondition(With(buff)), 0);
  // The change reaches the check because the event is built again from a pointer to the same buff.
  // Only the flag differs from the check before it, so the flag is what turns 0 into 1.
  buff->Stick = true;
  EXPECT_EQ(ClientCondition_EquipStick().CheckCondition(With(buff)), 1);
  EXPECT_EQ(ClientCondition_EquipStick().CheckCondition(With(plain)), 0);
}

// Stands in for the battle's board. The tests write its public members directly and the conditions
// read them through the interface.
class FakeStepBoard final : public IQuestStepBoard {
public:
  const LevelStats& StatsRound() const override { return Stats; }
  const QuestPopRecord* GetRoundPiecePopRecord(const std::string& key) const override {
    const auto it = Pieces.find(key);
    // Null means that no piece of this type was popped in the step, which is not the same as a
    // record with a count of 0. The pointer leads into the map and stays valid while the entry
    // exists.
    return it == Pieces.end() ? nullptr : &it->second;
  }
  const QuestPopRecord& RoundFoodPopRecord() const override { return Foods; }
  Vessa::NullableString GetFoodKey(PetFoodType food) const override {
    const auto n = static_cast<std::int32_t>(food);
    // Only the numbers 1 to 6 have a piece key here. Sushi, number 2, becomes "food2", the key
    // under which the tests store its record.
    if (n < 1 || n > 6) return std::nullopt;
    return "food" + std::to_string(n);
  }

  LevelStats Stats;
  std::map<std::string, QuestPopRecord> Pieces;
  QuestPopRecord Foods;
};

class StepProgress : public QuestModel::Testing::QuestTest {
protected:
  // Set receives the address of this fixture's own board, which the conditions then find without
  // being handed it.
  void SetUp() override { QuestStepBoard::Set(&board); }
  // Clears the shared pointer before the fixture and its board are destroyed. Otherwise it would
  // be left pointing at a dead object when the next test starts.
  void TearDown() override { QuestStepBoard::Set(nullptr); }
  FakeStepBoard board;
  const Vessa::FunctionContext step{"Vavovi.Functions.LevelNewStep"};
};

// The stats are set once and only the thresholds change, so each pair of checks shows the edge
// between reached and not reached.
TEST_F(StepProgress, CountersAgainstTheirThresholdAtMostOncePerStep) {
  board.Stats.FoodEnergyAdded = 2;
  board.Stats.CrossDishBlast = 1;
  board.Stats.LineDishBlast = 1;
  board.Stats.BoardMatchPopTimes = 9;
  ClientCondition_OneStepAddFoodEnergy energy;
  energy.Count = 2;
  EXPECT_EQ(energy.CheckCondition(step), 1);
  energy.Count = 3;
  EXPECT_EQ(energy.CheckCondition(step), 0);
  ClientCondition_OneStepBlastDish blast;
  blast.Count = 2;
  EXPECT_EQ(blast.CheckCondition(step), 1) << "line dishes count without CrossDish";
  blast.CrossDish = true;
  // The threshold is still 2, but with CrossDish on only 1 of the 2 blasted dishes is left to
  // count.
  EXPECT_EQ(blast.CheckCondition(step), 0);
  ClientCondition_OneStepBoardMatch match;
  match.Times = 3;
  EXPECT_EQ(match.CheckCondition(step), 1) << "9 matches of 3 still add 1";
  ClientCondition_OneStepDefeatPets pets;
  EXPECT_EQ(pets.CheckCondition(step), 1) << "a threshold of 0 is reached at every step";
  pets.Count = 1;
  EXPECT_EQ(pets.CheckCondition(step), 0);

  // The largest 32-bit value plus 2 would wrap to a negative number in 32 bits and fall short of
  // 5. The expected 1 therefore needs a wider or capped sum.
  board.Stats.CrossDishMade = 2147483647;
  board.Stats.LineDishMade = 2;
  ClientCondition_OneStepCreateDish dish;
  dish.Count = 5;
  EXPECT_EQ(dish.CheckCondition(step), 1) << "the sum does not wrap";

  QuestStepBoard::Set(nullptr);
  EXPECT_EQ(pets.CheckCondition(step), 0) << "no board outside a battle";
  // This is the telling check of the two. Its Count is 0, which a board would meet at every step,
  // so the 0 can only come from the missing board. The check before it has Count 1, which was not
  // reached with a board either.
  EXPECT_EQ(ClientCondition_OneStepDefeatPets().CheckCondition(step), 0);
}

TEST_F(StepProgress, PopKindsReadTheirPieceTypesRecordByIntent) {
  QuestPopRecord sushi;
  // The total is larger than the two intent counts below, 2 + 1 = 3. A case that needs 5 under Any
  // can therefore pass only by reading the total and not by adding up the intents.
  sushi.TotalPopCount = 5;
  // The index is the number of the intent, so this entry is what PopIntent::Skill reads.
  sushi.PopCounts[10] = 2;  // Skill
  sushi.PopCounts[2] = 1;   // Attack
  board.Pieces["food2"] = sushi;
  board.Pieces["rock"] = sushi;
  // The record for all foods differs from the Sushi one, so the Any row with Count 1 shows that
  // this record was used.
  board.Foods.TotalPopCount = 1;

  struct Case {
    PetFoodType Food;
    PopIntent Intent;
    std::int32_t Count, Want;
  };
  // Sausage has no record on the board, so it gives 0 even though its Count of 0 would be met by
  // any number.
  const Case cases[] = {
      {PetFoodType::Sushi, PopIntent::Any, 5, 1},    {PetFoodType::Sushi, PopIntent::Normal, 6, 0},
      {PetFoodType::Sushi, PopIntent::Skill, 2, 1},  {PetFoodType::Sushi, PopIntent::Skill, 3, 0},
      {PetFoodType::Sausage, PopIntent::Any, 0, 0},  {PetFoodType::Any, PopIntent::Any, 1, 1},
      {PetFoodType::EnergyBall, PopIntent::Any, 2, 0},
  };
  for (const Case& c : cases) {
    ClientCondition_OneStepPopFood food;
    food.Food = c.Food;
    food.Intent = c.Intent;
    food.Count = c.Count;
    EXPECT_EQ(food.CheckCondition(step), c.Want)
        << static_cast<int>(c.Food) << " " << static_cast<int>(c.Intent) << " " << c.Count;
  }
  ClientCondition_OneStepPopPiece piece;
  piece.PieceKey = "rock";
  piece.Intent = PopIntent::Attack;
  piece.Count = 1;
  EXPECT_EQ(piece.CheckCondition(step), 1) << "attacks are counted per type";
  piece.PieceKey = "sand";
  piece.Count = 0;
  EXPECT_EQ(piece.CheckCondition(step), 0) << "a type not popped in the step adds nothing, even at 0";
}

// An intent comes from data as any number: one outside the per-intent table
// counts no pops and reads nothing beyond it.
TEST_F(StepProgress, AnIntentOutsideTheTableCountsNoPops) {
  // Every table entry is 7 and the total is 9, both above the Count of 1. An intent outside the
  // table would thus wrongly give 1 if it were clamped to an entry or fell back to the total.
  QuestPopRecord rock;
  rock.TotalPopCount = 9;
  rock.PopCounts.fill(7);
  board.Pieces["rock"] = rock;
  // Taken from the table itself, so the edge cases move along if the table grows.
  const std::int32_t last = static_cast<std::int32_t>(rock.PopCounts.size()) - 1;
  // The pairs cover the last valid index, the first one past it, a negative number and one far
  // outside. The final pair, 2, is an ordinary intent that shows the record is still counted.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{last, 1}, {last + 1, 0}, {-1, 0}, {1000, 0}, {2, 1}};
  for (const auto& [intent, want] : cases) {
    ClientCondition_OneStepPopPiece piece;
    piece.PieceKey = "rock";
    // The cast can produce values that have no named intent, just as loading a number from data
    // can.
    piece.Intent = static_cast<PopIntent>(intent);
    piece.Count = 1;
    EXPECT_EQ(piece.CheckCondition(step), want) << intent;
  }
}

}  // namespace
}  // namespace Vavovi::Model
