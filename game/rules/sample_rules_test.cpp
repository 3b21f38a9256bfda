// Loads the sample rule document of data/rules and walks every table of it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/rules/rule_tables.h"

namespace Vavovi::Infos {
namespace {

std::string SampleText() {
  std::ifstream in(std::string(DUDOD_RULES_DATA) + "/DudodDirro.xml", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(SampleRulesTest, LoadsStrictlyAndEveryReferenceResolves) {
  const std::string text = SampleText();
  ASSERT_FALSE(text.empty());
  const RuleLoadResult result = LoadRuleTables(text, RuleLoadOptions{true});
  EXPECT_TRUE(result.Problems.empty());

  const auto config = GameConfigInfo::Default();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(GameConfigInfoManager::Global().Count(), 2);
  EXPECT_EQ(config->BuffAttackLevel, BuffAutoAttackLevels::Tower);
  ASSERT_NE(config->RainbowPiece_Object(), nullptr);
  EXPECT_EQ(config->RainbowPiece_Object()->SpecialType, SpecialPieceType::RainBow);
  for (const std::string* dish : {&config->DishHori, &config->DishVert, &config->DishAutoLine, &config->DishAround}) {
    const auto piece = PieceInfoManager::Global().GetInfo(*dish, true);
    EXPECT_EQ(piece->SpecialType, SpecialPieceType::Dish) << *dish;
    EXPECT_NE(piece->DishType, DishTypes::None) << *dish;
  }
  for (std::int32_t i = 1; i < config->FavorateFoods_Count(); ++i) {
    const auto food = config->GetFavorateFoods_Object(i);
    ASSERT_NE(food, nullptr) << i;
    EXPECT_TRUE(food->IsFood);
    EXPECT_EQ(food->FavorateFoodIndex, i);
  }
  for (std::int32_t i = 0; i < config->AllLevels_Count(); ++i) EXPECT_NE(config->GetAllLevels_Object(i), nullptr);
  EXPECT_EQ(config->MainToAllLevel(2), 2);
  EXPECT_EQ(config->GetStoneKey(2), "Stone2");
  EXPECT_EQ(config->PrimaryGarbageKey(), "Garbage1");
  ASSERT_NE(config->FindAbilityLevelUp(AbilityTypes::Step), nullptr);

  for (const auto& group : PieceGroupManager::Global().ToArray()) {
    for (std::int32_t i = 0; i < group->Pieces_Count(); ++i) {
      const auto piece = group->GetPieces_Object(i);
      ASSERT_NE(piece, nullptr) << group->Key;
      EXPECT_EQ(piece->Group.get(), group.get());
      EXPECT_EQ(piece->StackNum, i + 1);
    }
  }

  std::set<std::string_view> kinds;
  for (const auto& level : LevelInfoManager::Global().ToArray()) {
    ASSERT_NE(level->WinCondition, nullptr) << level->Key;
    kinds.insert(level->WinCondition->KindName());
    for (const auto& piece : level->GetPieceInfos(SpawnLibraryType::Default)) EXPECT_NE(piece, nullptr);
    for (const auto& upgrade : level->PieceUpgrades) EXPECT_NE(upgrade->Piece_Object(), nullptr);
    if (const auto* pop = dynamic_cast<const LevelWinCondition_PopPiece*>(level->WinCondition.get())) {
      for (const auto& target : pop->Pieces) EXPECT_NE(target->Piece_Object(), nullptr);
    }
    if (!level->LimitedPiece.empty()) {
      EXPECT_NE(level->LimitedPiece_Object(), nullptr);
    }
  }
  EXPECT_EQ(kinds.size(), 4u);

  const auto series = LevelSeriesInfoManager::Global().ToArray();
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0]->GetLevels_Object(2)->Key, "L3");
  EXPECT_EQ(series[1]->GetLevels_Object(1), nullptr);
}

}  // namespace
}  // namespace Vavovi::Infos
