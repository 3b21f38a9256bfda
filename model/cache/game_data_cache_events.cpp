// The change raisers: each announces one kind of change through its event,
// OnNotify and the tree paths that show it.
#include <string>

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

}  // namespace

template <class T>
void GameDataCache::Announce(const Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event, const std::shared_ptr<T>& push,
                             std::initializer_list<RezPath> updates) {
  event.Invoke(push);
  OnNotify(Vessa::Boxed(push));
  if (_rezTree)
    for (const RezPath& path : updates) _rezTree->UpdateData(path);
}

#define DUDOD_QUIET_RAISER(Raiser, Field, Type) \
  void GameDataCache::Raiser(const std::shared_ptr<P::Type>& push) { Announce(Field, push); }
#define DUDOD_DATA_RAISER(Raiser, Field, Type, ...)                 \
  void GameDataCache::Raiser(const std::shared_ptr<P::Type>& push) { \
    const RezPath& data = Rez_GameData();                            \
    Announce(Field, push, {__VA_ARGS__});                            \
  }

DUDOD_QUIET_RAISER(OnCharacterAbilityUpdated, CharacterAbilityUpdated, CharacterAbilityNotify)
DUDOD_QUIET_RAISER(OnInventoryUpdated, InventoryUpdated, InventoryUpdateNotify)
DUDOD_DATA_RAISER(OnPlayerNameUpdated, PlayerNameUpdated, PlayerNameUpdateNotify, data + "PlayerName")
DUDOD_DATA_RAISER(OnLevelPlayingStateUpdated, LevelPlayingStateUpdated, LevelPlayingStateNotify, data + "CurrentLevel",
                  data + "IsLevelStarted", data + "IsBattleStarted", data + "LevelStartTime", data + "PlayingEndTime")
DUDOD_QUIET_RAISER(OnStickItemUpdated, StickUpdated, StickItemNotify)
DUDOD_DATA_RAISER(OnMagicItemUpdated, MagicItemUpdated, MagicItemStateNotify, data + "MagicItems")
DUDOD_DATA_RAISER(OnPetEquiped, PetEquiped, PetEquipNotify, data + EnumName(push->CardDeck))
DUDOD_DATA_RAISER(OnProfessionUnlocked, ProfessionUnlocked, ProfessionUnlockNotify, data + "CharacterAbility")
DUDOD_DATA_RAISER(OnProfessionChanged, ProfessionChanged, ProfessionNotify, data + EnumName(push->CardDeck))
DUDOD_DATA_RAISER(OnCardDeckChanged, CardDeckChanged, CardDeckNotify, data + "SelectedAttackCardDeck",
                  data + "SelectedDefendCardDeck")
DUDOD_DATA_RAISER(OnGoldCatStateUpdated, GoldCatStateUpdated, GoldCatStateNotify, data + "GoldCat")
DUDOD_DATA_RAISER(OnRingCatStateUpdated, RingCatStateUpdated, RingCatStateNotify, data + "RingCat")
DUDOD_DATA_RAISER(OnProtectionCatStateUpdated, ProtectionCatStateUpdated, ProtectionCatStateNotify, data + "ProtectionCat")
DUDOD_DATA_RAISER(OnHotpotSlotUpdated, HotpotSlotUpdated, HotpotSlotStateNotify, data + "HotpotSlots" + push->Index)
DUDOD_DATA_RAISER(OnCookingSlotUpdated, CookingSlotUpdated, CookingSlotStateNotify, data + "CookingSlots" + push->Index)
DUDOD_DATA_RAISER(OnBattleRefreshed, BattleRefreshed, RefreshBattleNotify, data + "CurrentBattleMatch")
DUDOD_DATA_RAISER(OnRefreshBattlePriceUpdated, RefreshBattlePriceUpdated, RefreshBattlePriceNotify,
                  data + "RefreshBattleGold", data + "RefreshBattleResetTime", data + "RefreshBattleTimes")
DUDOD_DATA_RAISER(OnBattleNotifyAdded, BattleNotifyAdded, BattleNotify, data + "BattleNotifyItems")
DUDOD_DATA_RAISER(OnCharacterLevelUp, CharacterLevelUp, CharacterLevelUpNotify, data + "CharacterLevel")
DUDOD_DATA_RAISER(OnRevengeStateUpdated, RevengeStateUpdated, RevengeStateNotify, data + "BattleNotifyItems")
DUDOD_DATA_RAISER(OnBattleProtectEndTimeUpdated, BattleProtectEndTimeUpdated, BattleProtectEndTimeNotify,
                  data + "BattleProtectEndTime")
DUDOD_DATA_RAISER(OnShopCardItemUpdated, ShopCardItemUpdated, ShopCardItemNotify, data + "ShopCardItems" + push->Index)
DUDOD_DATA_RAISER(OnShopChestUpdated, ShopChestUpdated, ShopChestNotify, data + "ShopChests" + push->Index)
DUDOD_DATA_RAISER(OnEquipPetOpenSlotUpdated, EquipPetOpenSlotUpdated, EquipPetOpenSlotNotify, data + "EquipPetAttackSlots")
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

// The rows whose paths depend on more than a field of the push.

void GameDataCache::OnCurrencyUpdated(const std::shared_ptr<P::CurrencyUpdateNotify>& push) {
  const char* child = CurrencyChild(push->CurrencyType);
  if (child)
    Announce(CurrencyUpdated, push, {Rez_GameData() + child});
  else
    Announce(CurrencyUpdated, push);
}

void GameDataCache::OnChestUpdated(const std::shared_ptr<P::ChestStateNotify>& push) {
  const char* child = ChestChild(push->Type);
  if (child)
    Announce(ChestUpdated, push, {Rez_GameData() + child});
  else
    Announce(ChestUpdated, push);
}

void GameDataCache::OnLevelStateUpdated(const std::shared_ptr<P::LevelStateNotify>& push) {
  Announce(LevelStateUpdated, push, {Under(Rez_Mapped_Levels(), push->Item ? Text(push->Item->Level) : std::string())});
}

void GameDataCache::OnLevelAdded(const std::shared_ptr<P::LevelAddNotify>& push) {
  Announce(LevelAdded, push, {Under(Rez_Mapped_Levels(), Text(push->Key))});
}

void GameDataCache::OnStoryRewardUpdated(const std::shared_ptr<P::StoryRewardUpdateNotify>& push) {
  Announce(StoryRewardUpdated, push, {Under(Rez_Mapped_StoryRewards(), Text(push->RewardKey))});
}

void GameDataCache::OnServerTimeUpdated(const std::shared_ptr<P::ServerTimeUpdateNotify>& push) {
  Announce(ServerTimeUpdated, push, {Rez_ServerTimePath()});
}

// The rows that store a value rather than tell a path to read again.

void GameDataCache::OnPetItemUpdated(const std::shared_ptr<P::PetItemNotify>& push) {
  Announce(PetUpdated, push);
  if (_rezTree && push->Item) _rezTree->SetData(Under(Rez_Mapped_Pets(), Text(push->Item->Pet)), push->Item);
}

void GameDataCache::OnCustomDataUpdated(const std::shared_ptr<P::CustomDataNotify>& push) {
  Announce(CustomDataUpdated, push);
  if (_rezTree) _rezTree->SetData(Under(Rez_Mapped_CustomDatas(), Text(push->Key)), push->Value);
}

void GameDataCache::OnClientGlobalTriggerUpdated(const std::shared_ptr<P::ClientGlobalTriggerNotify>& push) {
  Announce(ClientGlobalTriggerUpdated, push);
  if (_rezTree) _rezTree->SetData(Under(Rez_Mapped_GlobalTriggers(), Text(push->Key)), push->Enabled);
}

void GameDataCache::OnOpenGameSystemUpdated(const std::shared_ptr<P::OpenGameSystemNotify>& push) {
  Announce(OpenGameSystemUpdated, push);
  if (_rezTree) _rezTree->SetData(Rez_Mapped_OpenSystems() + EnumName(push->GameSystem), true);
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
