// The rules that read the battle profile and the notifications, with the
// cases their rules name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/battle/battle_data.h"
#include "model/battle/defense_records.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Model {
namespace {

// The hotpot is a default item without a key; its mere presence is what the hotpot count goes by.
std::shared_ptr<BattleNotifyItem> Notify(int goldMod, bool hotpot = false) {
  auto n = std::make_shared<BattleNotifyItem>();
  n->GoldMod = goldMod;
  if (hotpot) n->Hotpot = std::make_shared<HotpotBattleItem>();
  return n;
}

std::shared_ptr<PlayerDefenseInfo> DefenceSetup(const char* level, int towers) {
  auto s = std::make_shared<PlayerDefenseInfo>();
  s->Level = level;
  s->TowerCount = towers;
  return s;
}

TEST(BattleProfile, CountsGoldAndHotpotsLostInItsNotifications) {
  PlayerBattleData data;
  EXPECT_EQ(data.CountTotalGoldLost(), 0);
  // Gains do not offset losses: -5 and -2 make 7 and the +3 is left out. The null entry must be
  // skipped.
  data.NotifyItems = {Notify(-5, true), Notify(3), nullptr, Notify(-2, true)};
  EXPECT_EQ(data.CountTotalGoldLost(), 7);
  EXPECT_EQ(data.CountTotalHotpotLost(), 2);
  // The first loss alone is 2147483648, already one more than INT32_MAX, before the second is
  // added.
  data.NotifyItems = {Notify(INT32_MIN), Notify(-1)};
  EXPECT_EQ(data.CountTotalGoldLost(), INT32_MAX) << "saturates instead of wrapping";
}

TEST(BattleProfile, DefenceSetupOfALevelIsTheOneWithMostTowersFirstAmongEquals) {
  PlayerBattleData data;
  const auto a = DefenceSetup("L", 5), b = DefenceSetup("L", 9), c = DefenceSetup("L", 9), other = DefenceSetup("M", 20);
  // The weaker setup comes first and the strongest of all belongs to another level, so neither
  // list position nor tower count alone gives the right answer. Of b and c, both with 9 towers, b
  // comes earlier.
  data.DefenseInfos = {a, other, nullptr, b, c};
  EXPECT_EQ(data.GetDefenseInfo("L"), b);
  EXPECT_EQ(data.GetDefenseInfo("M"), other);
  EXPECT_EQ(data.GetDefenseInfo("N"), nullptr);
  EXPECT_EQ(data.GetDefenseInfo(""), nullptr);
  EXPECT_EQ(data.GetDefenseInfo(std::nullopt), nullptr);
}

TEST(BattleProfile, OnStagePetsAreCountedOverBothListsOfTheSide) {
  PlayerBattleData data;
  auto first = Notify(0), second = Notify(0);
  first->OnStageDefendPets = {"cat", "dog"};
  first->DefeatedDefendPets = {"cat"};
  first->OnStageAttackPets = {"fox"};
  second->DefeatedDefendPets = {"dog", "cat"};
  data.NotifyItems = {first, nullptr, second};
  using Counts = std::vector<std::pair<std::string, std::int32_t>>;
  // The cat is counted twice in the first notification, on stage and defeated, and once in the
  // second, which makes 3. The vectors are compared in order, so the cat must also come before the
  // dog.
  EXPECT_EQ(data.GetOnStagePetsInNotifyItems(BattleSides::Defend), (Counts{{"cat", 3}, {"dog", 2}}));
  EXPECT_EQ(data.GetOnStagePetsInNotifyItems(BattleSides::Attack), (Counts{{"fox", 1}}));
}

// The new value is the level less the occurrences, not the old strengthen less them: the dog goes
// from 1 to 3 because 4 - 1 = 3. The cat would reach 3 - 5 = -2 and stops at 0.
TEST(BattleProfile, StrengthenOfDefendingPetsFallsByTheirOccurrencesNotBelowZero) {
  PlayerBattleData data;
  auto notify = Notify(0);
  notify->OnStageDefendPets = {"cat", "cat", "cat", "dog"};
  notify->DefeatedDefendPets = {"cat", "cat"};
  data.NotifyItems = {notify};
  auto pet = [](const char* key, int level, int strengthen) {
    auto p = std::make_shared<PlayerPetItem>();
    p->Pet = key;
    p->Level = level;
    p->Strengthen = strengthen;
    return p;
  };
  const auto cat = pet("cat", 3, 3), dog = pet("dog", 4, 1), owl = pet("owl", 2, 2);
  data.Pets = {cat, dog, owl};
  const auto fixed = data.FixStrengthenPets();
  EXPECT_EQ(cat->Strengthen, 0) << "level 3, five times";
  EXPECT_EQ(dog->Strengthen, 3);
  EXPECT_EQ(owl->Strengthen, 2) << "in no defend-side list";
  ASSERT_EQ(fixed.size(), 3u);
  // Comparing pointers shows that the pets are changed in place and not copied.
  EXPECT_EQ(fixed[0], cat) << "the same pets";
}

// EndOffset is in ticks from now, 10000000 being one second. A started revenge blocks the offer up
// to and including its end time, and one tick later it is offered again. When none was started the
// end time plays no part, as the first row shows against the sixth.
TEST(BattleNotifications, OfferRevengeOnlyForALostDefenceWhoseRevengeIsOver) {
  const Vessa::DateTime now(637134336000000000LL);
  struct Case {
    BattleNotifyTypes Type;
    bool AttackerWin;
    bool Started;
    std::int64_t EndOffset;
    bool Offered;
  };
  const Case cases[] = {
      {BattleNotifyTypes::Defend, true, false, 0, true},      {BattleNotifyTypes::Defend, false, false, 0, false},
      {BattleNotifyTypes::Attack, true, false, 0, false},     {BattleNotifyTypes::RevengeDefend, true, false, 0, false},
      {BattleNotifyTypes::Defend, true, true, 10000000, false}, {BattleNotifyTypes::Defend, true, true, 0, false},
      {BattleNotifyTypes::Defend, true, true, -1, true},
  };
  for (const Case& c : cases) {
    BattleNotifyItem n;
    n.BattleType = c.Type;
    n.AttackerWin = c.AttackerWin;
    n.RevengeStarted = c.Started;
    n.RevengeEndTime = Vessa::DateTime(now.Ticks() + c.EndOffset);
    EXPECT_EQ(n.CanRevenge(now), c.Offered) << static_cast<int>(c.Type) << c.AttackerWin << c.Started << c.EndOffset;
  }
}

// An empty name and an absent one both fall back to the id, and id 0 then gives the system. A name
// that is present wins even with id 0.
TEST(BattleNotifications, PlayersAreShownByNameOrIdOrAsTheSystem) {
  EXPECT_EQ(PlayerDisplayName("Ann", 42), "Ann");
  EXPECT_EQ(PlayerDisplayName("", 42), "ID:42");
  EXPECT_EQ(PlayerDisplayName(std::nullopt, 0), "System");
  EXPECT_EQ(PlayerDisplayName("7", 0), "7");
}

}  // namespace
}  // namespace Vavovi::Model
