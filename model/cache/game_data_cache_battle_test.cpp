// Player-versus-player battle state: refresh price window, notification cap,
// revenge marks, match and protection time, each with its one event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"
#include "model/config/match_config.h"
#include "model/pets/skill_records.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using Model::BattleNotifyItem;
using Model::BattleNotifyTypes;
using Vessa::DateTime;
using Vessa::DateTimeKind;

// Times share one UTC day, so cases differ by the clock alone, and no result equals the default
// DateTime() that the revenge test expects on unmarked items.
DateTime At(int hour, int minute = 0, int second = 0) {
  return DateTime(2026, 12, 27, hour, minute, second, 0, DateTimeKind::Utc);
}

// Counts each event's raises and keeps the last record.
template <class T>
struct BattleHeard {
  // The listener captures this, so the object must stay where it was built and must not be copied.
  // Members initialise in declaration order: records is ready before AddListener runs for handle,
  // which matters if the two declarations are ever swapped.
  explicit BattleHeard(Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event)
      : handle(event.AddListener([this](const std::shared_ptr<T>& p) { records.push_back(p); })) {}
  // The destructor body runs before the members are destroyed, so the listener is disposed while
  // records still exists. Declare a BattleHeard after the cache it listens to, so that it goes
  // first.
  ~BattleHeard() { handle->Dispose(); }
  std::vector<std::shared_ptr<T>> records;
  std::shared_ptr<Vessa::IDisposable> handle;
};

// Gives each test a logged-in cache with an empty save and a match configuration. The tests keep
// match and prices as shared pointers and edit them in place after registration, expecting the
// cache to read the new values on its next call.
class BattleState : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    match = std::make_shared<Model::MatchConfig>();
    match->RefreshBattleResetTimeSpan = 3600;
    // This must be the key under which the curve is registered below; a key that finds nothing
    // sends the price to the server's figure, as the fallback test shows.
    match->RefreshingBattlePrices = "Curve_Refresh";
    match->NotifyItemMax = 30;
    data.Add("Match", match);
    prices = std::make_shared<Model::ValueLevelUpInfo>();
    prices->LevelUps = {10, 20, 40};
    data.Add("Curve_Refresh", prices);
    // An empty save stands for a finished login. Without it the cache refuses updates, which the
    // last test checks on a cache of its own.
    cache.SetData(std::make_shared<Model::GameData>());
  }
  void TearDown() override {
    // The default configuration is static and would outlive this fixture, so it is dropped here
    // before the base class tears down.
    Model::MatchConfig::SetDefault(nullptr);
    CacheTest::TearDown();
  }

  // Builds one notification. A null level leaves Level unset, which is not the same as an empty
  // text, and withReplay false leaves no Replay, so the attacker argument is then ignored.
  static std::shared_ptr<BattleNotifyItem> Notify(BattleNotifyTypes type, std::int64_t attacker, const char* level,
                                                  bool withReplay = true) {
    auto item = std::make_shared<BattleNotifyItem>();
    item->BattleType = type;
    if (level) item->Level = level;
    if (withReplay) {
      item->Replay = std::make_shared<Model::PlayerReplayItem>();
      item->Replay->PlayerId = attacker;
    }
    return item;
  }

  GameDataCache cache;
  std::shared_ptr<Model::MatchConfig> match;
  std::shared_ptr<Model::ValueLevelUpInfo> prices;
};

// The expected price is the curve entry at the counter, held to the last entry: 2 gives 40, and 5
// also gives 40. Once 3600 s have passed the counter counts as 0, so at 11:00 the price is 10,
// while one tick earlier a counter of 1 still gives 20. A time before the window opened does not
// reset the counter.
TEST_F(BattleState, RefreshPriceFollowsTheCounterInsideItsWindow) {
  struct Case {
    const char* name;
    std::int32_t times;
    DateTime now;  // the window opened at 10:00 and lasts 3600 s
    std::int32_t price;
  };
  const Case cases[] = {
      {"first refresh", 0, At(10, 1), 10},
      {"third refresh, 100 s in", 2, At(10, 1, 40), 40},
      {"past the curve's end", 5, At(10, 30), 40},
      {"window just run out", 2, At(11), 10},
      {"one tick before the end", 1, At(11) - Vessa::TimeSpan(1), 20},
      {"counter from the future window", 1, At(9), 20},
  };
  for (const Case& c : cases) {
    // Each row overwrites the counter, so rows do not depend on each other. The server price 999
    // is not on the curve, so an unwanted fallback would show in the result.
    cache.UpdateRefreshBattleTimes(c.times, At(10), 999);
    EXPECT_EQ(cache.GetRefreshBattlePrice(c.now), c.price) << c.name;
  }
}

TEST_F(BattleState, RefreshPriceTruncatesAndFallsBackToTheServersPrice) {
  // With one entry the counter cannot matter. 12.9 must become 12 and -3.7 must become -3:
  // truncation goes toward zero, whereas rounding down would give -4 for the second.
  prices->LevelUps = {12.9f};
  EXPECT_EQ(cache.GetRefreshBattlePrice(At(10)), 12);
  prices->LevelUps = {-3.7f};
  EXPECT_EQ(cache.GetRefreshBattlePrice(At(10)), -3);

  cache.UpdateRefreshBattleTimes(1, At(10), 77);
  match->RefreshingBattlePrices = "Curve_Missing";
  EXPECT_EQ(cache.GetRefreshBattlePrice(At(10)), 77);
  // Both sources have to go: the static default and the registered data. Otherwise the
  // configuration could still be found and this would only repeat the missing-curve case.
  Model::MatchConfig::SetDefault(nullptr);
  data.Clear();
  EXPECT_EQ(cache.GetRefreshBattlePrice(At(10)), 77);
  EXPECT_FALSE(Warnings().empty());
}

TEST_F(BattleState, RefreshTimesAreStoredFromEitherForm) {
  BattleHeard<P::RefreshBattlePriceNotify> heard(cache.RefreshBattlePriceUpdated);
  cache.UpdateRefreshBattleTimes(3, At(8), 250);
  EXPECT_EQ(cache.Data()->RefreshBattleTimes, 3);
  EXPECT_EQ(cache.Data()->RefreshBattleResetTime, At(8));
  EXPECT_EQ(cache.Data()->RefreshBattleGold, 250);
  ASSERT_EQ(heard.records.size(), 1u);
  EXPECT_EQ(heard.records[0]->Times, 3);
  EXPECT_EQ(heard.records[0]->ResetTime, At(8));
  EXPECT_EQ(heard.records[0]->RefreshGold, 250);

  auto push = std::make_shared<P::RefreshBattlePriceNotify>();
  push->Times = 1;
  push->ResetTime = At(9);
  push->RefreshGold = 5;
  cache.UpdateRefreshBattleTimes(push);
  EXPECT_EQ(cache.Data()->RefreshBattleTimes, 1);
  EXPECT_EQ(cache.Data()->RefreshBattleResetTime, At(9));
  EXPECT_EQ(cache.Data()->RefreshBattleGold, 5);
  ASSERT_EQ(heard.records.size(), 2u);
  // Comparing shared pointers compares addresses: the record that came in must be the one raised,
  // not a rebuilt copy. The other form has no record to pass on, so its fields are checked one by
  // one.
  EXPECT_EQ(heard.records[1], push);
}

TEST_F(BattleState, MatchIsStoredAndClearedOnce) {
  BattleHeard<P::RefreshBattleNotify> heard(cache.BattleRefreshed);
  cache.ClearBattleMatch();
  EXPECT_TRUE(heard.records.empty()) << "nothing to clear raises nothing";

  auto opponent = std::make_shared<Model::BattleMatchInfo>();
  cache.UpdateBattleMatch(opponent);
  EXPECT_EQ(cache.Data()->CurrentBattleMatch, opponent);
  ASSERT_EQ(heard.records.size(), 1u);
  EXPECT_EQ(heard.records[0]->Match, opponent);

  cache.ClearBattleMatch();
  EXPECT_EQ(cache.Data()->CurrentBattleMatch, nullptr);
  ASSERT_EQ(heard.records.size(), 2u);
  EXPECT_EQ(heard.records[1]->Match, nullptr);

  auto push = std::make_shared<P::RefreshBattleNotify>();
  push->Match = opponent;
  cache.UpdateBattleMatch(push);
  EXPECT_EQ(cache.Data()->CurrentBattleMatch, opponent);
  // The typed empty pointer picks the overload that takes a match; a bare nullptr would fit the
  // push overload equally well and not compile.
  cache.UpdateBattleMatch(std::shared_ptr<Model::BattleMatchInfo>());
  EXPECT_EQ(cache.Data()->CurrentBattleMatch, nullptr);
  ASSERT_EQ(heard.records.size(), 4u);
  EXPECT_EQ(heard.records[2], push);
  EXPECT_EQ(heard.records[3]->Match, nullptr);
}

TEST_F(BattleState, NotificationsAreCappedOldestFirst) {
  std::vector<std::shared_ptr<BattleNotifyItem>> items;
  // One item more than the cap of 30. The index doubles as the attacker's id, and items[30] is
  // held back to be the one that overflows.
  for (int i = 0; i < 31; ++i) items.push_back(Notify(BattleNotifyTypes::Defend, i, "L"));
  for (int i = 0; i < 30; ++i) cache.AddBattleNotify(items[static_cast<std::size_t>(i)]);
  ASSERT_EQ(cache.GetBattleNotifyItemsList().size(), 30u) << "a count equal to the maximum removes nothing";

  // Hooked up after the first 30 additions, so the counts below start at the overflowing item.
  BattleHeard<P::BattleNotify> heard(cache.BattleNotifyAdded);
  cache.AddBattleNotify(items[30]);
  // Held by reference on purpose: the later checks read the same list after further additions,
  // which relies on the cache changing it in place.
  const auto& list = cache.GetBattleNotifyItemsList();
  ASSERT_EQ(list.size(), 30u);
  EXPECT_EQ(list.front(), items[1]);
  EXPECT_EQ(list.back(), items[30]);
  ASSERT_EQ(heard.records.size(), 1u);
  EXPECT_EQ(heard.records[0]->Notify, items[30]);

  // The login's list comes uncapped; the next one cuts it back.
  match->NotifyItemMax = 2;
  // The list holds items 1 to 30, and items[0] arrives again as the 31st. Cutting to 2 drops the
  // 29 oldest and leaves items[30], then items[0]: order of arrival counts, not the index.
  cache.AddBattleNotify(items[0]);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], items[30]);
  EXPECT_EQ(list[1], items[0]);

  // A maximum of 0 (or below) keeps nothing but still tells of the item.
  match->NotifyItemMax = -4;
  cache.AddBattleNotify(items[5]);
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(heard.records.size(), 3u);
  EXPECT_EQ(heard.records[2]->Notify, items[5]);
}

TEST_F(BattleState, ANullNotificationIsRefused) {
  BattleHeard<P::BattleNotify> heard(cache.BattleNotifyAdded);
  cache.AddBattleNotify(nullptr);
  EXPECT_TRUE(cache.GetBattleNotifyItemsList().empty());
  EXPECT_TRUE(heard.records.empty());
  EXPECT_FALSE(Warnings().empty());
}

TEST_F(BattleState, WithoutMatchConfigurationTheListIsStillBounded) {
  Model::MatchConfig::SetDefault(nullptr);
  // With the default and the data both gone, no configured maximum is left and the built-in
  // MaxServerListIndex has to limit the list. Five extra items make sure that the limit is passed.
  data.Clear();
  for (int i = 0; i < GameDataCache::MaxServerListIndex + 5; ++i)
    cache.AddBattleNotify(Notify(BattleNotifyTypes::Defend, 1, "L"));
  EXPECT_EQ(cache.GetBattleNotifyItemsList().size(), static_cast<std::size_t>(GameDataCache::MaxServerListIndex));
}

TEST_F(BattleState, RevengeMarksOnlyTheAttackersDefendNotifications) {
  const auto defend1 = Notify(BattleNotifyTypes::Defend, 7, "L1");
  const auto defend2 = Notify(BattleNotifyTypes::Defend, 7, "L1");
  // Each entry departs from defend1 in a single respect: four by type, then one each by attacker,
  // by level, by null level and by missing replay. A match therefore needs all of these
  // conditions, and the last entry must not be followed through its null Replay.
  const std::shared_ptr<BattleNotifyItem> untouched[] = {
      Notify(BattleNotifyTypes::Attack, 7, "L1"),
      Notify(BattleNotifyTypes::RevengeDefend, 7, "L1"),
      Notify(BattleNotifyTypes::ResourceIslandAttack, 7, "L1"),
      Notify(BattleNotifyTypes::ResourceIslandDefend, 7, "L1"),
      Notify(BattleNotifyTypes::Defend, 8, "L1"),
      Notify(BattleNotifyTypes::Defend, 7, "L2"),
      Notify(BattleNotifyTypes::Defend, 7, nullptr),
      Notify(BattleNotifyTypes::Defend, 7, "L1", /*withReplay*/ false),
  };
  // The null entry checks that searches step over a gap. The two matching items stand first and
  // last, so stopping at the first match or at the gap would miss defend2.
  std::vector<std::shared_ptr<BattleNotifyItem>> login{defend1, nullptr};
  for (const auto& item : untouched) login.push_back(item);
  login.push_back(defend2);
  cache.RebuildBattleNotifyItems(&login);

  EXPECT_EQ(cache.FindBattleNotifyItems(7, "L1"), (std::vector<std::shared_ptr<BattleNotifyItem>>{defend1, defend2}));
  EXPECT_EQ(cache.FindBattleNotifyItem(7, "L1"), defend1);
  EXPECT_EQ(cache.FindBattleNotifyItem(7, Vessa::NullableString()), untouched[6]) << "two null levels are equal";
  EXPECT_EQ(cache.FindBattleNotifyItem(99, "L1"), nullptr);

  BattleHeard<P::RevengeStateNotify> heard(cache.RevengeStateUpdated);
  cache.UpdateRevengeState(7, "L1", At(12));
  // The test's own pointers are inspected, so the marks must land on the very items handed over at
  // login, not on copies.
  for (const auto& item : {defend1, defend2}) {
    EXPECT_TRUE(item->RevengeStarted);
    EXPECT_EQ(item->RevengeEndTime, At(12));
  }
  for (const auto& item : untouched) {
    EXPECT_FALSE(item->RevengeStarted);
    EXPECT_EQ(item->RevengeEndTime, DateTime());
  }
  ASSERT_EQ(heard.records.size(), 1u);
  EXPECT_EQ(heard.records[0]->PlayerId, 7);
  EXPECT_EQ(heard.records[0]->Level, "L1");
  EXPECT_TRUE(heard.records[0]->RevengeStarted);
  EXPECT_EQ(heard.records[0]->RevengeEndTime, At(12));

  // A push can end a revenge.
  auto push = std::make_shared<P::RevengeStateNotify>();
  push->PlayerId = 7;
  push->Level = "L1";
  push->RevengeStarted = false;
  push->RevengeEndTime = At(13);
  cache.UpdateRevengeState(push);
  // defend2 is the last item in the list, so checking it shows that the push form also goes beyond
  // the first match.
  EXPECT_FALSE(defend2->RevengeStarted);
  EXPECT_EQ(defend2->RevengeEndTime, At(13));
  ASSERT_EQ(heard.records.size(), 2u);
  EXPECT_EQ(heard.records[1], push);

  // No matching notification: raised all the same.
  cache.UpdateRevengeState(1234, "L9", At(14));
  EXPECT_EQ(heard.records.size(), 3u);
}

TEST_F(BattleState, ProtectionEndsStrictlyAtItsEndTime) {
  BattleHeard<P::BattleProtectEndTimeNotify> heard(cache.BattleProtectEndTimeUpdated);
  cache.UpdateProtectionEndTime(At(12));
  EXPECT_EQ(cache.Data()->BattleProtectEndTime, At(12));
  // The end time itself is outside the protection: 11:59:59 is still protected, 12:00:00 is not.
  EXPECT_TRUE(cache.IsInBattleProtectingTime(At(11, 59, 59)));
  EXPECT_FALSE(cache.IsInBattleProtectingTime(At(12)));
  EXPECT_FALSE(cache.IsInBattleProtectingTime(At(13)));
  auto push = std::make_shared<P::BattleProtectEndTimeNotify>();
  push->EndTime = At(15);
  cache.UpdateProtectionEndTime(push);
  EXPECT_EQ(cache.Data()->BattleProtectEndTime, At(15));
  ASSERT_EQ(heard.records.size(), 2u);
  EXPECT_EQ(heard.records[0]->EndTime, At(12));
  EXPECT_EQ(heard.records[1], push);
}

TEST_F(BattleState, BattleVitalityIsTheAttackDecksSkillEnergy) {
  auto energy = [](std::int32_t value) {
    auto table = std::make_shared<Model::SkillUpgradeInfo>();
    table->Items = {Model::SkillUpgradeTypes::Attack};
    table->SkillEnergy = value;
    return table;
  };
  auto a = std::make_shared<Model::PetInfo>();
  a->Enabled = true;
  // Pet_A should count 2 + 3 = 5 from its general and attack tables; Pet_B has only the general
  // one and counts 4.
  a->Upgrades = energy(2);
  a->AttackUpgrades = energy(3);
  a->DefendUpgrades = energy(100);  // the defender's side does not count
  data.Add("Pet_A", a);
  auto b = std::make_shared<Model::PetInfo>();
  b->Enabled = true;
  b->Upgrades = energy(4);
  data.Add("Pet_B", b);
  auto save = std::make_shared<Model::GameData>();
  for (const char* key : {"Pet_A", "Pet_B"}) {
    auto pet = Pet(key);
    pet->Level = 1;
    save->Pets.push_back(pet);
  }
  cache.SetData(save);
  EXPECT_EQ(cache.GetBattleVitiality(), 0) << "an empty deck costs nothing";

  auto deck = std::make_shared<Model::PlayerCardDeck>();
  // The null slot and the pet missing from the save must add nothing and must not stop the sum
  // before Pet_B.
  deck->Cards = {"Pet_A", Vessa::NullableString(), "Pet_Unowned", "Pet_B"};
  // The save is edited after SetData, so the cache has to work on this same object. Deck B is the
  // second entry; the empty first deck would give 0 if the selection were ignored.
  save->CardDecks = {std::make_shared<Model::PlayerCardDeck>(), deck};
  save->SelectedAttackCardDeck = Model::CardDeckTypes::B;
  EXPECT_EQ(cache.GetBattleVitiality(), 5 + 4);

  deck->Cards = {"Pet_Unowned"};
  EXPECT_EQ(cache.GetBattleVitiality(), 0);
  save->SelectedAttackCardDeck = Model::CardDeckTypes::E;
  EXPECT_EQ(cache.GetBattleVitiality(), 0) << "a deck the save lacks";
}

TEST_F(BattleState, BeforeLoginNothingChanges) {
  // Never given a save, unlike the fixture's cache, though the match configuration is still
  // registered.
  GameDataCache empty;
  BattleHeard<P::BattleProtectEndTimeNotify> heard(empty.BattleProtectEndTimeUpdated);
  empty.UpdateProtectionEndTime(At(12));
  empty.UpdateRefreshBattleTimes(1, At(1), 1);
  empty.UpdateBattleMatch(std::make_shared<Model::BattleMatchInfo>());
  empty.UpdateRevengeState(1, "L", At(1));
  empty.AddBattleNotify(Notify(BattleNotifyTypes::Defend, 1, "L"));
  EXPECT_TRUE(heard.records.empty());
  EXPECT_TRUE(empty.GetBattleNotifyItemsList().empty());
  EXPECT_EQ(empty.GetBattleVitiality(), 0);
  // The registered curve would give 10 or 20 here, so 0 shows that the price is not worked out
  // without a save.
  EXPECT_EQ(empty.GetRefreshBattlePrice(At(1)), 0);
  EXPECT_FALSE(empty.IsInBattleProtectingTime(At(1)));
  // Five updates were refused above, one warning for each; the reads must not add to the count.
  EXPECT_EQ(Warnings().size(), 5u);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
