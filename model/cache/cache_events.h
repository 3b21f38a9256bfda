#pragma once
// The change events of the data cache, in the raisers' virtual order: one
// row per kind of change, (raiser, event field, push record type). The
// cache declares an event field and a protected virtual raiser per row.
// The push records are only declared here: the cache's header is read by
// every unit that uses the cache, and the sixteen message headers that
// define them added half again to what each of those units compiled at
// -O3. A unit that reads a push includes its message header (or
// cache_push_records.h, all of them).
#include <memory>

#include "model/core/chest_types.h"
#include "model/core/currency_update_intents.h"
#include "model/guild/fwd.h"

// The rows in two halves, in order: each half's event fields are compiled
// in a unit of their own (game_data_cache_event_handles*.cpp), as one unit
// holding every event's listener code took more than 2 GiB to compile.
#define DUDOD_CACHE_EVENTS(X) DUDOD_CACHE_EVENTS_FIRST(X) DUDOD_CACHE_EVENTS_SECOND(X)

#define DUDOD_CACHE_EVENTS_FIRST(X)                                                    \
  X(OnCharacterAbilityUpdated, CharacterAbilityUpdated, CharacterAbilityNotify)        \
  X(OnCurrencyUpdated, CurrencyUpdated, CurrencyUpdateNotify)                          \
  X(OnInventoryUpdated, InventoryUpdated, InventoryUpdateNotify)                       \
  X(OnPlayerNameUpdated, PlayerNameUpdated, PlayerNameUpdateNotify)                    \
  X(OnLevelStateUpdated, LevelStateUpdated, LevelStateNotify)                          \
  X(OnLevelPlayingStateUpdated, LevelPlayingStateUpdated, LevelPlayingStateNotify)     \
  X(OnLevelAdded, LevelAdded, LevelAddNotify)                                          \
  X(OnStoryRewardUpdated, StoryRewardUpdated, StoryRewardUpdateNotify)                 \
  X(OnStickItemUpdated, StickUpdated, StickItemNotify)                                 \
  X(OnPetItemUpdated, PetUpdated, PetItemNotify)                                       \
  X(OnMagicItemUpdated, MagicItemUpdated, MagicItemStateNotify)                        \
  X(OnPetEquiped, PetEquiped, PetEquipNotify)                                          \
  X(OnProfessionUnlocked, ProfessionUnlocked, ProfessionUnlockNotify)                  \
  X(OnProfessionChanged, ProfessionChanged, ProfessionNotify)                          \
  X(OnCardDeckChanged, CardDeckChanged, CardDeckNotify)                                \
  X(OnChestUpdated, ChestUpdated, ChestStateNotify)                                    \
  X(OnServerTimeUpdated, ServerTimeUpdated, ServerTimeUpdateNotify)                    \
  X(OnCustomDataUpdated, CustomDataUpdated, CustomDataNotify)                          \
  X(OnClientGlobalTriggerUpdated, ClientGlobalTriggerUpdated, ClientGlobalTriggerNotify) \
  X(OnGoldCatStateUpdated, GoldCatStateUpdated, GoldCatStateNotify)                    \
  X(OnRingCatStateUpdated, RingCatStateUpdated, RingCatStateNotify)                    \
  X(OnProtectionCatStateUpdated, ProtectionCatStateUpdated, ProtectionCatStateNotify)  \
  X(OnHotpotSlotUpdated, HotpotSlotUpdated, HotpotSlotStateNotify)                     \
  X(OnCookingSlotUpdated, CookingSlotUpdated, CookingSlotStateNotify)                  \
  X(OnBattleRefreshed, BattleRefreshed, RefreshBattleNotify)                           \
  X(OnRefreshBattlePriceUpdated, RefreshBattlePriceUpdated, RefreshBattlePriceNotify)  \
  X(OnBattleNotifyAdded, BattleNotifyAdded, BattleNotify)                              \
  X(OnCharacterLevelUp, CharacterLevelUp, CharacterLevelUpNotify)                      \
  X(OnRevengeStateUpdated, RevengeStateUpdated, RevengeStateNotify)                    \
  X(OnBattleProtectEndTimeUpdated, BattleProtectEndTimeUpdated, BattleProtectEndTimeNotify)

#define DUDOD_CACHE_EVENTS_SECOND(X)                                                   \
  X(OnShopCardItemUpdated, ShopCardItemUpdated, ShopCardItemNotify)                    \
  X(OnShopChestUpdated, ShopChestUpdated, ShopChestNotify)                             \
  X(OnEquipPetOpenSlotUpdated, EquipPetOpenSlotUpdated, EquipPetOpenSlotNotify)        \
  X(OnShopCardStrengthUpdated, ShopCardStrengthUpdated, ShopCardStrengthNotify)        \
  X(OnGameHeadlineMessageUpdated, GameHeadlineMessageUpdated, GameHeadlineMessageNotify) \
  X(OnOpenGameSystemUpdated, OpenGameSystemUpdated, OpenGameSystemNotify)              \
  X(OnPlayerBriefUpdated, PlayerBriefUpdated, PlayerBriefUpdateNotify)                 \
  X(OnDefenseUpdated, DefenseUpdated, DefenseUpdateNotify)                             \
  X(OnDailyTaskUpdated, DailyTaskUpdated, DailyTaskNotify)                             \
  X(OnDailyTaskCleared, DailyTaskCleared, DailyTaskClearNotify)                        \
  X(OnMailStateUpdated, MailStateUpdated, MailStateNotify)                             \
  X(OnAverageDefendTowerCountUpdated, AverageDefendTowerCountUpdated, AverageDefendTowerCountNotify) \
  X(OnSiteStatusUpdated, SiteStatusUpdated, SiteItemNotify)                           \
  X(OnQuestStatusUpdated, QuestStatusUpdated, QuestStatusNotify)                       \
  X(OnQuestProgressUpdated, QuestProgressUpdated, QuestProgressNotify)                 \
  X(OnResourceIslandUpdated, ResourceIslandUpdated, ResourceIslandNotify)              \
  X(OnAdViewTimesUpdated, AdViewTimesUpdated, AdViewTimesNotify)                       \
  X(OnDailyAdsUpdated, DailyAdsUpdated, DailyAdsNotify)                                \
  X(OnSoloAdventureUpdated, SoloAdventureUpdated, SoloAdventureNotify)                 \
  X(OnSeasonDataUpdated, SeasonDataUpdated, SeasonDataNotify)                          \
  X(OnGuildDataUpdated, GuildDataUpdated, GuildDataNotify)                             \
  X(OnPlayerGuildDataUpdated, PlayerGuildDataUpdated, PlayerGuildDataNotify)           \
  X(OnPromotionUpdated, PromotionUpdated, PromotionNotify)

namespace Vavovi::Protocol {
#define DUDOD_CACHE_EVENT_RECORD(Raiser, Field, Type) struct Type;
DUDOD_CACHE_EVENTS(DUDOD_CACHE_EVENT_RECORD)
#undef DUDOD_CACHE_EVENT_RECORD
}  // namespace Vavovi::Protocol
