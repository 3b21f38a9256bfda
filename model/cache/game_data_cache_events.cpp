// The change raisers: each announces one kind of change through its event,
// OnNotify and the tree paths that show it.
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/types/record_io.h"
#include "model/cache/cache_push_records.h"
#include "model/cache/cache_text.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;
using Model::CurrencyTypes;

namespace {

using Internal::EnumName;
using Internal::Text;

// "GameData" children shown by a currency; none for the sauces and coins.
const char* CurrencyChild(CurrencyTypes type) {
  switch (type) {
    case CurrencyTypes::Experience: return "Experience";
    case CurrencyTypes::Vitality: return "Vitality";
    case CurrencyTypes::Gold: return "Gold";
    case CurrencyTypes::Diamond: return "Diamond";
    case CurrencyTypes::Star: return "Star";
    case CurrencyTypes::Ring: return "Ring";
    case CurrencyTypes::Rank: return "BattleRank";
    default: return nullptr;
  }
}

const char* ChestChild(Model::ChestTypes type) {
  switch (type) {
    case Model::ChestTypes::Timer: return "TimerChest";
    case Model::ChestTypes::Challenge: return "ChallengeChest";
    case Model::ChestTypes::GoldBuying: return "GoldBuyingChest";
    case Model::ChestTypes::Ring: return "RingChest";
    default: return nullptr;
  }
}

// A key from a push under a base path; a missing or empty key names the
// base path itself (appending an empty key would give a path that equals
// no node's, "Base." rather than "Base").
GameDataCache::RezPath Under(const GameDataCache::RezPath& base, const std::string& key) {
  return key.empty() ? base : base + key;
}

// The save's fields by name, each boxed as the record's own exchange boxes
// it (and so as the deep publication stored it), for the refreshes below.
using FieldBoxer = Vessa::Boxed (*)(const Model::GameData&);

template <std::size_t I>
Vessa::Boxed BoxField(const Model::GameData& data) {
  static constexpr auto fields = Model::GameData::Fields();
  constexpr const auto& field = Vessa::FieldAt<I>(fields);
  using Member = typename std::remove_cvref_t<decltype(field)>::MemberType;
  return Vessa::FieldCodec<Member>::Box(data.*field.Member);
}

template <std::size_t... I>
TextMap<FieldBoxer> MakeFieldBoxers(std::index_sequence<I...>) {
  static constexpr auto fields = Model::GameData::Fields();
  TextMap<FieldBoxer> out;
  (out.emplace(std::string(Vessa::FieldAt<I>(fields).Name), &BoxField<I>), ...);
  return out;
}

const TextMap<FieldBoxer>& FieldBoxers() {
  static const TextMap<FieldBoxer> boxers = MakeFieldBoxers(
      std::make_index_sequence<Vessa::FieldCount<decltype(Model::GameData::Fields())>>());
  return boxers;
}

}  // namespace

void GameDataCache::PublishCurrent(const Refresh& refresh) {
  const auto& boxers = FieldBoxers();
  const auto it = _data ? boxers.find(refresh.Field) : boxers.end();
  if (it == boxers.end()) {
    _rezTree->UpdateData(refresh.Path);
    return;
  }
  Vessa::Boxed value = it->second(*_data);
  if (refresh.Index >= 0) {
    const auto* ref = value.TryGetObject();
    const auto* list = ref ? dynamic_cast<const Vessa::IBoxedElements*>(ref->get()) : nullptr;
    if (!list || static_cast<std::size_t>(refresh.Index) >= list->ElementCount()) {
      _rezTree->UpdateData(refresh.Path);
      return;
    }
    value = list->ElementAt(static_cast<std::size_t>(refresh.Index));
  }
  // A record or a list is published deep, so the paths below it show the
  // current values too.
  if (value.IsObject())
    _rezTree->SetDeepBoxed(refresh.Path, value);
  else
    _rezTree->SetBoxed(refresh.Path, value);
}

template <class T>
void GameDataCache::Announce(const Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event, const std::shared_ptr<T>& push,
                             std::initializer_list<Refresh> refreshes, void (GameDataCache::*store)(const T&)) {
  if (pending_) {
    // Reached while a new state is being built: told once it is in place.
    pending_->push_back([this, &event, push, later = std::vector<Refresh>(refreshes), store] {
      AnnounceNow(event, push, later.data(), later.data() + later.size(), store);
    });
    return;
  }
  AnnounceNow(event, push, refreshes.begin(), refreshes.end(), store);
}

template <class T>
void GameDataCache::AnnounceNow(const Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event,
                                const std::shared_ptr<T>& push, const Refresh* first, const Refresh* last,
                                void (GameDataCache::*store)(const T&)) {
  // A listener may destroy the cache: nothing of it is touched after that.
  AliveWatch watch(*this);
  event.Invoke(push);
  if (watch.Gone()) return;
  OnNotify(Vessa::Boxed(push));
  for (; first != last; ++first) {
    if (watch.Gone() || !_rezTree) return;
    PublishCurrent(*first);
  }
  if (store && !watch.Gone() && _rezTree) (this->*store)(*push);
}

#define DUDOD_QUIET_RAISER(Raiser, Field, Type) \
  void GameDataCache::Raiser(const std::shared_ptr<P::Type>& push) { Announce(Field, push); }
#define DUDOD_DATA_RAISER(Raiser, Field, Type, ...)                 \
  void GameDataCache::Raiser(const std::shared_ptr<P::Type>& push) { \
    const RezPath& data = Rez_GameData();                            \
    Announce(Field, push, {__VA_ARGS__});                            \
  }
// One "GameData" child: its path and the field it shows.
#define DUDOD_FIELD(Name) Refresh{data + Name, Name}
#define DUDOD_ELEMENT(Name, Index) Refresh{data + Name + (Index), Name, (Index)}

DUDOD_QUIET_RAISER(OnCharacterAbilityUpdated, CharacterAbilityUpdated, CharacterAbilityNotify)
DUDOD_QUIET_RAISER(OnInventoryUpdated, InventoryUpdated, InventoryUpdateNotify)
DUDOD_DATA_RAISER(OnPlayerNameUpdated, PlayerNameUpdated, PlayerNameUpdateNotify, DUDOD_FIELD("PlayerName"))
DUDOD_DATA_RAISER(OnLevelPlayingStateUpdated, LevelPlayingStateUpdated, LevelPlayingStateNotify,
                  DUDOD_FIELD("CurrentLevel"), DUDOD_FIELD("IsLevelStarted"), DUDOD_FIELD("IsBattleStarted"),
                  DUDOD_FIELD("LevelStartTime"), DUDOD_FIELD("PlayingEndTime"))
DUDOD_QUIET_RAISER(OnStickItemUpdated, StickUpdated, StickItemNotify)
DUDOD_DATA_RAISER(OnMagicItemUpdated, MagicItemUpdated, MagicItemStateNotify, DUDOD_FIELD("MagicItems"))
// The deck's value name ("GameData.D") is no field of the save: only told.
DUDOD_DATA_RAISER(OnPetEquiped, PetEquiped, PetEquipNotify, Refresh{data + EnumName(push->CardDeck), {}})
DUDOD_DATA_RAISER(OnProfessionUnlocked, ProfessionUnlocked, ProfessionUnlockNotify, DUDOD_FIELD("CharacterAbility"))
DUDOD_DATA_RAISER(OnProfessionChanged, ProfessionChanged, ProfessionNotify, Refresh{data + EnumName(push->CardDeck), {}})
DUDOD_DATA_RAISER(OnCardDeckChanged, CardDeckChanged, CardDeckNotify, DUDOD_FIELD("SelectedAttackCardDeck"),
                  DUDOD_FIELD("SelectedDefendCardDeck"))
DUDOD_DATA_RAISER(OnGoldCatStateUpdated, GoldCatStateUpdated, GoldCatStateNotify, DUDOD_FIELD("GoldCat"))
DUDOD_DATA_RAISER(OnRingCatStateUpdated, RingCatStateUpdated, RingCatStateNotify, DUDOD_FIELD("RingCat"))
DUDOD_DATA_RAISER(OnProtectionCatStateUpdated, ProtectionCatStateUpdated, ProtectionCatStateNotify,
                  DUDOD_FIELD("ProtectionCat"))
DUDOD_DATA_RAISER(OnHotpotSlotUpdated, HotpotSlotUpdated, HotpotSlotStateNotify, DUDOD_ELEMENT("HotpotSlots", push->Index))
DUDOD_DATA_RAISER(OnCookingSlotUpdated, CookingSlotUpdated, CookingSlotStateNotify,
                  DUDOD_ELEMENT("CookingSlots", push->Index))
DUDOD_DATA_RAISER(OnBattleRefreshed, BattleRefreshed, RefreshBattleNotify, DUDOD_FIELD("CurrentBattleMatch"))
DUDOD_DATA_RAISER(OnRefreshBattlePriceUpdated, RefreshBattlePriceUpdated, RefreshBattlePriceNotify,
                  DUDOD_FIELD("RefreshBattleGold"), DUDOD_FIELD("RefreshBattleResetTime"), DUDOD_FIELD("RefreshBattleTimes"))
DUDOD_DATA_RAISER(OnBattleNotifyAdded, BattleNotifyAdded, BattleNotify, DUDOD_FIELD("BattleNotifyItems"))
DUDOD_DATA_RAISER(OnCharacterLevelUp, CharacterLevelUp, CharacterLevelUpNotify, DUDOD_FIELD("CharacterLevel"))
DUDOD_DATA_RAISER(OnRevengeStateUpdated, RevengeStateUpdated, RevengeStateNotify, DUDOD_FIELD("BattleNotifyItems"))
DUDOD_DATA_RAISER(OnBattleProtectEndTimeUpdated, BattleProtectEndTimeUpdated, BattleProtectEndTimeNotify,
                  DUDOD_FIELD("BattleProtectEndTime"))
DUDOD_DATA_RAISER(OnShopCardItemUpdated, ShopCardItemUpdated, ShopCardItemNotify, DUDOD_ELEMENT("ShopCardItems", push->Index))
DUDOD_DATA_RAISER(OnShopChestUpdated, ShopChestUpdated, ShopChestNotify, DUDOD_ELEMENT("ShopChests", push->Index))
DUDOD_DATA_RAISER(OnEquipPetOpenSlotUpdated, EquipPetOpenSlotUpdated, EquipPetOpenSlotNotify,
                  DUDOD_FIELD("EquipPetAttackSlots"))

DUDOD_QUIET_RAISER(OnShopCardStrengthUpdated, ShopCardStrengthUpdated, ShopCardStrengthNotify)
DUDOD_QUIET_RAISER(OnGameHeadlineMessageUpdated, GameHeadlineMessageUpdated, GameHeadlineMessageNotify)
DUDOD_QUIET_RAISER(OnPlayerBriefUpdated, PlayerBriefUpdated, PlayerBriefUpdateNotify)
DUDOD_QUIET_RAISER(OnDefenseUpdated, DefenseUpdated, DefenseUpdateNotify)
DUDOD_QUIET_RAISER(OnDailyTaskUpdated, DailyTaskUpdated, DailyTaskNotify)
DUDOD_QUIET_RAISER(OnDailyTaskCleared, DailyTaskCleared, DailyTaskClearNotify)
DUDOD_QUIET_RAISER(OnMailStateUpdated, MailStateUpdated, MailStateNotify)
DUDOD_QUIET_RAISER(OnAverageDefendTowerCountUpdated, AverageDefendTowerCountUpdated, AverageDefendTowerCountNotify)
DUDOD_QUIET_RAISER(OnResourceIslandUpdated, ResourceIslandUpdated, ResourceIslandNotify)
DUDOD_QUIET_RAISER(OnAdViewTimesUpdated, AdViewTimesUpdated, AdViewTimesNotify)
DUDOD_QUIET_RAISER(OnDailyAdsUpdated, DailyAdsUpdated, DailyAdsNotify)
DUDOD_QUIET_RAISER(OnSoloAdventureUpdated, SoloAdventureUpdated, SoloAdventureNotify)
DUDOD_QUIET_RAISER(OnSeasonDataUpdated, SeasonDataUpdated, SeasonDataNotify)
DUDOD_QUIET_RAISER(OnPromotionUpdated, PromotionUpdated, PromotionNotify)

#undef DUDOD_QUIET_RAISER
#undef DUDOD_DATA_RAISER
#undef DUDOD_FIELD
#undef DUDOD_ELEMENT

// The rows whose paths depend on more than a field of the push.

namespace {

// The currency's "GameData" refresh; null for the sauces and coins. Made
// once: a currency change is the most frequent raise.
const GameDataCache::Refresh* CurrencyRefresh(CurrencyTypes type) {
  static const auto make = [](const char* child) { return GameDataCache::Refresh{GameDataCache::Rez_GameData() + child, child}; };
  static const GameDataCache::Refresh rows[] = {make("Experience"), make("Vitality"), make("Gold"), make("Diamond"),
                                                make("Star"),       make("Ring"),     make("BattleRank")};
  const char* child = CurrencyChild(type);
  if (!child) return nullptr;
  for (const auto& row : rows)
    if (row.Field == child) return &row;
  return nullptr;
}

}  // namespace

void GameDataCache::OnCurrencyUpdated(const std::shared_ptr<P::CurrencyUpdateNotify>& push) {
  if (const Refresh* refresh = CurrencyRefresh(push->CurrencyType))
    Announce(CurrencyUpdated, push, {*refresh});
  else
    Announce(CurrencyUpdated, push);
}

void GameDataCache::OnChestUpdated(const std::shared_ptr<P::ChestStateNotify>& push) {
  const char* child = ChestChild(push->Type);
  if (child)
    Announce(ChestUpdated, push, {Refresh{Rez_GameData() + child, child}});
  else
    Announce(ChestUpdated, push);
}

// Paths under which nothing is stored: they are told to read again.

void GameDataCache::OnLevelStateUpdated(const std::shared_ptr<P::LevelStateNotify>& push) {
  Announce(LevelStateUpdated, push,
           {Refresh{Under(Rez_Mapped_Levels(), push->Item ? Text(push->Item->Level) : std::string()), {}}});
}

void GameDataCache::OnLevelAdded(const std::shared_ptr<P::LevelAddNotify>& push) {
  Announce(LevelAdded, push, {Refresh{Under(Rez_Mapped_Levels(), Text(push->Key)), {}}});
}

void GameDataCache::OnStoryRewardUpdated(const std::shared_ptr<P::StoryRewardUpdateNotify>& push) {
  Announce(StoryRewardUpdated, push, {Refresh{Under(Rez_Mapped_StoryRewards(), Text(push->RewardKey)), {}}});
}

void GameDataCache::OnServerTimeUpdated(const std::shared_ptr<P::ServerTimeUpdateNotify>& push) {
  Announce(ServerTimeUpdated, push, {Refresh{Rez_ServerTimePath(), {}}});
}

// The rows that store a value at a mapped path. A pet push's item is the
// server's copy; the cache's own item (which took its fields) is stored.

void GameDataCache::StoreMappedPet(const P::PetItemNotify& push) {
  if (!push.Item) return;
  const std::string key = Text(push.Item->Pet);
  auto pet = key.empty() ? nullptr : GetPetItem(key);
  _rezTree->SetData(Under(Rez_Mapped_Pets(), key), pet ? pet : push.Item);
}

// The cache builds these two pushes from its own entry: they are current.
void GameDataCache::StoreMappedCustomData(const P::CustomDataNotify& push) {
  _rezTree->SetData(Under(Rez_Mapped_CustomDatas(), Text(push.Key)), push.Value);
}

void GameDataCache::StoreMappedTrigger(const P::ClientGlobalTriggerNotify& push) {
  _rezTree->SetData(Under(Rez_Mapped_GlobalTriggers(), Text(push.Key)), push.Enabled);
}

void GameDataCache::StoreMappedSystem(const P::OpenGameSystemNotify& push) {
  _rezTree->SetData(Rez_Mapped_OpenSystems() + EnumName(push.GameSystem), true);
}

void GameDataCache::OnPetItemUpdated(const std::shared_ptr<P::PetItemNotify>& push) {
  Announce(PetUpdated, push, {}, &GameDataCache::StoreMappedPet);
}

void GameDataCache::OnCustomDataUpdated(const std::shared_ptr<P::CustomDataNotify>& push) {
  Announce(CustomDataUpdated, push, {}, &GameDataCache::StoreMappedCustomData);
}

void GameDataCache::OnClientGlobalTriggerUpdated(const std::shared_ptr<P::ClientGlobalTriggerNotify>& push) {
  Announce(ClientGlobalTriggerUpdated, push, {}, &GameDataCache::StoreMappedTrigger);
}

void GameDataCache::OnOpenGameSystemUpdated(const std::shared_ptr<P::OpenGameSystemNotify>& push) {
  Announce(OpenGameSystemUpdated, push, {}, &GameDataCache::StoreMappedSystem);
}

// The site, quest and guild rows: their screens read the cache, no tree path.

void GameDataCache::OnSiteStatusUpdated(const std::shared_ptr<P::SiteItemNotify>& push) {
  Announce(SiteStatusUpdated, push);
}

void GameDataCache::OnQuestStatusUpdated(const std::shared_ptr<P::QuestStatusNotify>& push) {
  Announce(QuestStatusUpdated, push);
}

void GameDataCache::OnQuestProgressUpdated(const std::shared_ptr<P::QuestProgressNotify>& push) {
  Announce(QuestProgressUpdated, push);
}

void GameDataCache::OnGuildDataUpdated(const std::shared_ptr<P::GuildDataNotify>& push) {
  Announce(GuildDataUpdated, push);
}

void GameDataCache::OnPlayerGuildDataUpdated(const std::shared_ptr<P::PlayerGuildDataNotify>& push) {
  Announce(PlayerGuildDataUpdated, push);
}

}  // namespace Vavovi::Storage
