#pragma once
// The change events of the data cache, in the raisers' virtual order: one
// row per kind of change, (raiser, event field, push record type). The
// cache declares an event field and a protected virtual raiser per row.
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/site_messages.h"
#include "protocol/messages/task_messages.h"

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
