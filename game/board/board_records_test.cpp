/*
 * Checks the board's small records, the switch setters, the helper texts and the stat codes
 * against literal expected values. Tests that need pieces or rule tables run on a board fixture,
 * the text tests fill the client texts themselves, and the remaining ones build what they need in
 * place. The text tests and the auto-cast test work on state shared by the whole process, the data
 * storage and the global tree, so they write the values they depend on before they read.
 */
#include "game/board/board_records.h"

#include "framework/data/data_storage.h"
#include "framework/reactive/rez_tree.h"
#include "framework/types/object_type.h"
#include "game/board/board_test_support.h"
#include "game/board/zozad_entries.h"
#include "model/config/client_text_info.h"

namespace Vavovi::Game::Testing {
namespace {

// Adds nothing to BoardTest; it gives the tests that use its board a suite name of their own.
class RecordsTest : public BoardTest {};

// The type is settled once, in the constructor: the piece's own type without an override, the
// override's text otherwise.
TEST_F(RecordsTest, PieceRefTakesThePieceTypeOnlyWithoutOverride) {
  PiecePtr a = board->CreatePiece("Apple");
  PieceRef plain(a, Infos::DishTypes::None, Infos::LayerId::Main, 1, 2, 0, std::nullopt);
  EXPECT_EQ(plain.OverrideTypeId, "Apple");
  EXPECT_EQ(plain.BlastOption, BlastOptions::None);
  PieceRef other(a, Infos::DishTypes::None, Infos::LayerId::Main, 1, 2, 0, std::string("Bean"));
  // Changing the piece after construction must not reach a reference that was given its own type,
  // so the override still reads "Bean".
  a->MakeRainbowPiece();
  EXPECT_EQ(other.OverrideTypeId, "Bean");
  // With neither a piece nor an override there is no type to take, and the constructor throws
  // instead of leaving an empty type behind.
  EXPECT_THROW(PieceRef(nullptr, Infos::DishTypes::None, Infos::LayerId::Main, 0, 0, 0, std::nullopt),
               Vessa::NullReferenceException);
}

// PieceHit is wider than Success: a pop that only lowered the Hp fails and still counts as a hit,
// while a defended area fails without one.
TEST(BoardRecords, PopStateAndRecordItem) {
  EXPECT_FALSE(PopState::GetFailed().PieceHit());
  EXPECT_TRUE(PopState::GetFailed(PopResult::ReduceHp).PieceHit());
  EXPECT_FALSE(PopState::GetFailed(PopResult::ReduceHp).Success);
  EXPECT_FALSE(PopState::GetFailed(PopResult::DefendArea).PieceHit());
  // Success alone is enough for a hit, even with the result None and no piece.
  EXPECT_TRUE(PopState::GetSuccess(PopResult::None, nullptr).PieceHit());
  PieceRecordItem item;
  // The array has one slot per pop intent, so a new intent has to change IntentCount and this
  // number together.
  EXPECT_EQ(item.PopCounts.size(), 11u);
  // The item is default-initialized, so the zeros come from the braces on the PopCounts member;
  // without them the counts would be indeterminate.
  for (auto c : item.PopCounts) EXPECT_EQ(c, 0);
}

// Drives the setters through member pointers, so a new switch needs one more row here and no new
// test code.
TEST(BoardRecords, ConfigSettersStoreTheNegationExceptThree) {
  DudodBoardConfig c;
  using S = void (DudodBoardConfig::*)(bool);
  // Pairs a setter with the field it must write; Negates tells whether the field holds the
  // opposite of the argument.
  struct Row {
    S Setter;
    bool DudodBoardConfig::*Field;
    bool Negates;
  };
  const Row rows[] = {
      {&DudodBoardConfig::SetStickPierceEnabled, &DudodBoardConfig::StickPierceDisabled, true},
      {&DudodBoardConfig::SetStickPopEnabled, &DudodBoardConfig::StickPopDisabled, true},
      {&DudodBoardConfig::SetStickTouchEnabled, &DudodBoardConfig::StickTouchDisabled, true},
      {&DudodBoardConfig::SetCanUseSkill, &DudodBoardConfig::SkillDisabled, true},
      {&DudodBoardConfig::SetMoveEnabled, &DudodBoardConfig::PieceMoveDisabled, true},
      {&DudodBoardConfig::SetPopButtonEnabled, &DudodBoardConfig::PopButtonDisabled, true},
      {&DudodBoardConfig::SetFinishStepEnabled, &DudodBoardConfig::FinishStepDisabled, true},
      {&DudodBoardConfig::SetUndoEnabled, &DudodBoardConfig::UndoDisabled, true},
      {&DudodBoardConfig::SetQteEnabled, &DudodBoardConfig::QteDisabled, true},
      {&DudodBoardConfig::SetCanMakeDish, &DudodBoardConfig::DisableMakeDish, true},
      {&DudodBoardConfig::SetCanMakeMoveArea, &DudodBoardConfig::DisableMakeMoveArea, true},
      {&DudodBoardConfig::SetCanCloseArea, &DudodBoardConfig::DisableCloseArea, true},
      {&DudodBoardConfig::SetCanStickSiblingPop, &DudodBoardConfig::DisableStickSiblingPop, true},
      {&DudodBoardConfig::SetCanFillEnergyBall, &DudodBoardConfig::DisableEnergyBall, true},
      {&DudodBoardConfig::SetCanShowTurnDialog, &DudodBoardConfig::DisableTurnDialog, true},
      {&DudodBoardConfig::SetStepRedTextEnabled, &DudodBoardConfig::StepRedTextDisabled, true},
      {&DudodBoardConfig::SetPreventZeroStep, &DudodBoardConfig::PreventZeroStep, false},
      {&DudodBoardConfig::SetCustomGameLose, &DudodBoardConfig::CustomGameLose, false},
      {&DudodBoardConfig::SetCustomGameWin, &DudodBoardConfig::CustomGameWin, false},
  };
  // Has to run before the setter loop, which works on the same object and leaves the negated
  // switches on.
  for (const Row& r : rows) EXPECT_FALSE(c.*(r.Field)) << "off at construction";
  // This switch has three states, unset, true and false, so it doesn't fit the table of plain
  // flags.
  EXPECT_FALSE(c.AutoCastMySkill.has_value());
  // Both arguments are tried, since a setter that ignored its argument would pass one of them.
  // SetUndoEnabled(true) must leave UndoDisabled false and SetUndoEnabled(false) must leave it
  // true; for PreventZeroStep the two results are swapped.
  for (const Row& r : rows) {
    (c.*(r.Setter))(true);
    EXPECT_EQ(c.*(r.Field), !r.Negates);
    (c.*(r.Setter))(false);
    EXPECT_EQ(c.*(r.Field), r.Negates);
  }
}

TEST(BoardRecords, AutoCastFollowsTheSettingUntilAScriptSetsIt) {
  auto tree = Vessa::Rez::RezTree::Global();
  DudodBoardConfig c;
  // The setting says that skills are cast by hand, so auto-cast is its negation: true here gives
  // false.
  tree->SetData(BoardZozad::ManualSkillCastingPath, true);
  EXPECT_FALSE(c.GetAutoCastMySkill());
  tree->SetData(BoardZozad::ManualSkillCastingPath, false);
  EXPECT_TRUE(c.GetAutoCastMySkill());
  // The setting would answer true at this point, so the false can only come from the script. It
  // shows that a stored false differs from no value.
  c.SetAutoCastMySkill(false);
  EXPECT_FALSE(c.GetAutoCastMySkill());
  // Clearing the script's value hands the answer back to the setting, which is still false from
  // above and so gives true.
  c.UnsetAutoCastMySkill();
  EXPECT_TRUE(c.GetAutoCastMySkill());
}

TEST(BoardRecords, HelpersAndStatCodes) {
  // Taking the opposite twice must lead back to the same side.
  for (auto s : {Model::PlayerSides::MySide, Model::PlayerSides::DefenderSide})
    EXPECT_EQ(DudodHelper::Opposite(DudodHelper::Opposite(s)), s);
  EXPECT_FALSE(DudodHelper::IsSpecificFood(Model::PetFoodType::EnergyBall));
  EXPECT_FALSE(DudodHelper::IsSpecificFood(Model::PetFoodType::Any));
  // A food type without a piece of its own has no key at all, which is nullopt and not an empty
  // string.
  EXPECT_EQ(DudodHelper::GetFoodKey(Model::PetFoodType::Any), std::nullopt);
  EXPECT_EQ(DudodHelper::GetPopSound(Infos::PieceWrapType::Ice), std::string("Game_IcePop"));
  EXPECT_EQ(DudodHelper::GetPopSound(Infos::PieceWrapType::Dark), std::nullopt);
  // A game without a result has an empty code; clearing the level and winning share one code.
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::None), "");
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::LevelClear), "clear");
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::Win), "clear");
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::Lose), "failed");
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::GiveUp), "giveUp");
  EXPECT_EQ(StatCodeHelper::GetCode(Model::RareValue::Legend), "legend");
}

// The texts come from the data's client texts; the data here hold the two
// foods' names, a rarity's and a currency's, and the three dish names, and
// nothing else.
class HelperTextsTest : public ::testing::Test {
protected:
  // Sushi, Any, Epic and Gold get a text, while Crab, Legend and Diamond stay without one so that
  // the tests can check the empty answer.
  void SetUp() override {
    // Records left by an earlier test could give a name to a value that is expected to have none,
    // so the storage is emptied first.
    Vessa::DataStorage::Clear(true);
    Enum(Model::PetFoodType::Sushi, "sushi");
    Enum(Model::PetFoodType::Any, "anything");
    Enum(Model::RareValue::Epic, "epic!");
    Enum(Model::CurrencyTypes::Gold, "gold");
    Text("ClientText.LineDish", "line dish");
    Text("ClientText.CrossDish", "cross dish");
    Text("ClientText.Dish", "dish");
  }
  // Keeps these texts from reaching tests that run later in the same process.
  void TearDown() override { Vessa::DataStorage::Clear(true); }
  // Stores one client text under its full key; a test may also call it midway to change what the
  // helpers find.
  static void Text(const std::string& key, const char* text) {
    auto info = std::make_shared<Model::ClientTextInfo>();
    info->Text = text;
    Vessa::DataStorage::AddDefaultObject<Model::ClientTextInfo>(key, key, info, Vessa::DataConflictMode::Override);
  }
  // Builds the key from the enumeration's type and the number of the value, so the helpers find
  // the text only if they look it up under the same key.
  template <class E>
  static void Enum(E value, const char* text) {
    Text(Model::ClientTextInfo::EnumValueKey(Vessa::TypeOf<E>(), static_cast<std::int64_t>(value)), text);
  }
};

TEST_F(HelperTextsTest, EnumerationTextsAreTheRecordsTextOrEmpty) {
  using Model::PetFoodType;
  // The two names part only at Any: it has a record, so GetFoodName returns "anything", but it is
  // no single food, so the specific name is empty.
  struct Case {
    PetFoodType food;
    const char* name;
    const char* specific;
  };
  const Case cases[] = {
      {PetFoodType::Sushi, "sushi", "sushi"},
      {PetFoodType::Crab, "", ""},  // a food without a record
      {PetFoodType::Any, "anything", ""},
      {PetFoodType::EnergyBall, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.food));
    EXPECT_EQ(DudodHelper::GetFoodName(c.food), c.name);
    EXPECT_EQ(DudodHelper::GetSpecificFoodName(c.food), c.specific);
  }
  EXPECT_EQ(DudodHelper::GetRareText(Model::RareValue::Epic), "epic!");
  // A missing record reads as an empty text and doesn't throw.
  EXPECT_EQ(DudodHelper::GetRareText(Model::RareValue::Legend), "");
  EXPECT_EQ(DudodHelper::GetCurrencyText(Model::CurrencyTypes::Gold), "gold");
  EXPECT_EQ(DudodHelper::GetCurrencyText(Model::CurrencyTypes::Diamond), "");
}

TEST_F(HelperTextsTest, DishNamesAndTheCompoundDishPhrase) {
  using Infos::DishTypes;
  using Model::PetFoodType;
  // Six dish types share three texts: the line, horizontal and vertical ones read alike, and none
  // and around fall back to the plain dish.
  const std::pair<DishTypes, const char*> dishes[] = {
      {DishTypes::None, "dish"},        {DishTypes::Line, "line dish"},   {DishTypes::Horizontal, "line dish"},
      {DishTypes::Vertical, "line dish"}, {DishTypes::Cross, "cross dish"}, {DishTypes::Around, "dish"},
  };
  for (const auto& [type, name] : dishes) EXPECT_EQ(DudodHelper::GetDishName(type), name) << static_cast<int>(type);
  // The flag can only tell a cross from a plain dish, so this overload has no way to name a line
  // dish.
  EXPECT_EQ(DudodHelper::GetDishName(true), "cross dish");
  EXPECT_EQ(DudodHelper::GetDishName(false), "dish");

  // Without the phrase in the data its key is formatted, as the record
  // that stands in for a missing one reads.
  EXPECT_EQ(DudodHelper::GetDishName(PetFoodType::Sushi, DishTypes::Cross), "ClientText.Phrase_CompondDish");
  // Added only now, because the check above needs the phrase to be absent; the rows below need it
  // to be present.
  Text("ClientText.Phrase_CompondDish", "{0} on a {1}");
  struct Case {
    PetFoodType food;
    DishTypes dish;
    bool cross;
    const char* byType;
    const char* byFlag;
  };
  // The dish type and the flag in a row are independent inputs for the two overloads. Sushi with
  // Vertical fills {0} with "sushi" and {1} with "line dish"; Crab fills {0} with nothing, so the
  // leading space stays. Any and EnergyBall skip the phrase and give the dish's name alone.
  const Case cases[] = {
      {PetFoodType::Sushi, DishTypes::Vertical, true, "sushi on a line dish", "sushi on a cross dish"},
      {PetFoodType::Crab, DishTypes::Around, false, " on a dish", " on a dish"},  // a food without a name
      {PetFoodType::Any, DishTypes::Cross, false, "cross dish", "dish"},
      {PetFoodType::EnergyBall, DishTypes::Line, true, "line dish", "cross dish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.food));
    EXPECT_EQ(DudodHelper::GetDishName(c.food, c.dish), c.byType);
    EXPECT_EQ(DudodHelper::GetDishName(c.food, c.cross), c.byFlag);
  }
}

TEST_F(RecordsTest, FoodHelpersReadTheRuleTables) {
  // The piece key comes from the rule tables and need not resemble the name of the enumeration
  // value.
  EXPECT_EQ(DudodHelper::GetFoodKey(Model::PetFoodType::Sushi), std::string("Bean"));
  EXPECT_TRUE(DudodHelper::IsSpecificFood("Apple"));
  EXPECT_FALSE(DudodHelper::IsSpecificFood("Rock1"));
  // An unknown piece key comes back unchanged, so the caller still has something to show.
  EXPECT_EQ(DudodHelper::GetPieceName("Nope"), "Nope");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
