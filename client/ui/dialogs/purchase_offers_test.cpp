/*
 * Exercises both purchase offers in a small scene with a fake store and a recorder for opened
 * chests. The fixture sets the configs, one promotion and a fixed server time, then builds both
 * offers while the player is logged out and the store is not ready. Tests raise those two
 * conditions in the order they need through Login and StoreReady, and report grants through
 * Purchased, which uses the same Zozad action the offers listen to. Configs, flags and handlers
 * are global, so each test's teardown resets them.
 */
#include "client/ui/dialogs/purchase_offers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/purchase.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/core/purchase_records.h"
#include "model/core/reward_info.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using Vessa::NullableString;

// Carries a price and nothing else, as that is all PriceText asks of a product.
class OfferProduct final : public Vessa::Purchasing::IProduct {
public:
  explicit OfferProduct(std::string price) : price_(std::move(price)) {}
  std::string LocalizedPriceText() const override { return price_; }

private:
  std::string price_;
};

// The store: knows the products it is told, notes every purchase started.
class OfferStore final : public Vessa::RootObject, public Vessa::Purchasing::IPurchase {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.OfferStore"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  std::shared_ptr<Vessa::Purchasing::IProduct> GetProduct(const std::string& id) override {
    const auto it = Prices.find(id);
    return it == Prices.end() ? nullptr : std::make_shared<OfferProduct>(it->second);
  }
  // Notes the id and reports no grant, so the test itself decides when a purchase succeeds.
  void BuyProductID(const std::string& id) override { Bought.push_back(id); }
  std::map<std::string, std::string> Prices;
  std::vector<std::string> Bought;
};

// Receives the chest view objects that would open a chest window. An empty list proves that no
// chest was asked for.
class OfferChests final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::ChestGetVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.OfferChests"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::ChestGetVo>& vo) override { Qualities.push_back(static_cast<int>(vo->Quality)); }
  std::vector<int> Qualities;
};

// Both offers over a shop with the first-charge and the season-pass
// products and a server clock at a fixed time.
class PurchaseOffersTest : public CardDialogsFixture {
protected:
  // Builds the world in dependency order: configs and promotion first, then the flags, then the
  // components that read them.
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("Desc_TimeLeft", "Ends in {0}");
    auto shop = std::make_shared<Model::ShopConfig>();
    for (const char* name : {"FirstCharge", "SeasonPass"}) {
      auto p = std::make_shared<Model::InAppPurchaseInfo>();
      p->Name = std::string(name);
      // The id differs from the name, so code that mixed up the two would find no product in the
      // store.
      p->ProductId = std::string("com.dudod.") + name;
      p->Currency = Model::CurrencyTypes::Diamond;
      // With an amount and no cards, the offer takes the layout in which the currency stands in
      // the card's space.
      p->Amount = 60;
      shop->InAppPurchaseItems.push_back(p);
    }
    shop->FirstChargeProductName = std::string("FirstCharge");
    Model::ShopConfig::SetDefault(shop);
    auto season = std::make_shared<Model::SeasonConfig>();
    season->SeasonPassProduct = std::string("SeasonPass");
    Model::SeasonConfig::SetDefault(season);
    social = std::make_shared<Model::SocialConfig>();
    social->InAppPurchaseEnabled = true;
    Model::SocialConfig::SetDefault(social);
    promotion = std::make_shared<Model::PromotionItem>();
    promotion->ProductName = std::string("FirstCharge");
    // Tests change this record through the shared pointer after login and expect the panel to see
    // the change without another lookup.
    game->Promotions = {promotion};
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(kNow));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::ChestGetVo>(chests));
    auto& z = Zozad::Get();
    // Lowered before the components exist, because a flag left up would make their listeners run
    // during setup.
    z.InAppPurchaseInitialized.SetValue(false);
    z.IsInGameServer.SetValue(false);
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* panel = world->CreateUIObject("FirstCharge", canvas);
    first = panel->AddComponent<FirstChargeComponent>();
    // The card's space and the currency parts share the panel as parent, which PlaceCurrency
    // requires before it moves anything.
    first->_cardSpace = world->CreateUIObject("CardSpace", panel)->GetRef();
    first->_cardNum = Add<Vessa::Extensions::Tessel::DigiImageGroup>(panel, "CardNum")
                          ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    first->_currencyImage = Add<Vessa::Extensions::Tessel::IndexedImage>(panel, "Currency")
                                ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    first->_currencyNum = Add<Vessa::Extensions::Tessel::DigiImageGroup>(panel, "CurrencyNum")
                              ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    first->_timerText = Add<Engine::Text>(panel, "Timer")->GetRefAs<Engine::Text>();
    first->_purchaseButton = Add<Engine::Button>(panel, "Buy")->GetRefAs<Engine::Button>();
    first->_prizeText = Add<Engine::Text>(panel, "Price")->GetRefAs<Engine::Text>();
    auto* dialog = world->CreateUIObject("SeasonPass", canvas);
    // The dialog finds this component on its own object to open and close, and PassOpen asks it
    // for the state.
    dialog->AddComponent<PopUpWindowComponent>()->SoundOpen = false;
    pass = dialog->AddComponent<SeasonPassPromotionDialog>();
    pass->_prizeText = Add<Engine::Text>(dialog, "Price")->GetRefAs<Engine::Text>();
    pass->_purchaseButton = Add<Engine::Button>(dialog, "Buy")->GetRefAs<Engine::Button>();
    pass->_closeButton = Add<Engine::Button>(dialog, "Close")->GetRefAs<Engine::Button>();
    // The fields are filled before the world first steps, since OnStart wires the buttons it finds
    // in them.
    world->Step(0.02);
  }
  // Handlers, flags and configs outlive a test, so each is released or reset before the next
  // fixture builds its own.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    Zozad::Get().InAppPurchaseInitialized.SetValue(false);
    Zozad::Get().IsInGameServer.SetValue(false);
    Model::ShopConfig::SetDefault(nullptr);
    Model::SeasonConfig::SetDefault(nullptr);
    Model::SocialConfig::SetDefault(nullptr);
    CardDialogsFixture::TearDown();
  }
  // The service is provided before the flag goes up: the flag's listeners draw the price at once,
  // and without a service they would draw "---" again.
  void StoreReady() {
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vessa::Purchasing::IPurchase>(
        std::static_pointer_cast<Vessa::Purchasing::IPurchase>(store)));
    Zozad::Get().InAppPurchaseInitialized.SetValue(true);
  }
  // The offers' listeners run inside this call, so a test may check the panel right after it.
  void Login() { Zozad::Get().IsInGameServer.SetValue(true); }
  // Reports a grant directly, with no need for a purchase to have been started. The half-second
  // step gives a closing window time to finish.
  void Purchased(const char* id) {
    Zozad::Get().InAppProductPurchased.Invoke(NullableString(std::string(id)), std::make_shared<Model::RewardInfo>());
    world->Step(0.5);
  }
  bool PanelShown() const { return first->GetSceneObject().ActiveSelf(); }
  bool PassOpen() const { return pass->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }

  // End times are written as offsets from this moment, so the results do not depend on the day the
  // tests run.
  const Vessa::DateTime kNow = Vessa::DateTime(2026, 7, 1, 8, 0, 0);
  std::shared_ptr<Model::SocialConfig> social;
  std::shared_ptr<Model::PromotionItem> promotion;
  std::shared_ptr<OfferStore> store = std::make_shared<OfferStore>();
  std::shared_ptr<OfferChests> chests = std::make_shared<OfferChests>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  FirstChargeComponent* first = nullptr;
  SeasonPassPromotionDialog* pass = nullptr;
};

TEST_F(PurchaseOffersTest, ThePriceWaitsForTheStoreAndMarksAnUnknownProduct) {
  Login();
  EXPECT_EQ(first->_prizeText.Get()->GetText(), "---") << "the store is not ready";
  // Only the other offer's product is priced, which separates a ready store from one that knows
  // this product.
  store->Prices["com.dudod.SeasonPass"] = "$4.99";
  StoreReady();
  EXPECT_EQ(first->_prizeText.Get()->GetText(), "???") << "the store does not sell it";
  store->Prices["com.dudod.FirstCharge"] = "$0.99";
  // Adding a price to the map tells the panel nothing. Lowering and raising the flag gives it a
  // reason to draw again.
  Zozad::Get().InAppPurchaseInitialized.SetValue(false);
  Zozad::Get().InAppPurchaseInitialized.SetValue(true);
  EXPECT_EQ(first->_prizeText.Get()->GetText(), "$0.99");
  EXPECT_EQ(first->_currencyImage.Get()->currentSprite, static_cast<int>(Model::CurrencyTypes::Diamond));
  EXPECT_EQ(first->_currencyNum.Get()->text(), "60");
}

TEST_F(PurchaseOffersTest, ThePanelShowsOnlyWhileTheOfferIsAvailable) {
  struct Case {
    const char* name;
    bool purchasesOn, purchased;
    double endAfter;  // seconds from now; 0: no end time
    bool shown;
  };
  const Case cases[] = {
      {"AnOpenOfferShows", true, false, 0, true},
      {"PurchasesOffNeverShow", false, false, 0, false},
      {"ABoughtOfferHides", true, true, 0, false},
      {"APassedEndHides", true, false, -5, false},
      {"ARunningEndShows", true, false, 3600, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    social->InAppPurchaseEnabled = c.purchasesOn;
    promotion->Purchased = c.purchased;
    // In the table, -5 is an end five seconds ago, 3600 an end one hour ahead, and 0 switches the
    // end off altogether.
    promotion->HasEndTime = c.endAfter != 0;
    promotion->EndTime = kNow + Vessa::TimeSpan::FromSeconds(static_cast<std::int64_t>(c.endAfter));
    // The records were changed without a notice, so a fresh login is needed to make the panel
    // decide again. One panel serves all cases, so the last one also proves that a hidden panel
    // can return.
    Zozad::Get().IsInGameServer.SetValue(false);
    Login();
    EXPECT_EQ(PanelShown(), c.shown);
  }
}

TEST_F(PurchaseOffersTest, TheCountdownShowsItsTimerAndHidesThePanelAtTheEnd) {
  promotion->HasEndTime = true;
  // 3910 seconds are 3600 + 300 + 10, or 1:05:10. Only "1:05:" is compared below, as the clock may
  // have moved on by a moment.
  promotion->EndTime = kNow + Vessa::TimeSpan::FromSeconds(3910);
  Login();
  ASSERT_TRUE(PanelShown());
  // Hidden by hand, so that the check below fails unless UpdateTimeRest itself shows the label.
  first->_timerText.Get()->GetSceneObject().SetActive(false);
  first->UpdateTimeRest();
  EXPECT_TRUE(first->_timerText.Get()->GetSceneObject().ActiveSelf()) << "the timer, not the price, comes back";
  EXPECT_EQ(first->_timerText.Get()->GetText().rfind("Ends in 1:05:", 0), 0u) << first->_timerText.Get()->GetText();

  // The end moves into the past on the record the panel already holds, so the tick alone has to
  // hide the panel.
  promotion->EndTime = kNow - Vessa::TimeSpan::FromSeconds(1);
  Zozad::Get().SecondAction.Invoke();
  EXPECT_FALSE(PanelShown());

  promotion->HasEndTime = false;
  // Called directly, because the panel is hidden by now and the tick would skip it.
  first->UpdateTimeRest();
  EXPECT_FALSE(first->_timerText.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(PurchaseOffersTest, EachOfferAnswersOnlyItsOwnProduct) {
  Login();
  StoreReady();
  int callbacks = 0;
  auto vo = std::make_shared<ClientModel::SeasonPassVo>();
  vo->PurchaseCallBack = ClientModel::ViewCallback([&callbacks] { ++callbacks; });
  // Sent through the mapper instead of calling Handle, which also covers the dialog's own
  // registration.
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  world->Step(0.02);
  ASSERT_TRUE(PassOpen());
  pass->HandlePurchase();
  first->HandlePurchase();
  EXPECT_EQ(store->Bought, (std::vector<std::string>{"com.dudod.SeasonPass", "com.dudod.FirstCharge"}));

  // This notice reaches both offers: the pass must react, and the panel must ignore it.
  Purchased("com.dudod.SeasonPass");
  EXPECT_TRUE(chests->Qualities.empty()) << "not the first charge";
  EXPECT_FALSE(PassOpen());
  EXPECT_EQ(callbacks, 1);
  // The first notice took the view object out, so the repeat has no callback left to run.
  Purchased("com.dudod.SeasonPass");
  EXPECT_EQ(callbacks, 1) << "once";

  Purchased("com.dudod.FirstCharge");
  EXPECT_EQ(chests->Qualities, (std::vector<int>{static_cast<int>(Model::ChestQuality::Quality5)}));
}

TEST_F(PurchaseOffersTest, AClosedPassDialogRunsNoCallbackOnALaterPurchase) {
  Login();
  int callbacks = 0;
  auto vo = std::make_shared<ClientModel::SeasonPassVo>();
  vo->PurchaseCallBack = ClientModel::ViewCallback([&callbacks] { ++callbacks; });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  world->Step(0.02);
  // The product still matches when the later notice arrives, so the count stays at 0 only because
  // closing dropped the view object.
  pass->PressClose();
  world->Step(0.5);
  Purchased("com.dudod.SeasonPass");
  EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace Vavovi
