// The player's identity, level, abilities, cats, rank, currencies and
// inventory in the cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/foundation/errors.h"
#include "model/cache/cache_updates_test.h"
#include "model/battle/defense_records.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/player_name_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using Model::CurrencyTypes;
using Model::CurrencyUpdateIntents;

using CacheProfile = CacheUpdateTest;

// A getter called before Login() must answer with a neutral value, since there is no save to read
// yet. The test then edits the save after Login() without a second login: the cache reads the same
// object, so each edit shows at once.
TEST_F(CacheProfile, IdentityAnswersWithAndWithoutASave) {
  EXPECT_EQ(cache.PlayerId(), 0);
  EXPECT_EQ(cache.PlayerName(), "");
  save->Id = 42;
  Login();
  EXPECT_EQ(cache.PlayerName(), "");
  // An unset name reads as "" from PlayerName(), while GetDisplayName() falls back to the id, so
  // id 42 gives "ID:42". An empty name takes the same fallback.
  EXPECT_EQ(cache.GetDisplayName(), "ID:42");
  save->PlayerName = "";
  EXPECT_EQ(cache.GetDisplayName(), "ID:42");
  save->PlayerName = "Bo";
  EXPECT_EQ(cache.GetDisplayName(), "Bo");
  EXPECT_EQ(cache.PlayerId(), 42);
}

TEST_F(CacheProfile, PlayerNameIsRaisedOnAChangeOrWhenForced) {
  save->PlayerName = "Bo";
  Login();
  Heard<P::PlayerNameUpdateNotify> heard(cache.PlayerNameUpdated);
  // The same name without the force flag drops the whole call: the new public id is not stored
  // either, which is why PlayerPubId is still unset below.
  cache.UpdatePlayerName(Vessa::NullableString("Bo"), Vessa::NullableString("pub1"), false);
  EXPECT_EQ(heard.Count(), 0u);
  EXPECT_FALSE(cache.PlayerPubId.has_value());
  // The last argument forces the update, so "pub1" is stored and raised although the name is still
  // "Bo".
  cache.UpdatePlayerName(Vessa::NullableString("Bo"), Vessa::NullableString("pub1"), true);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(cache.PlayerPubId, "pub1");
  cache.UpdatePlayerName(Vessa::NullableString("Al"), Vessa::NullableString("pub2"), false);
  ASSERT_EQ(heard.Count(), 2u);
  EXPECT_EQ(heard.Last().Name, "Al");
  EXPECT_EQ(heard.Last().PubId, "pub2");
  EXPECT_EQ(save->PlayerName, "Al");
  // The push is stored and raised always, the same name too.
  auto push = std::make_shared<P::PlayerNameUpdateNotify>();
  push->Name = "Al";
  push->PubId = "pub3";
  cache.UpdatePlayerName(push);
  ASSERT_EQ(heard.Count(), 3u);
  // Pointers are compared: listeners receive the very push that was passed in, not a rebuilt one.
  EXPECT_EQ(heard.pushes.back(), push);
  EXPECT_EQ(cache.PlayerPubId, "pub3");
}

TEST_F(CacheProfile, UpdatesBeforeLoginChangeNothingAndAreLogged) {
  Heard<P::CurrencyUpdateNotify> heard(cache.CurrencyUpdated);
  // The listener is attached before the calls, so a count of 0 shows that nothing was raised, not
  // that nobody was listening.
  cache.UpdateCurrency(CurrencyTypes::Gold, 10, CurrencyUpdateIntents::None);
  cache.AddInventoryItem(Vessa::NullableString("Key"), 1);
  EXPECT_EQ(heard.Count(), 0u);
  EXPECT_EQ(cache.GetCurrency(CurrencyTypes::Gold), 0);
  const auto warnings = Warnings();
  // The two refused writes log one warning each, in call order. GetCurrency() ran before this
  // check too, so the size of 2 also shows that a read without a save logs nothing.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "UpdateCurrency before login: ignored");
  EXPECT_EQ(warnings[1], "AddInventoryItem before login: ignored");
}

TEST_F(CacheProfile, AuthorityIsFoundInTheList) {
  Login();
  EXPECT_FALSE(cache.HasAuthority(Model::DevAuthority::OpenAllLevels));
  save->Authority = {Model::DevAuthority::PreEntry, Model::DevAuthority::OpenAllLevels};
  EXPECT_TRUE(cache.HasAuthority(Model::DevAuthority::OpenAllLevels));
  // The list is not empty at this point, so the answer depends on the exact entry and not on
  // having some authority.
  EXPECT_FALSE(cache.HasAuthority(Model::DevAuthority::TestA));
}

TEST_F(CacheProfile, CharacterLevelNeverGoesDownButIsAlwaysRaised) {
  Login();
  Heard<P::CharacterLevelUpNotify> heard(cache.CharacterLevelUp);
  // The save starts at level 5. A push of 3 leaves it at 5, yet the event is raised and carries
  // the 3 that was received, so the event and the save can differ.
  cache.UpdateCharacterLevel(3);
  EXPECT_EQ(save->CharacterLevel, 5);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().CharacterLevel, 3);
  cache.UpdateCharacterLevel(7);
  EXPECT_EQ(save->CharacterLevel, 7);
  EXPECT_EQ(heard.Last().CharacterLevel, 7);
}

TEST_F(CacheProfile, CharacterAbilitiesAreAddedOnceAndReplacedOnlyByARecord) {
  Login();
  Heard<P::CharacterAbilityNotify> heard(cache.CharacterAbilityUpdated);
  // The second add of the same ability changes nothing and raises nothing, hence one event and one
  // entry after two calls.
  cache.AddCharacterAbility(Model::CharacterAbilities::DishLength);
  cache.AddCharacterAbility(Model::CharacterAbilities::DishLength);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Ability, save->CharacterAbility);
  EXPECT_EQ(save->CharacterAbility->Abilities.size(), 1u);

  // A push without a record would leave the save without one.
  auto kept = save->CharacterAbility;
  cache.UpdateCharacterAbility(std::make_shared<P::CharacterAbilityNotify>());
  EXPECT_EQ(save->CharacterAbility, kept);
  EXPECT_EQ(heard.Count(), 1u);

  // The record is swapped as a whole, not merged: the DishLength entry added above goes with the
  // old record. The save then holds the given object itself.
  auto replaced = std::make_shared<Model::CharacterAbilityInfo>();
  cache.UpdateCharacterAbility(replaced);
  EXPECT_EQ(save->CharacterAbility, replaced);
  ASSERT_EQ(heard.Count(), 2u);
  EXPECT_EQ(heard.Last().Ability, replaced);
}

TEST_F(CacheProfile, CatsBriefAndDefenceAreStoredThenRaised) {
  Login();
  const Vessa::DateTime when(2026, 12, 1, 8, 0, 0, 0, Vessa::DateTimeKind::Utc);
  Heard<P::GoldCatStateNotify> gold(cache.GoldCatStateUpdated);
  auto goldPush = std::make_shared<P::GoldCatStateNotify>();
  goldPush->LastReceiveTime = when;
  cache.UpdateGoldCatState(goldPush);
  // LastReceiveTime of the push becomes the GoldCat time of the save, the start from which
  // GetGoldCatReceive() counts production.
  EXPECT_EQ(save->GoldCat, when);
  EXPECT_EQ(gold.Count(), 1u);

  Heard<P::ProtectionCatStateNotify> protection(cache.ProtectionCatStateUpdated);
  auto kept = save->ProtectionCat;
  cache.UpdateProtectionCatState(std::make_shared<P::ProtectionCatStateNotify>());
  EXPECT_EQ(save->ProtectionCat, kept) << "a push without a state keeps the one held";
  EXPECT_EQ(protection.Count(), 0u);

  Heard<P::PlayerBriefUpdateNotify> brief(cache.PlayerBriefUpdated);
  // Each overload has its own way to arrive without data: a null record, or a push whose record is
  // not set. Both must be dropped without an event. The typed empty pointer selects the overload
  // that takes the record.
  cache.UpdatePlayerBrief(std::shared_ptr<Model::PlayerBriefInfo>());
  cache.UpdatePlayerBrief(std::make_shared<P::PlayerBriefUpdateNotify>());
  EXPECT_EQ(brief.Count(), 0u);
  auto stats = std::make_shared<Model::PlayerBriefInfo>();
  cache.UpdatePlayerBrief(stats);
  EXPECT_EQ(save->Stats, stats);
  EXPECT_EQ(brief.Count(), 1u);

  Heard<P::AverageDefendTowerCountNotify> towers(cache.AverageDefendTowerCountUpdated);
  // The arguments are average, minimum and maximum, in that order. The three different values
  // would expose a swap when the save is checked below.
  cache.UpdateAverageDefendTowerCount(4, 2, 6);
  cache.UpdateAverageDefendTowerCount(4, 2, 6);
  EXPECT_EQ(towers.Count(), 2u) << "raised even when unchanged";
  EXPECT_EQ(save->AverageDefendTowerCount, 4);
  EXPECT_EQ(save->DefendTowerMin, 2);
  EXPECT_EQ(save->DefendTowerMax, 6);

  Heard<P::DefenseUpdateNotify> defense(cache.DefenseUpdated);
  // A push without DefenseInfo is dropped. The second push differs only in having one, and it is
  // raised.
  cache.UpdateDefense(std::make_shared<P::DefenseUpdateNotify>());
  EXPECT_EQ(defense.Count(), 0u);
  auto withInfo = std::make_shared<P::DefenseUpdateNotify>();
  withInfo->DefenseInfo = std::make_shared<Model::PlayerDefenseInfo>();
  cache.UpdateDefense(withInfo);
  EXPECT_EQ(defense.Count(), 1u);
}

TEST_F(CacheProfile, CurrencyUpdatesStoreTheFloorAndTheVitalityCap) {
  // Level 5 of the fixture: VitalityMax 55, GoldStorageMax 5000.
  struct Case {
    // For each case `held` is written to the save, `value` is passed to the cache and `stored` is
    // what must remain. The increment is stored minus held, not value minus held: vitality 10
    // pushed to 120 stores 55 and reports 45, and gold 10 pushed to -5 stores 0 and reports -10.
    const char* name;
    CurrencyTypes type;
    std::int32_t held, value, stored;
    bool raised;
    std::int32_t increment;
  };
  // Only vitality is cut to its maximum here: gold of 9000 passes the storage limit of 5000 and is
  // kept. An unchanged value raises nothing, and the type None stores and raises nothing even for
  // a value of 5.
  const Case cases[] = {
      {"negative reads 0", CurrencyTypes::Gold, 10, -5, 0, true, -10},
      {"same value", CurrencyTypes::Gold, 10, 10, 10, false, 0},
      {"vitality capped", CurrencyTypes::Vitality, 10, 120, 55, true, 45},
      {"gold above its storage", CurrencyTypes::Gold, 10, 9000, 9000, true, 8990},
      {"rank", CurrencyTypes::Rank, 3, 30, 30, true, 27},
      {"wasabi", CurrencyTypes::Wasabi, 0, 7, 7, true, 7},
      {"black iron coin", CurrencyTypes::BlackIronCoin, 1, 2, 2, true, 1},
      {"none", CurrencyTypes::None, 0, 5, 0, false, 0},
  };
  Login();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The held amounts are written straight into the save, so the setup raises no event. The Rank
    // currency lives in the field BattleRank.
    if (c.type == CurrencyTypes::Gold) save->Gold = c.held;
    if (c.type == CurrencyTypes::Vitality) save->Vitality = c.held;
    if (c.type == CurrencyTypes::Rank) save->BattleRank = c.held;
    if (c.type == CurrencyTypes::Wasabi) save->Wasabi = c.held;
    if (c.type == CurrencyTypes::BlackIronCoin) save->BlackIronCoin = c.held;
    // A fresh listener for each case makes its count start at 0, so the check below needs no
    // running total.
    Heard<P::CurrencyUpdateNotify> heard(cache.CurrencyUpdated);
    cache.UpdateCurrency(c.type, c.value, CurrencyUpdateIntents::GM);
    EXPECT_EQ(cache.GetCurrency(c.type), c.stored);
    ASSERT_EQ(heard.Count(), c.raised ? 1u : 0u);
    if (c.raised) {
      EXPECT_EQ(heard.Last().CurrencyType, c.type);
      EXPECT_EQ(heard.Last().Value, c.stored);
      EXPECT_EQ(heard.Last().Increment, c.increment);
      EXPECT_EQ(heard.Last().Intent, CurrencyUpdateIntents::GM);
    }
  }
  // The gold case left 9000 in the save and no later case touches gold, so this reads a balance
  // above the limit of 5000.
  EXPECT_TRUE(cache.IsGoldFull());
  EXPECT_EQ(save->BattleRank, 30);
}

TEST_F(CacheProfile, VitalityOfALevelWithoutARowIsKeptAsPushed) {
  save->CharacterLevel = 0;  // no row: there is no maximum to apply
  Login();
  // At level 5 the same push of 120 would be cut to 55. Level 0 has no row to take a maximum from,
  // so the full value stays.
  cache.UpdateCurrency(CurrencyTypes::Vitality, 120, CurrencyUpdateIntents::None);
  EXPECT_EQ(save->Vitality, 120);
}

TEST_F(CacheProfile, IncrementsOfABadSaveStopAtTheRange) {
  save->Gold = INT32_MIN;
  Login();
  Heard<P::CurrencyUpdateNotify> heard(cache.CurrencyUpdated);
  // The true difference is 5 - (-2147483648) = 2147483653, which is over the 32-bit maximum of
  // 2147483647. The increment must stop at that maximum instead of wrapping to a negative number.
  cache.UpdateCurrency(CurrencyTypes::Gold, 5, CurrencyUpdateIntents::None);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Increment, INT32_MAX);
}

TEST_F(CacheProfile, CatsProduceContinuouslyUpToTheirCap) {
  // Gold cat: 100 an hour, cap 8 times; ring cat: 10 an hour, cap 4 times.
  player->CharacterLevelConfigs[4]->GoldCatPerHour = 100;
  game->DebugTimeScale = 1;
  const Vessa::DateTime start(2026, 12, 27, 8, 0, 0, 0, Vessa::DateTimeKind::Utc);
  save->GoldCat = start;
  save->RingCat = start;
  Login();
  struct Case {
    const char* name;
    float scale;
    std::int64_t minutes;
    std::int32_t gold, ring;
  };
  // Ninety minutes give 1.5 x 100 = 150 gold and 1.5 x 10 = 15 rings. Twenty hours would give 2000
  // and 200, but the caps hold them at 8 x 100 = 800 and 4 x 10 = 40. A scale of 2 makes ninety
  // minutes count as three hours. A time before the start gives 0, not a negative amount.
  const Case cases[] = {
      {"before the last emptying", 1, -30, 0, 0},
      {"at it", 1, 0, 0, 0},
      {"ninety minutes", 1, 90, 150, 15},
      {"three hours", 1, 180, 300, 30},
      {"past the caps", 1, 20 * 60, 800, 40},
      {"double speed", 2, 90, 300, 30},
      {"a data set without the factor runs at 1", 0, 90, 150, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The factor is changed after Login(), so it has to be read at each query. A factor of 0
    // counts as 1; otherwise the last case would produce nothing.
    game->DebugTimeScale = c.scale;
    const Vessa::DateTime now = start + Vessa::TimeSpan::FromMinutes(c.minutes);
    EXPECT_EQ(cache.GetGoldCatReceive(now), c.gold);
    EXPECT_EQ(cache.GetRingCatReceive(now), c.ring);
  }
}

TEST_F(CacheProfile, CatsOfALevelWithoutARowHoldNothing) {
  save->CharacterLevel = 0;
  Login();
  // Level 0 has no row and so no hourly rate. Three hours after the last emptying the answer must
  // be 0, without an exception.
  EXPECT_EQ(cache.GetGoldCatReceive(save->GoldCat + Vessa::TimeSpan::FromHours(3)), 0);
}

TEST_F(CacheProfile, RankLevelComesFromTheBattleConfiguration) {
  Login();
  // Without a battle configuration the index and the band have a "none" answer, but GetRankLevel()
  // throws. Callers of the level have to be sure that the configuration is loaded.
  EXPECT_EQ(cache.GetRankConfigIndex(), -1);
  EXPECT_EQ(cache.GetRankConfig(), nullptr);
  try {
    cache.GetRankLevel();
    FAIL() << "no battle configuration";
  } catch (const Vessa::NullReferenceException& e) {
    // The text is checked as well, since a missing save throws the same exception type with
    // another message.
    EXPECT_STREQ(e.what(), "BattleConfig.Default is null");
  }
  auto battle = std::make_shared<Model::BattleConfig>();
  for (int rank : {0, 100, 200}) {
    auto band = std::make_shared<Model::RankConfig>();
    band->Rank = rank;
    battle->RankConfigs.push_back(band);
  }
  battle->CreateCache();
  Model::BattleConfig::SetDefault(battle);
  struct Case {
    std::int32_t rank, index, level, diff;
  };
  // The band chosen is the last one whose Rank is not above the player's: 150 lies between 100 and
  // 200, so index 1. Ranks below the first band use index 0 and ranks past the last use index 2.
  // The level is index + 1, and the difference is character level 5 minus that level, so 5 - 2 = 3
  // for rank 150.
  for (const Case& c : {Case{-5, 0, 1, 4}, Case{150, 1, 2, 3}, Case{200, 2, 3, 2}, Case{9999, 2, 3, 2}}) {
    save->BattleRank = c.rank;
    EXPECT_EQ(cache.GetRankConfigIndex(), c.index) << c.rank;
    EXPECT_EQ(cache.GetRankLevel(), c.level) << c.rank;
    EXPECT_EQ(cache.GetCharRankLevelDiff(), c.diff) << c.rank;
    EXPECT_EQ(cache.GetRankConfig(), battle->RankConfigs[static_cast<std::size_t>(c.index)]) << c.rank;
  }
}

TEST_F(CacheProfile, RankLevelWithoutASaveIsANullReference) {
  // The configuration is set first so that the call gets past that check. Login() is left out on
  // purpose, which makes the save the missing part.
  Model::BattleConfig::SetDefault(std::make_shared<Model::BattleConfig>());
  try {
    cache.GetRankLevel();
    FAIL() << "no save";
  } catch (const Vessa::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "data is null");
  }
}

TEST_F(CacheProfile, StepShieldReadsTheClampedLevelRow) {
  // Index 4 serves level 5, and index 29 is the last row. Level 99 is beyond the table and is
  // clamped to that row, so it reads 9.
  player->CharacterLevelConfigs[4]->StepShield = 3;
  player->CharacterLevelConfigs[29]->StepShield = 9;
  Login();
  EXPECT_EQ(cache.GetPlayerGameStepShield(), 3);
  save->CharacterLevel = 99;
  EXPECT_EQ(cache.GetPlayerGameStepShield(), 9);
}

TEST_F(CacheProfile, InventoryCountsAddRemoveAndUpdate) {
  Login();
  const Vessa::NullableString key("Key_Chest");
  Heard<P::InventoryUpdateNotify> heard(cache.InventoryUpdated);
  struct Step {
    const char* name;
    // 'A' calls AddInventoryItem(), 'R' RemoveInventoryItem() and 'U' UpdateInventoryItem(), which
    // sets the count instead of changing it by an amount.
    char op;  // Add, Remove, Update
    std::int32_t count;
    std::int32_t held;  // after the step; -1: no entry
    bool raised;
    // These two are compared only when `raised` is true; in the other rows the zeros are fillers.
    std::int32_t eventCount, increment;
  };
  // The steps build on each other, so their order matters: the count runs 4, 7, 5, gone, 2, gone.
  // Removing 9 from 5 drops the entry and reports count 0 with increment -9, the amount asked for
  // and not the 5 held. An update to 0 drops the entry with no event at all.
  const Step steps[] = {
      {"update a missing item to 4", 'U', 4, 4, true, 4, 4},
      {"update to the same count", 'U', 4, 4, false, 0, 0},
      {"add 0", 'A', 0, 4, false, 0, 0},
      {"add 3", 'A', 3, 7, true, 7, 3},
      {"remove 0", 'R', 0, 7, false, 0, 0},
      {"remove 2", 'R', 2, 5, true, 5, -2},
      {"remove more than held", 'R', 9, -1, true, 0, -9},
      {"remove a missing item", 'R', 1, -1, false, 0, 0},
      {"add a missing item", 'A', 2, 2, true, 2, 2},
      {"update to 0 removes silently", 'U', 0, -1, false, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // One listener serves all steps, so each step is judged by how far the total moved.
    const std::size_t before = heard.Count();
    if (s.op == 'A') cache.AddInventoryItem(key, s.count);
    if (s.op == 'R') cache.RemoveInventoryItem(key, s.count);
    if (s.op == 'U') cache.UpdateInventoryItem(key, s.count);
    auto item = cache.GetInventoryItem(*key);
    if (s.held < 0) {
      EXPECT_EQ(item, nullptr);
      // An item at 0 is erased from the list, not kept with a count of 0.
      EXPECT_TRUE(save->InventoryItems.empty());
    } else {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->Count, s.held);
      ASSERT_EQ(save->InventoryItems.size(), 1u);
      // The lookup returns the object held in the save, so a change made through it changes the
      // save.
      EXPECT_EQ(save->InventoryItems[0], item);
    }
    EXPECT_EQ(cache.GetInventoryItemCount(*key), s.held < 0 ? 0 : s.held);
    ASSERT_EQ(heard.Count(), before + (s.raised ? 1 : 0));
    if (s.raised) {
      EXPECT_EQ(heard.Last().Item, key);
      EXPECT_EQ(heard.Last().Count, s.eventCount);
      EXPECT_EQ(heard.Last().Increment, s.increment);
    }
  }
}

TEST_F(CacheProfile, InventoryKeysThatNameNothingAreIgnored) {
  Login();
  Heard<P::InventoryUpdateNotify> heard(cache.InventoryUpdated);
  // An unset key and an empty key are different values, and all three operations must ignore both.
  for (const Vessa::NullableString& key : {Vessa::NullableString(), Vessa::NullableString("")}) {
    cache.AddInventoryItem(key, 1);
    cache.UpdateInventoryItem(key, 1);
    cache.RemoveInventoryItem(key, 1);
  }
  EXPECT_EQ(heard.Count(), 0u);
  EXPECT_TRUE(save->InventoryItems.empty());
}

TEST_F(CacheProfile, AnAddPastTheLargestCountStopsThere) {
  Login();
  const Vessa::NullableString key("Key_Coin");
  // The starting count is set before the listener is attached, so the single event expected below
  // belongs to the add.
  cache.UpdateInventoryItem(key, INT32_MAX - 1);
  Heard<P::InventoryUpdateNotify> heard(cache.InventoryUpdated);
  // INT32_MAX - 1 + 5 does not fit in 32 bits. The add still goes through up to the maximum,
  // raises its event and leaves a warning that names the item.
  cache.AddInventoryItem(key, 5);
  EXPECT_EQ(cache.GetInventoryItemCount(*key), INT32_MAX);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Count, INT32_MAX);
  EXPECT_EQ(Warnings().back(), "AddInventoryItem: \"Key_Coin\" stops at the largest count");
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
