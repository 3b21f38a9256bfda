// Loads the sample rule document of data/rules and walks every table of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
  EXPECT_EQ(config->GetStoneKey(2), "Piece_Stone2");
  EXPECT_EQ(config->PrimaryGarbageKey(), "Piece_Garbage1");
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

  // The attack-area marker lies on the Area layer and is no defend-area
  // marker, which opening and removing attack areas would leave in place.
  const auto attackArea = config->AttackAreaPiece_Object();
  ASSERT_NE(attackArea, nullptr);
  EXPECT_EQ(attackArea->Layer, LayerId::Area);
  EXPECT_NE(attackArea->SpecialType, SpecialPieceType::DefendArea);

  const auto series = LevelSeriesInfoManager::Global().ToArray();
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0]->GetLevels_Object(2)->Key, "L3");
  EXPECT_EQ(series[1]->GetLevels_Object(1), nullptr);
}

// The board's map code: 8 x 8 comma-separated tokens, each "E", "Void",
// "Num1" to "Num8" (an entry of the level's default library) or a text T
// naming the piece "Piece_" + T. A code of any other count is ignored whole.
std::vector<std::string> Tokens(const std::string& code) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t comma; (comma = code.find(',', start)) != std::string::npos; start = comma + 1) {
    out.push_back(code.substr(start, comma - start));
  }
  out.push_back(code.substr(start));
  return out;
}

TEST(SampleRulesTest, EveryLevelLaysOutItsMainLayer) {
  constexpr std::size_t kSizeU = 8, kSizeV = 8;
  LoadRuleTables(SampleText(), RuleLoadOptions{true});
  const auto levels = LevelInfoManager::Global().ToArray();
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) {
    SCOPED_TRACE(level->Key);
    const std::vector<std::string> tokens = Tokens(level->LayerMain);
    ASSERT_EQ(tokens.size(), kSizeU * kSizeV);
    std::set<std::string> laid;  // piece keys the code places
    for (const std::string& token : tokens) {
      if (token == "E" || token == "Void") continue;
      if (token.size() == 4 && token.rfind("Num", 0) == 0 && token[3] >= '1' && token[3] <= '8') {
        const auto piece = level->GetPieceInfo(SpawnLibraryType::Default, token[3] - '1');
        ASSERT_NE(piece, nullptr) << token;
        laid.insert(piece->Key);
        continue;
      }
      const auto piece = PieceInfoManager::Global().GetInfo("Piece_" + token, false);
      ASSERT_NE(piece, nullptr) << token;
      EXPECT_EQ(piece->Layer, LayerId::Main) << token;
      laid.insert(piece->Key);
    }
    // What the goal asks to pop can appear: laid by the code or drawn from
    // the default library.
    for (const auto& piece : level->GetPieceInfos(SpawnLibraryType::Default)) laid.insert(piece->Key);
    if (const auto* pop = dynamic_cast<const LevelWinCondition_PopPiece*>(level->WinCondition.get())) {
      for (const auto& target : pop->Pieces) EXPECT_EQ(laid.count(target->Piece), 1u) << target->Piece;
    }
    if (const auto* boss = dynamic_cast<const LevelWinCondition_DefeatBoss*>(level->WinCondition.get())) {
      for (const auto& key : boss->Pieces) EXPECT_EQ(laid.count(key), 1u) << key;
    }
    // Without the random top-up the code fills every cell.
    if (!level->FillRandomFood) {
      EXPECT_EQ(std::count(tokens.begin(), tokens.end(), "E"), 0);
    }
  }
}

}  // namespace
}  // namespace Vavovi::Infos
