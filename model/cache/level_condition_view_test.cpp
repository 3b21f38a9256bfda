// The level conditions tested against the player data cache: what each
// number of the cache's view reads of the save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/foundation/errors.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/level_condition_view.h"
#include "model/config/battle_config.h"
#include "model/player/statistics_records.h"

namespace Vavovi::Storage {
namespace {

// Gives each test a default battle configuration with three bands, so the rank level can be
// computed. A test that wants none clears the default itself.
class LevelConditionViewTest : public Testing::CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    battle = std::make_shared<Model::BattleConfig>();
    // The bands start at 0, 1000 and 2000, so a rank of 1500 lands in the band at index 1, which
    // the view reports as level 2.
    for (int rank : {0, 1000, 2000}) {
      auto band = std::make_shared<Model::RankConfig>();
      band->Rank = rank;
      battle->RankConfigs.push_back(band);
    }
    // Runs once the bands are all in the list and before the configuration becomes the default
    // that the view reads.
    battle->CreateCache();
    Model::BattleConfig::SetDefault(battle);
  }
  void TearDown() override {
    // The default is static and would outlive the test, so it is cleared here before the base
    // fixture goes down.
    Model::BattleConfig::SetDefault(nullptr);
    CacheTest::TearDown();
  }

  // Builds a save with two pets and two decks of one card each, so the equipped pet tells which
  // deck was read.
  std::shared_ptr<Model::GameData> SaveWithCards() {
    auto save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 8;
    save->BattleRank = 1500;
    save->OpenedGameSystem = {Model::GameSystemEnum::ShopCard};
    for (auto [key, level] : {std::pair{"Pet_A", 4}, std::pair{"Pet_B", 9}}) {
      AddPet(key);
      auto card = Pet(key);
      card->Level = level;
      save->Pets.push_back(card);
    }
    // The decks are pushed in the order Pet_A, Pet_B, so selecting B must find Pet_B alone.
    save->SelectedAttackCardDeck = Model::CardDeckTypes::B;
    for (const char* equipped : {"Pet_A", "Pet_B"}) {
      auto deck = std::make_shared<Model::PlayerCardDeck>();
      deck->Cards = {equipped};
      save->CardDecks.push_back(deck);
    }
    save->Stats = std::make_shared<Model::PlayerBriefInfo>();
    save->Stats->WinTimes = 11;
    // BattleTimes is left untouched on purpose of the later check that an unset counter reads 0.
    save->Stats->BigHotpotGrabTimes = 3;
    return save;
  }

  std::shared_ptr<Model::BattleConfig> battle;
};

TEST_F(LevelConditionViewTest, ReadsTheSaveTheCacheHolds) {
  GameDataCache cache;
  cache.SetData(SaveWithCards());
  const LevelConditionView view(cache);
  EXPECT_EQ(view.CharacterLevel(), 8);
  EXPECT_EQ(view.BattleRank(), 1500);
  EXPECT_EQ(view.GetRankLevel(), 2) << "1500 is in the second band";
  EXPECT_TRUE(view.IsGameSystemOpened(Model::GameSystemEnum::ShopCard));
  EXPECT_FALSE(view.IsGameSystemOpened(Model::GameSystemEnum::Guild));
  ASSERT_NE(view.GetPetItem("Pet_B"), nullptr);
  EXPECT_EQ(view.GetPetItem("Pet_B")->Level, 9);
  // An empty key and an unknown key both give null instead of an error.
  EXPECT_EQ(view.GetPetItem(""), nullptr);
  EXPECT_EQ(view.GetPetItem("Pet_C"), nullptr);
  EXPECT_EQ(view.Pets().size(), 2u);
  // Deck B, the second one, is selected.
  EXPECT_TRUE(view.IsPetEquiped("Pet_B"));
  EXPECT_FALSE(view.IsPetEquiped("Pet_A"));
  EXPECT_FALSE(view.IsPetEquiped(""));
  EXPECT_EQ(view.Stats().WinTimes, 11);
  EXPECT_EQ(view.Stats().BigHotpotGrabTimes, 3);
  EXPECT_EQ(view.Stats().BattleTimes, 0);

  Model::LvCondition_PetsEquip equip;
  // Pet_B is in the selected deck and Pet_A is not, so the count is 1 of 2 and the condition
  // fails.
  equip.Pets = {"Pet_B", "Pet_A"};
  EXPECT_EQ(equip.GetNumCurrent(view), 1);
  EXPECT_FALSE(equip.TestCondition(view));
  Model::LvCondition_RankLevel rank;
  // The rank level is exactly 2 here, so reaching the asked level is enough to pass.
  rank.Level = 2;
  EXPECT_TRUE(rank.TestCondition(view));
}

TEST_F(LevelConditionViewTest, ASelectedDeckThatIsNotThereHoldsNoCard) {
  GameDataCache cache;
  auto save = SaveWithCards();
  save->SelectedAttackCardDeck = Model::CardDeckTypes::E;
  cache.SetData(save);
  // The repairs keep as many decks as the player configuration allows (3).
  EXPECT_FALSE(LevelConditionView(cache).IsPetEquiped("Pet_A"));
  // Checking both pets shows that the view does not fall back to another deck of the save.
  EXPECT_FALSE(LevelConditionView(cache).IsPetEquiped("Pet_B"));
}

TEST_F(LevelConditionViewTest, WithoutASaveNumbersAreZeroAndTheRankLevelFails) {
  GameDataCache cache;
  const LevelConditionView view(cache);
  EXPECT_EQ(view.CharacterLevel(), 0);
  EXPECT_TRUE(view.Pets().empty());
  EXPECT_FALSE(view.IsGameSystemOpened(Model::GameSystemEnum::GoldCat));
  EXPECT_FALSE(view.IsPetEquiped("Pet_A"));
  EXPECT_EQ(view.Stats().WinTimes, 0);
  Model::LvCondition_PetsMaxLevel max;
  EXPECT_TRUE(max.TestCondition(view)) << "0 of 0";
  try {
    (void)view.GetRankLevel();
    // Reached only if the call returns, so a missing exception cannot pass unnoticed.
    FAIL() << "no save";
  } catch (const Vessa::NullReferenceException& e) {
    // Both failures of the rank level have the same exception type, so the message is what tells
    // them apart.
    EXPECT_STREQ(e.what(), "data is null");
  }
}

TEST_F(LevelConditionViewTest, TheRankLevelNeedsABattleConfiguration) {
  GameDataCache cache;
  cache.SetData(SaveWithCards());
  // The save stays in place, which leaves the missing configuration as the one cause of the error.
  Model::BattleConfig::SetDefault(nullptr);
  try {
    (void)LevelConditionView(cache).GetRankLevel();
    FAIL() << "no battle configuration";
  } catch (const Vessa::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "BattleConfig.Default is null");
  }
}

TEST_F(LevelConditionViewTest, ASaveWithoutStatisticsCountsNothing) {
  GameDataCache cache;
  auto save = SaveWithCards();
  // The save exists but its statistics do not, a different path from having no save at all.
  save->Stats = nullptr;
  cache.SetData(save);
  Model::LvCondition_TimesBattleWin wins;
  wins.Times = 1;
  EXPECT_EQ(wins.GetNumCurrent(LevelConditionView(cache)), 0);
}

}  // namespace
}  // namespace Vavovi::Storage
