// Every change raiser, one row each: the event hears the very record, then
// OnNotify sees it, then the tree paths of that kind of change are told, in
// that order (a field of the save is written with its current value, a path
// that holds none is told to read again); with no listener the rest still
// runs; a throwing listener stops the raise before OnNotify and the tree.
// The profile, level, pet and deck events here, with the raisers' other
// rules; chests to battle in game_data_cache_raisers_battle_test.cpp, shop
// to promotions in game_data_cache_raisers_shop_test.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/cache/cache_raisers_test.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

// Plays the profile, level, pet and deck raisers as rows of event, raising method, optional record
// and expected tree traffic, and then tests the listener rules one by one. The tests use the
// fixture's cache, its tree and the logs of notifications and touched paths. The later tests add
// listeners by hand and keep the returned handles, which they dispose before the locals captured
// by those listeners go out of scope.
TEST_F(Raisers, EachRaiserHearsTellsAndRefreshesInOrder) {
  using C = GameDataCache;
  using Model::CurrencyTypes;
  using RC = RaisingCache;
  // Only the currency type is set, so the rows show how that field alone selects the paths.
  const auto currency = [](CurrencyTypes type) {
    return Make<P::CurrencyUpdateNotify>([type](auto& p) { p.CurrencyType = type; });
  };
  auto level = std::make_shared<Model::PlayerLevelItem>();
  // Ends the expected path of the level state row, GameDataMapped.Levels.L3.
  level->Level = "L3";
  // Kept in a local because the last expectation compares the tree's entry with this very object.
  auto pet = Pet("Pet_A");

  // The order inside a list counts: Gold expects its field written first and GoldValueRate told to
  // read again after it, since the rate is computed from the field. A record without its key or
  // item falls back to the base path: LevelAdded with "L7" tells GameDataMapped.Levels.L7, without
  // a key GameDataMapped.Levels.
  const std::vector<Row> rows = {
      R("character ability", &C::CharacterAbilityUpdated, &RC::OnCharacterAbilityUpdated, {}),
      R("currency none", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::None), {}),
      R("experience", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::Experience),
        {"set GameData.Experience", "update GameDataComputed.ExperienceValueRate"}),
      R("vitality", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::Vitality),
        {"set GameData.Vitality"}),
      R("gold", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::Gold),
        {"set GameData.Gold", "update GameDataComputed.GoldValueRate"}),
      R("diamond", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::Diamond),
        {"set GameData.Diamond"}),
      R("star", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::Star), {"set GameData.Star"}),
      R("ring", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::Ring),
        {"set GameData.Ring", "update GameDataComputed.RingValueRate"}),
      R("rank", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::Rank),
        {"set GameData.BattleRank"}),
      R("wasabi", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::Wasabi), {}),
      R("black iron coin", &C::CurrencyUpdated, &RC::OnCurrencyUpdated, currency(CurrencyTypes::BlackIronCoin), {}),
      R("inventory", &C::InventoryUpdated, &RC::OnInventoryUpdated, {}),
      R("player name", &C::PlayerNameUpdated, &RC::OnPlayerNameUpdated, {"set GameData.PlayerName"}),
      R("level state", &C::LevelStateUpdated, &RC::OnLevelStateUpdated,
        Make<P::LevelStateNotify>([&](auto& p) { p.Item = level; }), {"update GameDataMapped.Levels.L3"}),
      R("playing state", &C::LevelPlayingStateUpdated, &RC::OnLevelPlayingStateUpdated,
        {"set GameData.CurrentLevel", "set GameData.IsLevelStarted", "set GameData.IsBattleStarted",
         "set GameData.LevelStartTime", "set GameData.PlayingEndTime"}),
      R("level added", &C::LevelAdded, &RC::OnLevelAdded, Make<P::LevelAddNotify>([](auto& p) { p.Key = "L7"; }),
        {"update GameDataMapped.Levels.L7"}),
      R("level added without key", &C::LevelAdded, &RC::OnLevelAdded, {"update GameDataMapped.Levels"}),
      R("story reward", &C::StoryRewardUpdated, &RC::OnStoryRewardUpdated,
        Make<P::StoryRewardUpdateNotify>([](auto& p) { p.RewardKey = "Reward_1"; }),
        {"update GameDataMapped.StoryRewards.Reward_1"}),
      R("story reward without key", &C::StoryRewardUpdated, &RC::OnStoryRewardUpdated,
        {"update GameDataMapped.StoryRewards"}),
      R("level state without item", &C::LevelStateUpdated, &RC::OnLevelStateUpdated,
        {"update GameDataMapped.Levels"}),
      R("stick", &C::StickUpdated, &RC::OnStickItemUpdated, {}),
      R("pet", &C::PetUpdated, &RC::OnPetItemUpdated, Make<P::PetItemNotify>([&](auto& p) { p.Item = pet; }),
        {"set GameDataMapped.Pets.Pet_A"}),
      R("magic item", &C::MagicItemUpdated, &RC::OnMagicItemUpdated, {"set GameData.MagicItems"}),
      R("pet equipped", &C::PetEquiped, &RC::OnPetEquiped,
        Make<P::PetEquipNotify>([](auto& p) { p.CardDeck = Model::CardDeckTypes::C; }), {"update GameData.C"}),
      R("pet equipped in deck D", &C::PetEquiped, &RC::OnPetEquiped,
        Make<P::PetEquipNotify>([](auto& p) { p.CardDeck = Model::CardDeckTypes::D; }), {"update GameData.D"}),
      R("profession unlocked", &C::ProfessionUnlocked, &RC::OnProfessionUnlocked,
        {"set GameData.CharacterAbility"}),
      R("profession changed", &C::ProfessionChanged, &RC::OnProfessionChanged,
        Make<P::ProfessionNotify>([](auto& p) { p.CardDeck = Model::CardDeckTypes::B; }), {"update GameData.B"}),
      R("profession changed in deck D", &C::ProfessionChanged, &RC::OnProfessionChanged,
        Make<P::ProfessionNotify>([](auto& p) { p.CardDeck = Model::CardDeckTypes::D; }), {"update GameData.D"}),
      R("card deck", &C::CardDeckChanged, &RC::OnCardDeckChanged,
        {"set GameData.SelectedAttackCardDeck", "set GameData.SelectedDefendCardDeck"}),
  };
  Check(rows);
  // Shared pointers compare by address, so an equal copy of the pet would fail here.
  EXPECT_EQ(tree->GetData<std::shared_ptr<Model::PlayerPetItem>>("GameDataMapped.Pets.Pet_A"), pet);
}

// A throwing listener of an update operation: the data change already made
// stays and the exception reaches the caller.
TEST_F(Raisers, AThrowingListenerLeavesTheChangeMade) {
  auto thrower = cache.BattleProtectEndTimeUpdated.AddListener(
      [](const std::shared_ptr<P::BattleProtectEndTimeNotify>&) { throw std::runtime_error("listener"); });
  const Vessa::DateTime end(2026, 12, 27, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);
  // Drops what was logged earlier, so the empty log expected below speaks of this call alone.
  touched.clear();
  EXPECT_THROW(cache.UpdateProtectionEndTime(end), std::runtime_error);
  // The new time is in the save although the raise failed: the update writes the data before it
  // raises.
  EXPECT_EQ(cache.Data()->BattleProtectEndTime, end);
  // The exception left the raise before OnNotify, and so before the tree paths, which come after
  // it.
  EXPECT_TRUE(cache.notified.empty());
  EXPECT_TRUE(touched.empty());
  thrower->Dispose();
}

// A throwing listener is the last one the raise reaches.
TEST_F(Raisers, AThrowingListenerStopsTheListenersAfterIt) {
  auto thrower = cache.CurrencyUpdated.AddListener(
      [](const std::shared_ptr<P::CurrencyUpdateNotify>&) { throw std::runtime_error("listener"); });
  int later = 0;
  // Has to be added after the thrower: listeners run in the order of adding, so an earlier one
  // would already have counted.
  auto after = cache.CurrencyUpdated.AddListener([&](const std::shared_ptr<P::CurrencyUpdateNotify>&) { ++later; });
  EXPECT_THROW(cache.OnCurrencyUpdated(std::make_shared<P::CurrencyUpdateNotify>()), std::runtime_error);
  EXPECT_EQ(later, 0);
  thrower->Dispose();
  after->Dispose();
}

// Listeners belong to the cache and not to the save, so replacing the save with SetData must
// neither drop nor double them.
TEST_F(Raisers, ListenersSurviveAnotherLogin) {
  int heard = 0;
  auto listener = cache.DailyTaskCleared.AddListener([&](const std::shared_ptr<P::DailyTaskClearNotify>&) { ++heard; });
  cache.SetData(std::make_shared<Model::GameData>());
  cache.OnDailyTaskCleared(std::make_shared<P::DailyTaskClearNotify>());
  // Zero would mean the listener was lost with the old save, two that it was registered again.
  EXPECT_EQ(heard, 1);
  listener->Dispose();
}

// Listeners run in the order of adding; one added twice runs twice.
TEST_F(Raisers, ListenersRunInOrderOfAdding) {
  std::string calls;
  // One callable is added twice below, with another between, so the text shows both order and
  // repetition.
  auto a = [&](const std::shared_ptr<P::DefenseUpdateNotify>&) { calls += "a"; };
  auto first = cache.DefenseUpdated.AddListener(a);
  auto second = cache.DefenseUpdated.AddListener([&](const std::shared_ptr<P::DefenseUpdateNotify>&) { calls += "b"; });
  auto third = cache.DefenseUpdated.AddListener(a);
  cache.OnDefenseUpdated(std::make_shared<P::DefenseUpdateNotify>());
  // Traced by registration: first adds "a", second "b", third "a" again.
  EXPECT_EQ(calls, "aba");
  // Ends one registration only; the first, made from the same callable, must stay.
  third->Dispose();
  // Without this the second raise would append to "aba".
  calls.clear();
  cache.OnDefenseUpdated(std::make_shared<P::DefenseUpdateNotify>());
  // The remaining "a" still comes before "b", so the removal left the order of the others as it
  // was.
  EXPECT_EQ(calls, "ab");
  first->Dispose();
  second->Dispose();
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
