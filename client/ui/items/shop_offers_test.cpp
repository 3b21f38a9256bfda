#include "client/ui/items/shop_offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/config/client_text_info.h"
#include "model/core/currency_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/shop_records.h"

namespace VavoviScripts::GuiComponent {
namespace {

const Vessa::DateTime kShopOffersNow = Vessa::DateTime(2026, 5, 1, 12, 0, 0);

std::shared_ptr<Vavovi::Model::ShopChestConfig> ShopOffersChest(Vavovi::Model::CurrencyTypes currency,
                                                                std::int32_t value, bool ads, std::int32_t limit) {
  auto chest = std::make_shared<Vavovi::Model::ShopChestConfig>();
  chest->Currency = currency;
  chest->Value = value;
  chest->RequireAds = ads;
  chest->DailyCountLimit = limit;
  chest->CoolDownM = 30;
  return chest;
}

TEST(ShopChestRules, ATapChecksTheLimitThenTheCooldownThenTheAd) {
  using Vavovi::Model::CurrencyTypes;
  struct Case {
    const char* name;
    bool ads;
    std::int32_t limit;
    std::int32_t bought;
    std::int64_t cooldownLeftMinutes;
    ShopChestTap expected;
  };
  const Case cases[] = {
      {"a plain chest opens its dialog", false, 0, 5, 0, ShopChestTap::ChestDialog},
      {"the limit comes before the cooldown", false, 3, 3, 10, ShopChestTap::LimitReached},
      {"under the limit but cooling down", false, 3, 2, 10, ShopChestTap::InCooldown},
      {"the cooldown ended at now", false, 3, 2, 0, ShopChestTap::ChestDialog},
      {"the day's first of an ad chest with a price takes the ad", true, 3, 0, 0, ShopChestTap::AdRoute},
      {"its later ones take the price", true, 3, 1, 0, ShopChestTap::ChestDialog},
      {"the limit stops the ad as well", true, 3, 3, 0, ShopChestTap::LimitReached},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto chest = ShopOffersChest(CurrencyTypes::Diamond, 50, c.ads, c.limit);
    Vavovi::Model::PlayerShopChestItem item;
    item.BuyCount = c.bought;
    item.CoolDownEndTime = kShopOffersNow.AddMinutes(c.cooldownLeftMinutes);
    EXPECT_EQ(ShopChestTapCheck(item, *chest, kShopOffersNow), c.expected);
  }
}

TEST(ShopChestRules, TheLimitLineCountsWhatIsLeftOfTheDay) {
  Vavovi::Model::Testing::FakeModelData data;
  auto left = std::make_shared<Vavovi::Model::ClientTextInfo>();
  left->Text = Vessa::NullableString("{0} left today");
  data.Add<Vavovi::Model::ClientTextInfo>("ClientText.ShopChestDailyLimit", left);
  auto reached = std::make_shared<Vavovi::Model::ClientTextInfo>();
  reached->Text = Vessa::NullableString("No more today");
  data.Add<Vavovi::Model::ClientTextInfo>("ClientText.ShopChestDailyLimitReach", reached);
  struct Case {
    std::int32_t limit;
    std::int32_t bought;
    const char* expected;
  };
  const Case cases[] = {
      {0, 4, ""}, {3, 0, "3 left today"}, {3, 2, "1 left today"}, {3, 3, "No more today"}, {3, 5, "No more today"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bought) + " of " + std::to_string(c.limit));
    const auto chest = ShopOffersChest(Vavovi::Model::CurrencyTypes::Gold, 100, false, c.limit);
    Vavovi::Model::PlayerShopChestItem item;
    item.BuyCount = c.bought;
    EXPECT_EQ(ShopChestLimitText(item, *chest), c.expected);
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
