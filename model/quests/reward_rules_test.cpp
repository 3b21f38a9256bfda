// Quest completions (their order and delays), and the chest qualities and
// shown values of the reward items and strategies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/core/fake_model_data_test.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/pet_info.h"
#include "model/quests/quest_completions.h"
#include "model/quests/quest_records.h"
#include "model/quests/quest_test_support_test.h"
#include "model/quests/reward_strategies.h"

namespace Vavovi::Model {
namespace {

// Records what the completions ask of the client, in order.
class RecordingEffects final : public IQuestCompletionEffects {
public:
  // Logged without a delay, so an entry shows only where the window call falls among the others.
  void ShowCharacterAbilityWindow() override { Calls.push_back("window"); }
  // The enum is logged as its number, and std::to_string prints the delay with six decimals: 1.0f
  // becomes "1.000000" in the expected lists.
  void PlayCharacterAbilityUnlock(CharacterAbilities ability, float delay) override {
    Calls.push_back("ability " + std::to_string(static_cast<int>(ability)) + " " + std::to_string(delay));
  }
  void PlayProfessionUnlock(CardProfession profession, float delay) override {
    Calls.push_back("profession " + std::to_string(static_cast<int>(profession)) + " " + std::to_string(delay));
  }
  // A null site is spelled out as "null", which keeps it apart from an empty one, where only a
  // trailing space would follow the number.
  void AnimateUnlockedQuests(QuestModel::QuestTypes type, const Vessa::NullableString& site) override {
    Calls.push_back("quests " + std::to_string(static_cast<int>(type)) + (site ? " " + *site : " null"));
  }
  std::vector<std::string> Calls;
};

// Installs a recorder for the length of one test. The test framework builds a new fixture object
// for each test, so the log starts empty every time.
class Completions : public QuestModel::Testing::QuestTest {
protected:
  void SetUp() override { QuestCompletionEffects::Set(&effects); }
  // The recorder is a member and dies with the fixture; without this reset its address would stay
  // installed and dangle.
  void TearDown() override { QuestCompletionEffects::Set(nullptr); }
  RecordingEffects effects;
};

// Expects the effects in list order, with each delay taken from the entry's index in the list and
// not from the number of effects already played.
TEST_F(Completions, RunInListOrderWithTheDelayOfTheirPosition) {
  QuestModel::QuestInfo quest;
  auto unlock = std::make_shared<QuestCompletion_UnlockQuestByTypes>();
  unlock->QuestType = QuestModel::QuestTypes::SideQuest;
  auto ability = std::make_shared<QuestCompletion_CharacterAbility>();
  ability->Ability = CharacterAbilities::StickTouch;
  auto profession = std::make_shared<QuestCompletion_UnlockProfession>();
  profession->Profession = CardProfession::Spell;
  // The null at index 2 is skipped but still takes up a position, so the profession at index 3
  // waits (3 + 1) x 0.5 = 2 seconds, not 1.5. The last entry leaves nothing in the log.
  quest.Completions = {unlock, ability, nullptr, profession, std::make_shared<QuestCompletion_InitMistBusinessman>()};
  QuestCompletionEffects::RunCompletions(quest, nullptr);
  // The ability and the profession each open the window before their own unlock effect, hence two
  // "window" entries.
  EXPECT_EQ(effects.Calls, (std::vector<std::string>{"quests 2 null", "window", "ability 5 1.000000", "window",
                                                      "profession 4 2.000000"}));
}

TEST_F(Completions, DelayGrowsByHalfASecond) {
  // The delay is (index + 1) x 0.5. Halves are exact in binary floating point, so comparing with
  // plain equality is sound here.
  EXPECT_EQ(QuestCompletionEffects::UnlockEffectDelay(0), 0.5f);
  EXPECT_EQ(QuestCompletionEffects::UnlockEffectDelay(1), 1.0f);
  EXPECT_EQ(QuestCompletionEffects::UnlockEffectDelay(2), 1.5f);
  // Calls the completion directly at index 0, without a quest around it; the unset ability is
  // logged as number 0.
  QuestCompletion_CharacterAbility single;
  single.DoCompletion(nullptr, 0);
  EXPECT_EQ(effects.Calls, (std::vector<std::string>{"window", "ability 0 0.500000"}));
}

TEST_F(Completions, PlayNothingWithoutInstalledEffects) {
  // Undoes what SetUp installed. The completions must then run through without an effects object
  // to call, and the recorder, still alive, proves that nothing reached it.
  QuestCompletionEffects::Set(nullptr);
  QuestModel::QuestInfo quest;
  quest.Completions = {std::make_shared<QuestCompletion_CharacterAbility>(),
                       std::make_shared<QuestCompletion_UnlockQuestByTypes>()};
  QuestCompletionEffects::RunCompletions(quest, nullptr);
  EXPECT_TRUE(effects.Calls.empty());
}

// Holds the fake model data in which the reward items look up the records they name by key.
class RewardRules : public QuestModel::Testing::QuestTest {
protected:
  Testing::FakeModelData data;
};

// Runs the same rarity through the four item kinds that depend on one. Three of them reach it
// through a record found by key, while the rare card item carries it itself.
TEST_F(RewardRules, ChestQualityFollowsTheRarityOfWhatTheItemNames) {
  struct Case {
    std::int32_t Rare;
    ChestQuality Want;
  };
  // The values 4 and -1 lie just outside both ends of the valid range 0 to 3 and must fall back to
  // Quality1.
  const Case cases[] = {{0, ChestQuality::Quality2}, {1, ChestQuality::Quality3}, {2, ChestQuality::Quality4},
                        {3, ChestQuality::Quality5}, {4, ChestQuality::Quality1}, {-1, ChestQuality::Quality1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rare);
    // The three keys are used again in each round, so the records of the round before are dropped
    // first.
    data.Clear();
    auto pet = std::make_shared<PetInfo>();
    pet->Rare = static_cast<RareValue>(c.Rare);
    auto hotpot = std::make_shared<HotpotInfo>();
    hotpot->Rare = pet->Rare;
    auto item = std::make_shared<InventoryItemInfo>();
    item->Rare = pet->Rare;
    data.Add("pet", pet);
    data.Add("pot", hotpot);
    data.Add("item", item);
    RewardItemCard card;
    card.Card = "pet";
    RewardItemHotpot pot;
    pot.Hotpot = "pot";
    RewardItemInventoryItem inventory;
    inventory.Item = "item";
    RewardItemRareCard rare;
    rare.Rare = pet->Rare;
    EXPECT_EQ(card.GetChestQuality(), c.Want);
    EXPECT_EQ(pot.GetChestQuality(), c.Want);
    EXPECT_EQ(inventory.GetChestQuality(), c.Want);
    EXPECT_EQ(rare.GetChestQuality(), c.Want);
  }
  // Neither a key that leads to another record type nor an unset key gives a rarity, so both end
  // at the same Quality1 as an unknown rarity.
  RewardItemCard unknown;
  unknown.Card = "pot";  // a record of another type
  EXPECT_EQ(unknown.GetChestQuality(), ChestQuality::Quality1);
  EXPECT_EQ(RewardItemHotpot().GetChestQuality(), ChestQuality::Quality1);
}

TEST_F(RewardRules, CurrencyChestIsBetterForDiamondsRingsAndBlackIron) {
  for (std::int32_t currency = 0; currency <= 14; ++currency) {
    RewardItemCurrency item;
    item.Currency = static_cast<CurrencyTypes>(currency);
    // These are the numbers of the three currencies that GetChestQuality singles out; the other
    // twelve in the loop must give Quality3.
    const bool precious = currency == 4 || currency == 6 || currency == 14;
    EXPECT_EQ(item.GetChestQuality(), precious ? ChestQuality::Quality4 : ChestQuality::Quality3) << currency;
  }
}

TEST_F(RewardRules, RareCardImageByRarity) {
  struct Case {
    std::int32_t Rare;
    Vessa::NullableString Want;
  };
  // Number 4 has no enumerator, so the cast yields a value that no case of the switch matches, and
  // the image must be null instead of an empty name.
  const Case cases[] = {{0, "CardNormal"}, {1, "CardRare"}, {2, "CardEpic"}, {3, "CardLegend"}, {4, std::nullopt}};
  for (const Case& c : cases) {
    RewardItemRareCard item;
    item.Rare = static_cast<RareValue>(c.Rare);
    EXPECT_EQ(item.GetImageName(), c.Want) << c.Rare;
  }
}

TEST_F(RewardRules, StrategiesShowOneNumberAndCalculateNothing) {
  struct Case {
    std::int32_t Types, Cards, Want;
  };
  // 65536 x 65536 is 2 to the power 32, which wraps to 0 in 32 bits. The pair -2 and 3 shows that
  // negative factors still give the signed product, -6.
  const Case cases[] = {{3, 5, 15}, {0, 5, 0}, {3, 0, 0}, {65536, 65536, 0}, {-2, 3, -6}};
  for (const Case& c : cases) {
    RewardStrategy_AvgCardLib strategy;
    strategy.TypeCount = c.Types;
    strategy.CardCount = c.Cards;
    EXPECT_EQ(strategy.GetRewardValue(), c.Want) << c.Types << " x " << c.Cards;
    EXPECT_EQ(strategy.RewardCalculate(nullptr, 1.0f), nullptr);
  }
  RewardStrategy_BlackIronSiteChest chest;
  // Two cards are listed and the shown value is still 0, because this strategy does not override
  // GetRewardValue and takes the base's answer.
  chest.BlackIronCards = {"a", "b"};
  EXPECT_EQ(chest.GetRewardValue(), 0);
  EXPECT_EQ(chest.RewardCalculate(nullptr, 2.0f), nullptr);
}

}  // namespace
}  // namespace Vavovi::Model
