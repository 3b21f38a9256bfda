// The pet rules read the game, battle and text configurations once the
// readers are installed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/config/client_text_info.h"
#include "model/config/config_test_support_test.h"
#include "model/config/pet_config_rules.h"
#include "model/core/card_records.h"
#include "model/core/shop_records.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Model {
namespace {

class PetConfigRules : public Testing::ConfigTest {
protected:
  void SetUp() override {
    ConfigTest::SetUp();
    InstallPetConfigReaders();
  }
  void TearDown() override { PetConfigReaders::Install({}); }
};

TEST_F(PetConfigRules, CardsReadTheirRaritysTablesPricesAndTexts) {
  auto game = std::make_shared<DudodGameConfig>();
  game->CardLevelUpEpic = "epicTable";
  auto strengthen = std::make_shared<ShopCardStrengthenPrice>();
  strengthen->Rare = RareValue::Epic;
  strengthen->Prices = {10, 20, 30};
  strengthen->CoolDown = 45;
  game->MyCardStrengthen.push_back(strengthen);
  data.Add("game", game);
  auto table = std::make_shared<CardLevelUpInfo>();
  table->ArrayStartIndex = 1;
  table->LevelUps = {std::make_shared<CardLevelUpItem>(), std::make_shared<CardLevelUpItem>()};
  data.Add("epicTable", table);
  auto battle = std::make_shared<BattleConfig>();
  battle->StrengthenEffectRate = 2.0f;
  data.Add("battle", battle);
  auto curve = std::make_shared<ValueLevelUpInfo>();
  curve->LevelUps = {1.0f, 3.0f, 5.0f};
  data.Add("score", curve);
  auto pet = std::make_shared<PetInfo>();
  pet->Enabled = true;
  pet->Rare = RareValue::Epic;
  pet->ScoreRate = "score";
  data.Add("hero", pet);
  auto text = std::make_shared<ClientTextInfo>();
  text->Text = "Hero";
  data.Add("hero", text);

  PlayerPetItem card;
  card.Pet = "hero";
  card.Level = 2;
  card.Strengthen = 1;
  EXPECT_EQ(pet->GetLevelMax(), 2);
  // Level 2 reads index 1 shifted by the start index 1: 5, times 2.
  EXPECT_EQ(card.GetScoreRate(), 10.0f);
  EXPECT_EQ(card.GetStrengthenRing(), 20);
  const Vessa::DateTime now(2026, 6, 1);
  card.UpdateCoolDownTimeStamp(now);
  EXPECT_EQ(card.CDEndTimeStamp, now.AddSeconds(45));
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("hero")), "Hero");
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("villain")), "miss-text:villain");
  EXPECT_EQ(card.GetGuildRequestCardCount(), -1);  // the table does not allow requests
}

TEST_F(PetConfigRules, WithoutConfigurationsTheNeutralAnswersHold) {
  auto curve = std::make_shared<ValueLevelUpInfo>();
  curve->LevelUps = {1.0f, 3.0f};
  data.Add("score", curve);
  auto pet = std::make_shared<PetInfo>();
  pet->Rare = RareValue::Rare;
  pet->ScoreRate = "score";
  EXPECT_EQ(pet->GetScoreRate(1, true), 1.0f);  // no shift, no strengthen effect
  EXPECT_EQ(pet->GetCardLevelUpInfo(), nullptr);
  EXPECT_EQ(PetInfo::GetPetsByRank(500), std::vector<std::string>{});
  EXPECT_TRUE(LoggedWith(Vessa::LogMessageType::Warning, "BattleConfig"));
}

}  // namespace
}  // namespace Vavovi::Model
