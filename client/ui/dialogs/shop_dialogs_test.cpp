/*
 * Tests both shop windows in a small scene built by the fixture, with an economy double, a
 * recorder for OK dialogs and a loopback transport in place of the real services. Tests open a
 * window by sending its view object through the RezMapper, press its actions through the public
 * methods and read back digits, colours, callbacks and sent messages. The world has to be stepped
 * after each stage, since components start and answers arrive during steps.
 */
#include "client/ui/dialogs/shop_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/config/shop_config.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/messages/shop_messages.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using CardDialogsTesting::TileDouble;
using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Networking::Testing::LoopbackTransport;

// Gold up to `Gold` can be paid; the answer to a shortfall is scripted.
class ShopEconomy final : public Vessa::RootObject, public Game::IEconomyService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ShopEconomy"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Notes the amount and answers at once, within the call, so a purchase that can be paid has gone
  // on to its request before OnBuyOne returns.
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback cb, bool) override {
    Asked.push_back(gold);
    if (cb) cb(gold <= Gold ? Game::ConsumeState::Enough : Shortfall);
  }
  // The card window uses gold only, so the other tests of means do nothing and never call back.
  void TestVitalityOrDiamond(std::int32_t, ResultCallback) override {}
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const NullableString&, const NullableString&, bool, ResultCallback) override {}
  // Same limit as in TestGoldOrDiamond, so the tint of a price and the answer to a purchase agree.
  bool CanUseGold(std::int32_t gold) override { return gold <= Gold; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
  std::int32_t Gold = 500;
  // By default a shortfall is answered as if the player had declined to pay with diamonds.
  Game::ConsumeState Shortfall = Game::ConsumeState::Cancel;
  std::vector<std::int32_t> Asked;
};

class ShopRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ShopRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // A missing message is recorded as an empty string, so the number of entries is still the number
  // of dialogs.
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Seen.push_back(vo->Message.value_or("")); }
  std::vector<std::string> Seen;
};

// Both windows over a shop whose Normal cards cost 100 per copy, five on
// sale, and a chest pool by character level.
class ShopDialogsTest : public CardDialogsFixture {
protected:
  // Services and listeners are registered first, then the scene is built and its references are
  // wired, and only then is the world stepped.
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("Button_Buy", "Buy");
    Text("Button_ViewAd", "Watch");
    Text("Msg_NotEnoughCurrencyToBuyShopChest", "{0}: {1} of {2}");
    Text("AvailableBuyTimes", " left {0}");
    Pet("Pet_Shop");
    auto shop = std::make_shared<Model::ShopConfig>();
    auto row = std::make_shared<Model::ShopCardPriceConfigB>();
    row->Rare = Model::RareValue::Normal;
    // Five copies are on sale, and the nth costs n times 100: 100, 200, 300, 400, 500.
    row->Count = 5;
    row->Prices = 100;
    shop->ShopCardPrices = {row};
    Model::ShopConfig::SetDefault(shop);
    // The chest dialog reads this amount through the data cache, while the card window asks the
    // economy double, which has its own 500. The two limits are independent of each other.
    game->Gold = 300;
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    keep.push_back(mapper.Provide<Game::IEconomyService>(std::static_pointer_cast<Game::IEconomyService>(economy)));
    keep.push_back(mapper.ProvideHandler<ClientModel::OkDialogVo>(recorder));
    // Answers any resource name with a new tile and remembers the latest one, so that a test can
    // see what was displayed on it.
    keep.push_back(mapper.ProvideProducer<GameObjectResource>(std::make_shared<ResourceProducer<GameObjectResource>>(
        [this](const NullableString&) {
          auto* tileObject = world->CreateUIObject("Tile");
          tile = tileObject->AddComponent<TileDouble>();
          auto product = std::make_shared<GameObjectResource>();
          product->Object = tileObject->GetRef();
          return product;
        })));
    keep.push_back(Zozad::Get().AddStat.AddActionListener(
        [this](const NullableString& s, const ObjectMap&) { stats.push_back(s.value_or("")); }));
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* chestRoot = world->CreateUIObject("ShopChest", canvas);
    chestRoot->AddComponent<PopUpWindowComponent>()->SoundOpen = false;
    chest = chestRoot->AddComponent<ShopChestDialog>();
    // Each line gets its digit display as a child, because the preview looks for one below the
    // line object.
    for (auto* line : {&chest->CurrencyGold, &chest->CurrencyRing, &chest->CurrencyExp, &chest->CurrencyDiamond,
                       &chest->CardNormal, &chest->CardRare, &chest->CardEpic, &chest->CardLegend}) {
      auto* o = world->CreateUIObject("Line", chestRoot);
      Add<DigiImageGroup>(o, "Amount");
      *line = o->GetRef();
    }
    chest->PriceIcon = Add<Vessa::Extensions::Tessel::IndexedImage>(chestRoot, "Icon")
                           ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    chest->PriceNumber = Add<DigiImageGroup>(chestRoot, "Price")->GetRefAs<DigiImageGroup>();
    chest->AdsIcon = Add<Engine::Image>(chestRoot, "Ad")->GetRefAs<Engine::Image>();
    chest->ActionButton = Add<Engine::Button>(chestRoot, "Action")->GetRefAs<Engine::Button>();
    chest->ActionButtonText = Add<Engine::Text>(chestRoot, "Caption")->GetRefAs<Engine::Text>();
    auto* buyRoot = world->CreateUIObject("Buying", canvas);
    buyRoot->AddComponent<PopUpWindowComponent>()->SoundOpen = false;
    buying = buyRoot->AddComponent<BuyingWindowComponent>();
    buying->BuyAllBtn = Add<Engine::Button>(buyRoot, "All")->GetRefAs<Engine::Button>();
    buying->BuyOneBtn = Add<Engine::Button>(buyRoot, "One")->GetRefAs<Engine::Button>();
    buying->TotalPrice = Add<DigiImageGroup>(buyRoot, "Total")->GetRefAs<DigiImageGroup>();
    buying->OnePrice = Add<DigiImageGroup>(buyRoot, "OnePrice")->GetRefAs<DigiImageGroup>();
    buying->Descript = Add<Engine::Text>(buyRoot, "Descript")->GetRefAs<Engine::Text>();
    buying->CardHolder = world->CreateUIObject("Holder", buyRoot)->GetRef();
    // Runs OnStart of both windows, which registers their handlers and listens to the buttons; the
    // references above must be set by then.
    world->Step(0.02);
  }
  // Registrations are disposed first, so that nothing reaches the test's doubles while the
  // transport shuts down. The shop configuration is a global default and is reset so that it does
  // not carry over into other tests.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    if (transport) {
      transport->Dispose();
      Step();
    }
    Model::ShopConfig::SetDefault(nullptr);
    CardDialogsFixture::TearDown();
  }
  // Advances three quarters of a second in three frames, giving work queued in one frame later
  // frames to complete in.
  void Step() {
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  // Called just by the tests that send a request; in the others the transport stays null, which
  // TearDown checks for.
  void Connect() {
    transport = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  // The pool's row guarantees 40 gold and one SR card, so exactly the gold and epic lines are
  // expected to show. Without the row the pool is empty and no level finds a reward.
  std::shared_ptr<Model::ShopChestConfig> Chest(bool withRow, Model::CurrencyTypes currency, std::int32_t value,
                                                bool ads) {
    auto pool = std::make_shared<Model::RewardPoolEx>();
    pool->PoolSegmentBy = Model::SegmentalBasis::ByCharacterLevel;
    auto item = std::make_shared<Model::RewardPoolExItem>();
    item->GoldMin = 40;
    item->PetCardMinSR = 1;
    if (withRow) pool->PoolItems = {item};
    // The chest names its pool by this key, so the pool has to be in the data before the dialog
    // asks for the reward.
    data.Add("Pool_Shop", pool);
    auto c = std::make_shared<Model::ShopChestConfig>();
    c->Currency = currency;
    c->Value = value;
    c->RequireAds = ads;
    c->Reward = std::string("Pool_Shop");
    return c;
  }
  // Goes through the mapper instead of calling Handle, so the registration made in OnStart is
  // tested as well. The callback just counts.
  void OpenChest(const std::shared_ptr<Model::ShopChestConfig>& c, bool disableAd) {
    auto vo = std::make_shared<ClientModel::ShopChestVo>();
    vo->Chest = c;
    vo->DisableAd = disableAd;
    vo->BuyCallBack = ClientModel::ViewCallback([this] { ++bought; });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
  }
  // `times` is the number of copies already bought, which sets both the next price and how many
  // are left.
  std::shared_ptr<Model::ShopCardItem> Offer(const char* card, std::int32_t times) {
    auto item = std::make_shared<Model::ShopCardItem>();
    item->Card = std::string(card);
    item->Times = times;
    return item;
  }
  void OpenBuying(const std::shared_ptr<Model::ShopCardItem>& item) {
    auto vo = std::make_shared<ClientModel::BuyingCardVo>();
    vo->Card = item;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
  }
  static bool Shown(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }
  bool ChestOpen() const { return chest->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }

  std::shared_ptr<ShopEconomy> economy = std::make_shared<ShopEconomy>();
  std::shared_ptr<ShopRecorder> recorder = std::make_shared<ShopRecorder>();
  // Holds the registrations for the length of a test; TearDown disposes them.
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<LoopbackTransport> transport;
  std::vector<std::string> stats;
  // The windows and the tile belong to the world's scene objects; these pointers do not own them.
  ShopChestDialog* chest = nullptr;
  BuyingWindowComponent* buying = nullptr;
  TileDouble* tile = nullptr;
  int bought = 0;
};

// The row is looked up before the window is popped up, so an empty pool must leave it closed.
TEST_F(ShopDialogsTest, AChestWithoutARowForThePlayerDoesNotOpen) {
  OpenChest(Chest(false, Model::CurrencyTypes::Gold, 100, false), false);
  EXPECT_FALSE(ChestOpen());
}

TEST_F(ShopDialogsTest, TheChestButtonTestsTheCurrencyUnlessAnAdPays) {
  struct Case {
    const char* name;
    Model::CurrencyTypes currency;
    std::int32_t value;
    bool ads, disableAd;
    const char* caption;
    bool priceShown;
    bool white;
    int bought;
    std::vector<std::string> seen;
  };
  // The player holds 300 gold. The advert chest costs 900 and still passes, because ad mode skips
  // the currency test; with the advert disabled the same chest is refused. The third case sits
  // exactly on the limit.
  const Case cases[] = {
      {"AnAdChestPassesWithoutPrice", Model::CurrencyTypes::Gold, 900, true, false, "Watch", false, true, 1, {}},
      {"ADisabledAdShowsThePrice", Model::CurrencyTypes::Gold, 900, true, true, "Buy", true, false, 0,
       {"Gold: 300 of 900"}},
      {"HeldEqualToThePricePasses", Model::CurrencyTypes::Gold, 300, false, false, "Buy", true, true, 1, {}},
      {"AFreeChestShowsNoPrice", Model::CurrencyTypes::None, 0, false, false, "Buy", false, true, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bought = 0;
    recorder->Seen.clear();
    // Each case adds the pool again under the same key, so the data is emptied first. That removes
    // the captions too, and they are put back below.
    data.Clear();
    Text("Button_Buy", "Buy");
    Text("Button_ViewAd", "Watch");
    Text("Msg_NotEnoughCurrencyToBuyShopChest", "{0}: {1} of {2}");
    OpenChest(Chest(true, c.currency, c.value, c.ads), c.disableAd);
    ASSERT_TRUE(ChestOpen());
    EXPECT_EQ(chest->ActionButtonText.Get()->GetText(), c.caption);
    EXPECT_EQ(Shown(chest->PriceNumber.Get()), c.priceShown);
    EXPECT_EQ(Shown(chest->AdsIcon.Get()), c.ads && !c.disableAd);
    if (c.priceShown) {
      EXPECT_EQ(chest->PriceNumber.Get()->color(), c.white ? (Engine::Color{1, 1, 1, 1}) : (Engine::Color{1, 0, 0, 1}));
      EXPECT_EQ(chest->PriceIcon.Get()->currentSprite, static_cast<int>(c.currency));
    }
    // The row's minimums are 40 gold, no rings and one SR card.
    EXPECT_TRUE(chest->CurrencyGold.Get()->ActiveSelf());
    EXPECT_FALSE(chest->CurrencyRing.Get()->ActiveSelf());
    EXPECT_TRUE(chest->CardEpic.Get()->ActiveSelf());
    chest->PressAction();
    world->Step(0.5);
    EXPECT_EQ(bought, c.bought);
    EXPECT_EQ(recorder->Seen.size(), c.seen.size());
    // Compares the amounts only, so the check does not depend on how the currency's name is
    // written.
    if (!c.seen.empty() && !recorder->Seen.empty()) {
      EXPECT_NE(recorder->Seen[0].find(": 300 of 900"), std::string::npos) << recorder->Seen[0];
    }
    // A purchase closes the window and a refusal leaves it open.
    EXPECT_EQ(ChestOpen(), c.bought == 0);
    // A refused case leaves the window up. It is closed here so that the next case's check for an
    // open window cannot pass on the leftover one.
    if (ChestOpen()) chest->GetComponent<PopUpWindowComponent>()->Close(false);
    world->Step(0.5);
  }
}

TEST_F(ShopDialogsTest, TheBuyingWindowPricesOneAndAllAndTintsWhatCannotBePaid) {
  // Two of five copies are bought, so the third costs 300, and the remaining three cost 300 + 400
  // + 500 = 1200. With 500 gold in the economy the single price is white and the total red.
  OpenBuying(Offer("Pet_Shop", 2));
  EXPECT_EQ(buying->OnePriceValue(), 300) << "the third copy";
  EXPECT_EQ(buying->TotalTimes(), 3);
  EXPECT_EQ(buying->TotalPriceValue(), 1200);
  EXPECT_EQ(buying->OnePrice.Get()->color(), (Engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(buying->TotalPrice.Get()->color(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(buying->BuyAllBtn.Get()->IsInteractable());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Shown->Pet, NullableString("Pet_Shop")) << "a new item for a card the player lacks";

  // 1200 exceeds the 500 gold, so the double answers Cancel and no request is made; that is why
  // this test needs no connection.
  buying->OnBuyAll();  // the economy's diamond offer declined
  EXPECT_EQ(economy->Asked, (std::vector<std::int32_t>{1200}));
}

TEST_F(ShopDialogsTest, NoPriceOrNoCopyLeftMakesTheButtonsInert) {
  struct Case {
    const char* card;
    std::int32_t times;
  };
  // The first card has no price to be found; the second is known, but all five of its copies are
  // bought.
  for (const auto& c : {Case{"Pet_Unknown", 0}, Case{"Pet_Shop", 5}}) {
    SCOPED_TRACE(c.card);
    economy->Asked.clear();
    OpenBuying(Offer(c.card, c.times));
    EXPECT_FALSE(buying->BuyOneBtn.Get()->IsInteractable());
    EXPECT_FALSE(buying->BuyAllBtn.Get()->IsInteractable());
    // Called directly, past the disabled buttons, to show that the purchase itself stops before it
    // asks the economy.
    buying->OnBuyOne();
    buying->OnBuyAll();
    EXPECT_TRUE(economy->Asked.empty());
  }
}

TEST_F(ShopDialogsTest, ABoughtCopyRedrawsFromTheRefreshedOfferAndCounts) {
  Connect();
  // No copy is bought yet, so one costs 100, which the economy's 500 covers without diamonds.
  OpenBuying(Offer("Pet_Shop", 0));
  buying->OnBuyOne();
  Step();
  bool sent = false;
  // Searches everything sent, as the transport may hold other messages besides the purchase.
  for (const auto& p : transport->Sent)
    if (auto r = p.Body.TryGetRef<Protocol::ShopBuyCard>())
      sent = r->Card == NullableString("Pet_Shop") && r->Count == 1 && !r->ConsumeDiamond && p.Channel == 1;
  EXPECT_TRUE(sent);
  // The refreshed offer must be in place before the reply, because the answer's handler reads the
  // player's list and not the reply's body.
  game->ShopCardItems = {Offer("Pet_Shop", 1)};
  transport->Reply(Boxed(std::make_shared<Protocol::ShopBuyCardResult>()), 1);
  Step();
  // With one copy bought, the next is the second at 200, and four of the five remain.
  EXPECT_EQ(buying->OnePriceValue(), 200);
  EXPECT_EQ(buying->TotalTimes(), 4);
  EXPECT_EQ(stats, (std::vector<std::string>{"ShopBuyCard"}));
}

TEST_F(ShopDialogsTest, AFailedPurchaseShowsItsStatusInTheOkDialog) {
  Connect();
  OpenBuying(Offer("Pet_Shop", 0));
  buying->OnBuyOne();
  Step();
  // The connection is lost while the request waits for its answer, which makes the request fail.
  transport->Drop();
  Step();
  EXPECT_EQ(recorder->Seen.size(), 1u);
  // The statistic belongs to the success path, so a failed purchase must not be counted.
  EXPECT_TRUE(stats.empty());
}

TEST_F(ShopDialogsTest, AnAnswerAfterTheWindowIsGoneDoesNothing) {
  Connect();
  OpenBuying(Offer("Pet_Shop", 0));
  buying->OnBuyOne();
  Step();
  // The window goes while its request is still open. The answer then finds an empty handle and
  // returns before it counts the purchase, which the empty list below shows.
  world->Destroy(&buying->GetSceneObject());
  Step();
  transport->Reply(Boxed(std::make_shared<Protocol::ShopBuyCardResult>()), 1);
  Step();
  EXPECT_TRUE(stats.empty());
}

}  // namespace
}  // namespace Vavovi
