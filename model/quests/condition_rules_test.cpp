// The quest conditions' event names, the progress of the kinds whose events
// carry all they need, and the descriptions built from text records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/function_context.h"
#include "framework/types/object_type.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/quests/client_conditions.h"
#include "model/quests/quest_records.h"
#include "model/quests/quest_test_support_test.h"
#include "model/quests/server_conditions.h"
#include "model/quests/site_records.h"

namespace Vavovi::Model {
namespace {

// Puts the client's event prefix in front of bare names: "PiecePopBomb" becomes
// "Vavovi.Functions.PiecePopBomb", the form GuiEvent builds. The order of the names is kept, and
// it counts, because the tests compare whole vectors.
std::vector<std::string> Events(std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* n : names) out.push_back(std::string("Vavovi.Functions.") + n);
  return out;
}

// Fixture for the condition tests. A test stores text records in data, sets the fields of a
// condition and then asks it for event names, progress or text.
class ConditionRules : public QuestModel::Testing::QuestTest {
protected:
  // A text record stored under the key of T's registration.
  template <class T>
  void SetKindText(const char* text) {
    // The key is dereferenced without a check, so T has to be a kind whose registration carries a
    // key.
    AddText(*Vessa::ObjectType::GetTypeInfo(&T::StaticType())->Key(), text);
  }
  // Stores the record under the key exactly as given, so callers spell out prefixes such as
  // "ClientText.". A null text or description leaves that field absent rather than empty.
  void AddText(const std::string& key, const char* text, const char* description = nullptr) {
    auto record = std::make_shared<ClientTextInfo>();
    if (text) record->Text = text;
    if (description) record->Description = description;
    data.Add(key, record);
  }

  // gtest builds a new fixture for each test, so records added here by one test do not carry over
  // to the next through this member.
  Testing::FakeModelData data;
};

// Checks that the food and boss kinds give the same names for the same intent, so a change to the
// mapping has to reach both.
TEST_F(ConditionRules, PopKindsListenToTheNamesOfTheirIntent) {
  const auto all = Events({"PiecePopNormal", "PiecePopSibling", "PiecePopMatch", "PiecePopBlast", "PiecePopStickTouch",
                           "PiecePopSkill", "PiecePopBomb"});
  struct Case {
    // A plain number, cast to PopIntent in the loop, so that the table can also hold values such
    // as -1.
    std::int32_t Intent;
    std::vector<std::string> Want;
  };
  // There are three outcomes: the full list for 0, 1, 11 and -1; one name for 3, 5, 6, 7, 8 and
  // 10; and nothing for 2, 4 and 9. An empty list leaves the listeners no name to register the
  // condition under.
  const std::vector<Case> cases = {
      {0, all},
      {1, all},
      {2, {}},
      {3, Events({"PiecePopSibling"})},
      {4, {}},
      {5, Events({"PiecePopMatch"})},
      {6, Events({"PiecePopBlast"})},
      {7, Events({"PiecePopStickTouch"})},
      {8, Events({"PiecePopBomb"})},
      {9, {}},
      {10, Events({"PiecePopSkill"})},
      {11, all},
      {-1, all},
  };
  for (const Case& c : cases) {
    ClientCondition_PopFood food;
    food.Intent = static_cast<PopIntent>(c.Intent);
    // The intent is streamed into the failure message, since the loop goes on after a failed
    // EXPECT and the vectors alone would not tell which row broke.
    EXPECT_EQ(food.EventKeys(), c.Want) << c.Intent;
    ClientCondition_PopBoss boss;
    boss.Intent = food.Intent;
    EXPECT_EQ(boss.EventKeys(), c.Want) << c.Intent;
  }
}

// Any and Normal both expect the full list in the order Stick, Board, Skill, which is the order of
// the default branch in MakeEventKeys. The dish and rainbow lists differ only in the prefix.
TEST_F(ConditionRules, MakeKindsListenStickBoardSkillUnlessTheirIntentNamesOne) {
  struct Case {
    MakeIntent Intent;
    std::vector<std::string> Dish, Rainbow;
  };
  const std::vector<Case> cases = {
      {MakeIntent::Any, Events({"DishMadeInStick", "DishMadeInBoard", "DishMadeInSkill"}),
       Events({"RainbowMadeInStick", "RainbowMadeInBoard", "RainbowMadeInSkill"})},
      {MakeIntent::Normal, Events({"DishMadeInStick", "DishMadeInBoard", "DishMadeInSkill"}),
       Events({"RainbowMadeInStick", "RainbowMadeInBoard", "RainbowMadeInSkill"})},
      {MakeIntent::MatchInStick, Events({"DishMadeInStick"}), Events({"RainbowMadeInStick"})},
      {MakeIntent::MatchInBoard, Events({"DishMadeInBoard"}), Events({"RainbowMadeInBoard"})},
      {MakeIntent::Skill, Events({"DishMadeInSkill"}), Events({"RainbowMadeInSkill"})},
  };
  for (const Case& c : cases) {
    ClientCondition_CreateDish dish;
    dish.Intent = c.Intent;
    ClientCondition_CreateRainbow rainbow;
    rainbow.Intent = c.Intent;
    EXPECT_EQ(dish.EventKeys(), c.Dish) << static_cast<int>(c.Intent);
    EXPECT_EQ(rainbow.EventKeys(), c.Rainbow) << static_cast<int>(c.Intent);
  }
  // These kinds are checked as constructed, with no field set: each gives a single event name.
  EXPECT_EQ(ClientCondition_OneStepPopPiece().EventKeys(), Events({"LevelNewStep"}));
  EXPECT_EQ(ClientCondition_AddFoodEnergy().EventKeys(), Events({"AttackerAddFoodEnergy"}));
  EXPECT_EQ(ClientCondition_DefeatPet().EventKeys(), Events({"DefenderPetDefeated"}));
}

// The same energy event is handed to three kinds. DefeatPet still answers 1, which shows that it
// looks at neither the event's name nor its value: registration under EventKeys is what selects
// its events.
TEST_F(ConditionRules, EnergyKindsAddTheAmountAndDefeatAddsOneForAnyEvent) {
  struct Case {
    Vessa::Boxed Value;
    std::int32_t Want;
  };
  // The rows follow the rule of EnergyAmount: 3 counts as 3, while 0, -2 and an empty box count as
  // 0. The explicit std::int32_t matters, because an amount boxed as another type would also count
  // as 0.
  const std::vector<Case> cases = {{Vessa::Boxed(std::int32_t{3}), 3}, {Vessa::Boxed(std::int32_t{0}), 0},
                                   {Vessa::Boxed(std::int32_t{-2}), 0}, {Vessa::Boxed(), 0}};
  for (const Case& c : cases) {
    const Vessa::FunctionContext context("Vavovi.Functions.AttackerAddFoodEnergy", c.Value);
    EXPECT_EQ(ClientCondition_AddFoodEnergy().CheckCondition(context), c.Want);
    EXPECT_EQ(ClientCondition_UseEnergyBall().CheckCondition(context), c.Want);
    EXPECT_EQ(ClientCondition_DefeatPet().CheckCondition(context), 1);
  }
}

// Expects from a concrete server kind the same answers that ServerQuestCondition gives by default.
// Those defaults ignore the cache, which is why a null one will do here.
TEST_F(ConditionRules, ServerKindsCompleteNothingOnTheDevice) {
  ServerCondition_Level level;
  const Vessa::FunctionContext context("x");
  EXPECT_FALSE(level.CheckIsComplated(nullptr));
  EXPECT_EQ(level.CheckCondition(nullptr, context), 0);
  EXPECT_FALSE(level.ActualValueMode());
  EXPECT_TRUE(level.EventKeys().empty());
}

// Each template is shaped so that its output shows which argument landed in which place and
// whether it was passed as a number or as text.
TEST_F(ConditionRules, TextsFormatTheirArgumentsInTheirOrder) {
  struct Case {
    const char* What;
    // A deferred call. The lambdas capture the conditions by reference, so they have to run while
    // those locals are alive, as the loop at the end does.
    std::function<std::string()> Text;
    const char* Want;
  };
  SetKindText<ServerCondition_ResourceIslandBattleClaimRound>("{0}/{1}");
  SetKindText<ServerCondition_BlackIronActivityWithFloor>("{0}/{1}");
  SetKindText<ServerCondition_NumRareCardReachLevel>("{0}");
  // Two kinds get the same template. The one that formats it turns the outer doubled braces into
  // single ones and gives "{4}" for 4; the one that returns its Text as stored gives all the
  // braces back.
  SetKindText<ServerCondition_ResourceIslandBattle>("{{{0}}}");
  SetKindText<ServerCondition_CardLevelUp>("{{{0}}}");
  SetKindText<ServerCondition_WinWithProfession>("{0};{1};{2}");
  SetKindText<ServerCondition_WinWithRareCard>("{0};{1};[{2}];{3}");
  SetKindText<ServerCondition_WinWithDishMade>("{2}");
  // D3 pads numbers only, so it reveals the argument's type: 7 passed as a number gives "007", 7
  // passed as text stays "7".
  SetKindText<ClientCondition_OneStepBoardMatch>("{0:D3}");
  SetKindText<ClientCondition_OneStepDefeatPets>("{0:D3}");
  SetKindText<ClientCondition_PopAnyPiece>("<{0}>");
  SetKindText<ClientCondition_OneStepCreateRainbow>("{0}+{1}");
  SetKindText<ClientCondition_DefeatPet>("{0} stays");
  AddText("ClientText.CrossDish", "cross dish");
  AddText("ClientText.Phrase_NumRainbow", "{0} rainbows");
  // The record of an enumeration value is found under the enumeration's full name followed by the
  // value's name.
  AddText("Vavovi.QuestModel.GameModeConditions.Level", "in levels");

  ServerCondition_ResourceIslandBattleClaimRound round;
  // Differs from the 3 later passed as valueMax, so that swapped arguments would show: "3/2" here,
  // "2/3" for the floor.
  round.Round = 2;
  ServerCondition_BlackIronActivityWithFloor floor;
  floor.Floor = 2;
  ServerCondition_NumRareCardReachLevel reach;
  reach.CardLevel = 5;
  reach.Rare = RareValue::Legend;
  ServerCondition_WinWithProfession profession;
  // No record is added for AnyBattle or Warrior, and this kind then shows the values' names. The
  // rare card kind below leaves an empty place for Epic instead, so the two fallbacks must not be
  // merged.
  profession.GameMode = QuestModel::GameModeConditions::AnyBattle;
  profession.Profession = CardProfession::Warrior;
  ServerCondition_WinWithRareCard rare;
  rare.GameMode = QuestModel::GameModeConditions::Level;
  rare.CardCount = 4;
  rare.Rare = RareValue::Epic;
  ServerCondition_WinWithDishMade dish;
  dish.CrossDish = true;
  ClientCondition_OneStepBoardMatch match;
  match.Times = 7;
  ClientCondition_OneStepDefeatPets pets;
  pets.Count = 7;
  ClientCondition_PopAnyPiece blast;
  blast.Intent = PopIntent::Blast;
  ClientCondition_OneStepCreateRainbow rainbows;
  // Unlike the 5 passed as valueMax: the expected text "5 rainbows+5" shows that Count does not
  // enter the description.
  rainbows.Count = 2;

  const std::vector<Case> cases = {
      {"valueMax first, then the round", [&] { return round.GetText(3); }, "3/2"},
      {"the floor first, then valueMax", [&] { return floor.GetText(3); }, "2/3"},
      {"only the card level", [&] { return reach.GetText(9); }, "5"},
      {"doubled braces made single", [] { return ServerCondition_ResourceIslandBattle().GetText(4); }, "{4}"},
      {"an unchanged kind keeps its text", [] { return ServerCondition_CardLevelUp().GetText(4); }, "{{{0}}}"},
      {"texts of values without records are their names",
       [&] { return profession.GetText(6); }, "AnyBattle;Warrior;6"},
      {"a rarity without a record is empty", [&] { return rare.GetText(2); }, "in levels;4;[];2"},
      {"the cross dish word", [&] { return dish.GetText(1); }, "cross dish"},
      {"times passed as text", [&] { return match.GetText(1); }, "7"},
      {"a count passed as a number", [&] { return pets.GetText(1); }, "007"},
      {"an intent without a record", [&] { return blast.GetText(1); }, "<miss-desc:Blast>"},
      {"the rainbow phrase counts valueMax", [&] { return rainbows.GetText(5); }, "5 rainbows+5"},
      {"an unformatted client kind", [] { return ClientCondition_DefeatPet().GetText(1); }, "{0} stays"},
      {"no text record", [] { return ServerCondition_WinChallenge().GetText(1); }, ""},
      {"no text record, client kind", [] { return ClientCondition_PopFood().GetText(1); }, ""},
  };
  // The left side is a std::string, so the comparison with the literal is by content and not by
  // pointer.
  for (const Case& c : cases) EXPECT_EQ(c.Text(), c.Want) << c.What;
}

// Walks one condition through its missing-data stages before the records are added; the order of
// the steps is what gives each expectation its meaning.
TEST_F(ConditionRules, ClaimedQuestAndSiteTextsFollowTheirRecords) {
  SetKindText<ServerCondition_QuestClaimed>("claim {0}");
  SetKindText<ServerCondition_FinishSiteDailyOfferQuest>("{0}:{1}");
  ServerCondition_QuestClaimed claimed;
  // The template "claim {0}" is already stored, so an empty result means that the whole text is
  // dropped, not just its argument.
  EXPECT_EQ(claimed.GetText(1), "") << "no quest named";
  claimed.Quest = "q";
  EXPECT_EQ(claimed.GetText(1), "") << "the quest record is missing";
  auto quest = std::make_shared<QuestModel::QuestInfo>();
  quest->Text = "T.q";
  quest->QuestStep = 2;
  data.Add("q", quest);
  AddText("T.q", "Crab hunt");
  // The same condition object now finds the quest, so the lookup happens on each GetText call. The
  // argument is the text stored under the quest's Text key, with QuestStep in parentheses.
  EXPECT_EQ(claimed.GetText(1), "claim Crab hunt(2)");

  ServerCondition_FinishSiteDailyOfferQuest site;
  // With no site set, SiteName gives "miss-text:" and nothing after it; the template then adds
  // ":3", hence the two colons in a row.
  EXPECT_EQ(site.GetText(3), "miss-text::3");
  site.Site = "nowhere";
  EXPECT_EQ(site.GetText(3), "miss-text:nowhere:3");
}

}  // namespace
}  // namespace Vavovi::Model
