// The raisers of the shop, slot, system, daily, mail, island, advert,
// season and promotion events, one row each (cache_raisers_test.h).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/cache/cache_raisers_test.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/shop_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

// Plays the shop to promotion raisers as rows of event, raising method, optional record and
// expected tree traffic, then reads two mapped entries back. Many rows expect an empty list: the
// raise still has to happen, but no path may be told. Check has to come before the reads, since
// its raises are what fill the entries.
TEST_F(Raisers, EachShopToPromotionRaiserHearsTellsAndRefreshesInOrder) {
  using C = GameDataCache;
  using RC = RaisingCache;
  // An index becomes a bracketed part of the path: Index 3 gives GameData.ShopCardItems.[3]. The
  // verb matters as much as the path, as the card item is told to read again while the chest at
  // Index 2 is written. For a game system the enum's name ends the path, so Guild gives
  // GameDataMapped.OpenSystems.Guild.
  const std::vector<Row> rows = {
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
  Check(rows);
  // An opened system holds true, the same value the mirror of OpenedGameSystem writes, so a raise
  // and a login leave the entry alike.
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.OpenSystems.Guild"));
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.OpenSystems.GoldCat"));
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
