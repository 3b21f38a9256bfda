// Every change raiser, one row each: the event hears the very record, then
// OnNotify sees it, then the tree paths of that kind of change are told, in
// that order (a field of the save is written with its current value, a path
// that holds none is told to read again); with no listener the rest still runs; a throwing listener
// stops the raise before OnNotify and the tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/reactive/rez_tree.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using Paths = std::vector<std::string>;

class RaisingCache final : public GameDataCache {
public:
#define DUDOD_OPEN_RAISER(Raiser, Field, Type) using GameDataCache::Raiser;
  DUDOD_CACHE_EVENTS(DUDOD_OPEN_RAISER)
#undef DUDOD_OPEN_RAISER
  std::vector<Vessa::Boxed> notified;
  // How many tree paths had been told when OnNotify ran.
  std::vector<std::size_t> touchedAtNotify;
  const std::vector<std::string>* touched = nullptr;

protected:
  void OnNotify(const Vessa::Boxed& notify) override {
    notified.push_back(notify);
    touchedAtNotify.push_back(touched ? touched->size() : 0);
  }
};

enum class Listening { One, None, Throwing };

struct Row {
  std::string name;
  std::function<Paths(Listening)> raise;
  Paths paths;
};

template <class T, class F>
std::shared_ptr<T> Make(F fill) {
  auto r = std::make_shared<T>();
  fill(*r);
  return r;
}

class Raisers : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    cache.touched = &touched;
    cache.SetRez(tree);
    cache.SetData(std::make_shared<Model::GameData>());
    updates = tree->PathUpdate.Add([this](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathEventArgs& e) {
      touched.push_back("update " + e.Path.ToString());
    });
    sets = tree->PathSet.Add([this](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathValueEventArgs& e) {
      touched.push_back("set " + e.Path.ToString());
    });
  }
  void TearDown() override {
    updates->Dispose();
    sets->Dispose();
    CacheTest::TearDown();
  }

  template <class T>
  using Event = Vessa::Rez::RezEventHandle<std::shared_ptr<T>> GameDataCache::*;
  template <class T>
  using Raiser = void (GameDataCache::*)(const std::shared_ptr<T>&);

  // One row: raising `push` through `raiser` must reach `event`.
  template <class T>
  Row R(std::string name, Event<T> event, Raiser<T> raiser, std::shared_ptr<T> push, Paths paths) {
    return Row{std::move(name),
               [this, event, raiser, push](Listening mode) { return Raise(cache.*event, raiser, push, mode); },
               std::move(paths)};
  }
  template <class T>
  Row R(std::string name, Event<T> event, Raiser<T> raiser, Paths paths) {
    return R(std::move(name), event, raiser, std::make_shared<T>(), std::move(paths));
  }

  template <class T>
  Paths Raise(Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event, Raiser<T> raiser, const std::shared_ptr<T>& push,
              Listening mode) {
    touched.clear();
    cache.notified.clear();
    cache.touchedAtNotify.clear();
    std::vector<std::shared_ptr<T>> heard;
    std::shared_ptr<Vessa::IDisposable> listener;
    if (mode == Listening::One) {
      listener = event.AddListener([&](const std::shared_ptr<T>& p) {
        EXPECT_TRUE(cache.notified.empty()) << "the event runs before OnNotify";
        EXPECT_TRUE(touched.empty()) << "the event runs before the tree";
        heard.push_back(p);
      });
    } else if (mode == Listening::Throwing) {
      listener = event.AddListener([](const std::shared_ptr<T>&) { throw std::runtime_error("listener"); });
    }
    if (mode == Listening::Throwing) {
      EXPECT_THROW((cache.*raiser)(push), std::runtime_error);
      listener->Dispose();
      EXPECT_TRUE(cache.notified.empty()) << "a throwing listener stops OnNotify";
      EXPECT_TRUE(touched.empty()) << "a throwing listener stops the tree";
      return touched;
    }
    (cache.*raiser)(push);
    if (listener) {
      listener->Dispose();
      EXPECT_EQ(heard, std::vector<std::shared_ptr<T>>{push}) << "the event hears the very record once";
    }
    EXPECT_EQ(cache.notified.size(), 1u);
    if (!cache.notified.empty()) {
      EXPECT_EQ(cache.notified[0].template TryGetRef<T>(), push) << "OnNotify sees the very record";
      EXPECT_EQ(cache.touchedAtNotify[0], 0u) << "OnNotify runs before the tree";
    }
    return touched;
  }

  RaisingCache cache;
  std::shared_ptr<Vessa::Rez::RezTree> tree = std::make_shared<Vessa::Rez::RezTree>();
  Paths touched;
  std::shared_ptr<Vessa::IDisposable> updates, sets;
};

// What an update of a "GameData" path tells through the computed paths
// mapped from it.
const Paths kLevelPaths = {
    "set GameData.CharacterLevel",
    "update GameDataComputed.NextLevelExperience",
    "update GameDataComputed.ExperienceValueRate",
    "update GameDataComputed.MaxVitality",
    "update GameDataComputed.MaxGold",
    "update GameDataComputed.GoldValueRate",
    "update GameDataComputed.MaxRing",
    "update GameDataComputed.RingValueRate",
    "update GameDataComputed.MaxGoldCat",
    "update GameDataComputed.MaxRingCat",
    "update GameDataComputed.IsChallengeCatMaxReached",
};


TEST_F(Raisers, EachRaiserHearsTellsAndRefreshesInOrder) {
  using C = GameDataCache;
  using Model::CurrencyTypes;
  using Model::ChestTypes;
  using RC = RaisingCache;
  const auto currency = [](CurrencyTypes type) {
    return Make<P::CurrencyUpdateNotify>([type](auto& p) { p.CurrencyType = type; });
  };
  const auto chest = [](ChestTypes type) { return Make<P::ChestStateNotify>([type](auto& p) { p.Type = type; }); };
  auto level = std::make_shared<Model::PlayerLevelItem>();
  level->Level = "L3";
  auto pet = Pet("Pet_A");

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
      R("chest none", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::None), {}),
      R("timer chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Timer), {"set GameData.TimerChest"}),
      R("challenge chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Challenge),
        {"set GameData.ChallengeChest"}),
      R("gold buying chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::GoldBuying),
        {"set GameData.GoldBuyingChest"}),
      R("ring chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Ring), {"set GameData.RingChest"}),
      R("level chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Level), {}),
      R("guild chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Guild), {}),
      R("guild adventure chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::GuildAdventure), {}),
      R("server time", &C::ServerTimeUpdated, &RC::OnServerTimeUpdated, {"update ServerTime"}),
      R("custom data", &C::CustomDataUpdated, &RC::OnCustomDataUpdated,
        Make<P::CustomDataNotify>([](auto& p) {
          p.Key = "Tutorial";
          p.Value = "done";
        }),
        {"set GameDataMapped.CustomDatas.Tutorial"}),
      // A dotted key is a deeper path, not one odd name.
      R("custom data with a dotted key", &C::CustomDataUpdated, &RC::OnCustomDataUpdated,
        Make<P::CustomDataNotify>([](auto& p) {
          p.Key = "a.b";
          p.Value = "v";
        }),
        {"set GameDataMapped.CustomDatas.a.b"}),
      R("client trigger", &C::ClientGlobalTriggerUpdated, &RC::OnClientGlobalTriggerUpdated,
        Make<P::ClientGlobalTriggerNotify>([](auto& p) { p.Key = "Trigger_1"; }),
        {"set GameDataMapped.GlobalTriggers.Trigger_1"}),
      R("client trigger enabled", &C::ClientGlobalTriggerUpdated, &RC::OnClientGlobalTriggerUpdated,
        Make<P::ClientGlobalTriggerNotify>([](auto& p) {
          p.Key = "Trigger_2";
          p.Enabled = true;
        }),
        {"set GameDataMapped.GlobalTriggers.Trigger_2"}),
      R("gold cat", &C::GoldCatStateUpdated, &RC::OnGoldCatStateUpdated, {"set GameData.GoldCat"}),
      R("ring cat", &C::RingCatStateUpdated, &RC::OnRingCatStateUpdated, {"set GameData.RingCat"}),
      R("protection cat", &C::ProtectionCatStateUpdated, &RC::OnProtectionCatStateUpdated,
        {"set GameData.ProtectionCat"}),
      R("hotpot slot", &C::HotpotSlotUpdated, &RC::OnHotpotSlotUpdated,
        Make<P::HotpotSlotStateNotify>([](auto& p) { p.Index = 1; }), {"update GameData.HotpotSlots.[1]"}),
      R("cooking slot", &C::CookingSlotUpdated, &RC::OnCookingSlotUpdated,
        Make<P::CookingSlotStateNotify>([](auto& p) { p.Index = 0; }), {"update GameData.CookingSlots.[0]"}),
      R("battle refreshed", &C::BattleRefreshed, &RC::OnBattleRefreshed, {"set GameData.CurrentBattleMatch"}),
      R("refresh price", &C::RefreshBattlePriceUpdated, &RC::OnRefreshBattlePriceUpdated,
        {"set GameData.RefreshBattleGold", "set GameData.RefreshBattleResetTime",
         "set GameData.RefreshBattleTimes"}),
      R("battle notify", &C::BattleNotifyAdded, &RC::OnBattleNotifyAdded, {"set GameData.BattleNotifyItems"}),
      R("character level", &C::CharacterLevelUp, &RC::OnCharacterLevelUp, kLevelPaths),
      R("revenge", &C::RevengeStateUpdated, &RC::OnRevengeStateUpdated, {"set GameData.BattleNotifyItems"}),
      R("protection end", &C::BattleProtectEndTimeUpdated, &RC::OnBattleProtectEndTimeUpdated,
        {"set GameData.BattleProtectEndTime"}),
      R("shop card item", &C::ShopCardItemUpdated, &RC::OnShopCardItemUpdated,
        Make<P::ShopCardItemNotify>([](auto& p) { p.Index = 3; }), {"update GameData.ShopCardItems.[3]"}),
      R("shop chest", &C::ShopChestUpdated, &RC::OnShopChestUpdated,
        Make<P::ShopChestNotify>([](auto& p) { p.Index = 2; }), {"set GameData.ShopChests.[2]"}),
      R("equip slots", &C::EquipPetOpenSlotUpdated, &RC::OnEquipPetOpenSlotUpdated,
        {"set GameData.EquipPetAttackSlots"}),
      R("shop card strength", &C::ShopCardStrengthUpdated, &RC::OnShopCardStrengthUpdated, {}),
      R("headline", &C::GameHeadlineMessageUpdated, &RC::OnGameHeadlineMessageUpdated, {}),
      R("game system", &C::OpenGameSystemUpdated, &RC::OnOpenGameSystemUpdated,
        Make<P::OpenGameSystemNotify>([](auto& p) { p.GameSystem = Model::GameSystemEnum::GoldCat; }),
        {"set GameDataMapped.OpenSystems.GoldCat"}),
      R("guild system", &C::OpenGameSystemUpdated, &RC::OnOpenGameSystemUpdated,
        Make<P::OpenGameSystemNotify>([](auto& p) { p.GameSystem = Model::GameSystemEnum::Guild; }),
        {"set GameDataMapped.OpenSystems.Guild"}),
      R("player brief", &C::PlayerBriefUpdated, &RC::OnPlayerBriefUpdated, {}),
      R("defense", &C::DefenseUpdated, &RC::OnDefenseUpdated, {}),
      R("daily task", &C::DailyTaskUpdated, &RC::OnDailyTaskUpdated, {}),
      R("daily task cleared", &C::DailyTaskCleared, &RC::OnDailyTaskCleared, {}),
      R("mail", &C::MailStateUpdated, &RC::OnMailStateUpdated, {}),
      R("defend towers", &C::AverageDefendTowerCountUpdated, &RC::OnAverageDefendTowerCountUpdated, {}),
      R("resource island", &C::ResourceIslandUpdated, &RC::OnResourceIslandUpdated, {}),
      R("ad views", &C::AdViewTimesUpdated, &RC::OnAdViewTimesUpdated, {}),
      R("daily ads", &C::DailyAdsUpdated, &RC::OnDailyAdsUpdated, {}),
      R("solo adventure", &C::SoloAdventureUpdated, &RC::OnSoloAdventureUpdated, {}),
      R("season", &C::SeasonDataUpdated, &RC::OnSeasonDataUpdated, {}),
      R("promotion", &C::PromotionUpdated, &RC::OnPromotionUpdated, {}),
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.raise(Listening::One), row.paths);
    EXPECT_EQ(row.raise(Listening::None), row.paths) << "no listener: OnNotify and the tree all the same";
    EXPECT_EQ(row.raise(Listening::Throwing), Paths{});
  }
  EXPECT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.Tutorial"), "done");
  EXPECT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.a.b"), "v");
  EXPECT_FALSE(tree->GetData<bool>("GameDataMapped.GlobalTriggers.Trigger_1"));
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.GlobalTriggers.Trigger_2"));
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.OpenSystems.Guild"));
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.OpenSystems.GoldCat"));
  EXPECT_EQ(tree->GetData<std::shared_ptr<Model::PlayerPetItem>>("GameDataMapped.Pets.Pet_A"), pet);
}

// A throwing listener of an update operation: the data change already made
// stays and the exception reaches the caller.
TEST_F(Raisers, AThrowingListenerLeavesTheChangeMade) {
  auto thrower = cache.BattleProtectEndTimeUpdated.AddListener(
      [](const std::shared_ptr<P::BattleProtectEndTimeNotify>&) { throw std::runtime_error("listener"); });
  const Vessa::DateTime end(2026, 12, 27, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);
  touched.clear();
  EXPECT_THROW(cache.UpdateProtectionEndTime(end), std::runtime_error);
  EXPECT_EQ(cache.Data()->BattleProtectEndTime, end);
  EXPECT_TRUE(cache.notified.empty());
  EXPECT_TRUE(touched.empty());
  thrower->Dispose();
}

// A throwing listener is the last one the raise reaches.
TEST_F(Raisers, AThrowingListenerStopsTheListenersAfterIt) {
  auto thrower = cache.CurrencyUpdated.AddListener(
      [](const std::shared_ptr<P::CurrencyUpdateNotify>&) { throw std::runtime_error("listener"); });
  int later = 0;
  auto after = cache.CurrencyUpdated.AddListener([&](const std::shared_ptr<P::CurrencyUpdateNotify>&) { ++later; });
  EXPECT_THROW(cache.OnCurrencyUpdated(std::make_shared<P::CurrencyUpdateNotify>()), std::runtime_error);
  EXPECT_EQ(later, 0);
  thrower->Dispose();
  after->Dispose();
}

TEST_F(Raisers, ListenersSurviveAnotherLogin) {
  int heard = 0;
  auto listener = cache.DailyTaskCleared.AddListener([&](const std::shared_ptr<P::DailyTaskClearNotify>&) { ++heard; });
  cache.SetData(std::make_shared<Model::GameData>());
  cache.OnDailyTaskCleared(std::make_shared<P::DailyTaskClearNotify>());
  EXPECT_EQ(heard, 1);
  listener->Dispose();
}

// Listeners run in the order of adding; one added twice runs twice.
TEST_F(Raisers, ListenersRunInOrderOfAdding) {
  std::string calls;
  auto a = [&](const std::shared_ptr<P::DefenseUpdateNotify>&) { calls += "a"; };
  auto first = cache.DefenseUpdated.AddListener(a);
  auto second = cache.DefenseUpdated.AddListener([&](const std::shared_ptr<P::DefenseUpdateNotify>&) { calls += "b"; });
  auto third = cache.DefenseUpdated.AddListener(a);
  cache.OnDefenseUpdated(std::make_shared<P::DefenseUpdateNotify>());
  EXPECT_EQ(calls, "aba");
  third->Dispose();
  calls.clear();
  cache.OnDefenseUpdated(std::make_shared<P::DefenseUpdateNotify>());
  EXPECT_EQ(calls, "ab");
  first->Dispose();
  second->Dispose();
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
