#pragma once
// model/core's share of the model family for the family harness
// (record_conformance_test.h): the fixture that registers it and its records
// in row order, in two parts whose invariants are checked in files of their
// own (model_record_invariants_*_test.cpp), so that no one file instantiates
// the invariants of every record. A record added to the folder goes at its
// place in one of the parts.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "model/core/card_records.h"
#include "model/core/card_sample_test.h"
#include "model/core/currency_records.h"
#include "model/core/hotpot_records.h"
#include "model/core/model_formatter.h"
#include "model/core/purchase_records.h"
#include "model/core/record_conformance_test.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"

namespace Vavovi::Model::CoreConformance {

// The records of model/core, in row order: the first part, then the rest.
using FirstRecords =
    std::tuple<CardStick, CardPet, CardMagicItem, CardLevel, CardInstance, CardLevelUpInfo, CardLevelUpItem,
               NewCardRateConfig, HotpotSlotItem, MagicItemDiamondConsume, CurrencyValue, InventoryItemInfo,
               PlayerInventoryItem, NumericInfo, RewardInfo, RewardPool, RewardPoolItem>;
using LaterRecords =
    std::tuple<RewardPoolMagicItem, RewardPoolCard, RewardPoolLevel, RewardPoolEx, RewardPoolExItem, RareRate,
               ShopCardItem, ShopCardStrengthen, ShopCardPriceConfig, ShopCardPriceConfigB,
               ShopCardStrengthenPrice, ShopChestConfig, PlayerShopChestItem, InAppPurchaseInfo,
               InAppPurchaseRecordInfo, PromotionItem, HotpotRareConfig>;
using Records = decltype(std::tuple_cat(std::declval<FirstRecords>(), std::declval<LaterRecords>()));

// Named, not in an unnamed namespace: the tests of one suite are in several
// files, and GoogleTest wants one fixture class for a suite.
class ModelFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ModelFormatter(); }
};

}  // namespace Vavovi::Model::CoreConformance
