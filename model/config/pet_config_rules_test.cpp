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
#include "model/pets/level_conditions.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Model {
namespace {

// Installs the readers before each test and replaces them with an empty set afterwards, because
// the installed table outlives the fixture and would otherwise reach later tests.
class PetConfigRules : public Testing::ConfigTest {
protected:
  void SetUp() override {
    ConfigTest::SetUp();
    InstallPetConfigReaders();
  }
  void TearDown() override { PetConfigReaders::Install({}); }
};

// The records find each other by key: the card names the pet "hero", the pet names the curve
// "score", and the game configuration names "epicTable" for epic cards. A mismatched key or rarity
// would break the chain.
TEST_F(PetConfigRules, CardsReadTheirRaritysTablesPricesAndTexts) {
  auto game = std::make_shared<DudodGameConfig>();
  game->CardLevelUpEpic = "epicTable";
  auto strengthen = std::make_shared<ShopCardStrengthenPrice>();
  strengthen->Rare = RareValue::Epic;
  // The three prices differ so that the expected 20 proves which entry was read: a card at
  // Strengthen 1 takes index 1.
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
  // The pet and its text share the key "hero"; the type asked for decides which record is found.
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
  // The 45 seconds are the CoolDown of the epic entry, counted from the time passed in.
  EXPECT_EQ(card.CDEndTimeStamp, now.AddSeconds(45));
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("hero")), "Hero");
  // Without a text record the name becomes a visible marker with the key, not an empty string.
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("villain")), "miss-text:villain");
  EXPECT_EQ(card.GetGuildRequestCardCount(), -1);  // the table does not allow requests

  // Clearing the rest of the cooldown is priced by the shop.
  ShopConfig shop;
  shop.DiamondCDTimeRate = 20.0f;  // seconds per diamond
  EXPECT_EQ(card.GetClearCDDiamond(shop, now.AddMilliseconds(4500)), 2);  // 40.5 s left: 40 whole, 2 diamonds
  EXPECT_EQ(card.GetClearCDDiamond(shop, now.AddSeconds(4)), 3);          // 41 s: ceil(2.05)
  EXPECT_EQ(card.GetClearCDDiamond(shop, now.AddSeconds(50)), 0);         // over
}

// The readers are installed here too; what is absent is the game and battle records they look for.
TEST_F(PetConfigRules, WithoutConfigurationsTheNeutralAnswersHold) {
  auto curve = std::make_shared<ValueLevelUpInfo>();
  curve->LevelUps = {1.0f, 3.0f};
  data.Add("score", curve);
  auto pet = std::make_shared<PetInfo>();
  pet->Rare = RareValue::Rare;
  pet->ScoreRate = "score";
  // Level 1 reads index 0, the first value. A shift of 1, as in the test above, would have given
  // 3.0.
  EXPECT_EQ(pet->GetScoreRate(1, true), 1.0f);  // no shift, no strengthen effect
  EXPECT_EQ(pet->GetCardLevelUpInfo(), nullptr);
  EXPECT_EQ(PetInfo::GetPetsByRank(500), std::vector<std::string>{});
  // The neutral answers are not silent: the missing battle configuration has to leave a warning in
  // the log.
  EXPECT_TRUE(LoggedWith(Vessa::LogMessageType::Warning, "BattleConfig"));
}

TEST_F(PetConfigRules, ConditionsDescribeThemselvesWithTheTextsOfTheirKind) {
  // Files one text record under the given key. Both strings are nullable, so a case can tell a
  // missing text from an empty one.
  auto text = [this](const char* key, Vessa::NullableString description, Vessa::NullableString brief) {
    auto t = std::make_shared<ClientTextInfo>();
    t->Description = std::move(description);
    t->Brief = std::move(brief);
    data.Add(key, t);
  };
  // Filed under the kinds' registration keys.
  text("6195ced5-1183-400a-9191-f70464b7b347", "Raise {1} to level {2} ({0})", "Grow");
  // This kind gets no brief, which must come out as an empty string below.
  text("e40f9e03-3a37-4e2e-91bc-c74a1d558f21", "Open {0}", std::nullopt);
  text("4b740215-3cf7-40d5-b205-8c8dc0bd6534", "", "Fight");
  auto name = std::make_shared<ClientTextInfo>();
  name->Text = "Hero";
  data.Add("hero", name);
  auto system = std::make_shared<ClientTextInfo>();
  system->Text = "the guild";
  // The key for an enumeration value is the full type name, a dot and the value's name.
  data.Add("Vavovi.Model.GameSystemEnum.Guild", system);

  LvCondition_PetLevelReach reach;
  reach.Pet = "hero";
  reach.Level = 5;
  // {0} is the progress passed in, {1} the pet's name and {2} the level. The text may use them in
  // another order, as it does here.
  EXPECT_EQ(reach.GetTextDescription("3/5"), "Raise Hero to level 5 (3/5)");
  EXPECT_EQ(reach.GetTextBrief(), "Grow");
  LvCondition_SystemOpen open;
  open.System = GameSystemEnum::Guild;
  // For this condition {0} is the system's name, so the progress passed in does not appear.
  EXPECT_EQ(open.GetTextDescription("ignored"), "Open the guild");
  EXPECT_EQ(open.GetTextBrief(), "");
  open.System = GameSystemEnum::ShopCard;  // no text: the value's name
  EXPECT_EQ(open.GetTextDescription(""), "Open ShopCard");
  LvCondition_TimesBattle battles;
  EXPECT_EQ(battles.GetTextDescription("4"), "");  // an empty description is no placeholder
  EXPECT_EQ(battles.GetTextBrief(), "Fight");
  // The readers answer with an empty string when the type has no text, so the caller gets no
  // marker here, unlike for a pet's name.
  LvCondition_PetObtain obtain;  // no text record at all
  EXPECT_EQ(obtain.GetTextDescription("1"), "");
  EXPECT_EQ(obtain.GetTextBrief(), "");
}

}  // namespace
}  // namespace Vavovi::Model
