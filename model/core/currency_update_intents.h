#pragma once
// Why a currency changed: the request or feature whose effect a currency
// push reports. Written by value name; wire and data files depend on the
// numbers: never renumber or rename one.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

enum class CurrencyUpdateIntents : std::int32_t {
  None = 0,
  IncomeReward = 1,
  IncomeHotpot = 2,
  ConsumeVitality = 3,
  GoldBuyingChest = 4,
  StickLevelUp = 5,
  PetLevelUp = 6,
  PetStrengthen = 7,
  GetCookingReward = 8,
  OpenHotpotSlot = 9,
  OpenCookingSlot = 10,
  RefreshBattleMatch = 11,
  EquipPetOpenSlot = 12,
  ShopCardLevelUp = 13,
  ShopCardStrengthen = 14,
  ShopClearStrengthenCD = 15,
  ShopOpenChest = 16,
  ShopOpenChestLevel1 = 17,
  ShopOpenChestLevel2 = 18,
  ShopOpenChestLevel3 = 19,
  ShopOpenChestLevel4 = 20,
  ShopOpenChestLevel5 = 21,
  ShopOpenLimitedChest = 22,
  BuyOfferQuest = 23,
  MainLevel = 24,
  Quest = 25,
  Chest = 26,
  SiteChest = 27,
  Charge = 28,
  Activity = 29,
  GoldCat = 30,
  RingCat = 31,
  Challenge = 32,
  ResourceIsland = 33,
  SoloAdventure = 34,
  RecoverVitality = 35,
  BuyItem = 36,
  GuildAdventure = 37,
  GuildWeeklyReward = 38,
  DailyTask = 39,
  MailReward = 40,
  Season = 41,
  Story = 42,
  Invitation = 43,
  PurchaseProduct = 44,
  CardShare = 45,
  DailySign = 46,
  DailyAdsReward = 47,
  GuildCardSupply = 48,
  GM = 49,
};

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::CurrencyUpdateIntents)
