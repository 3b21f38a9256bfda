/*
 * Tests the chest rules on plain records, then both tiles inside a real Engine::World with a
 * loopback transport in place of a server. What a tile does is observed in three places: the
 * dialogs caught by recording handlers, the messages in client->Sent, and the texts, colours and
 * bars of its own components. The fixtures replace process-wide state such as the default
 * ShopConfig, so each TearDown has to restore it. Tiles must be started by a world step before
 * they are given data.
 */
#include "client/ui/items/shop_offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/entry/resource_sub_system.h"
#include "client/ui/items/card_item.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/config/shop_config.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/shop_messages.h"
#include "model/core/currency_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/shop_records.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace VavoviScripts::GuiComponent {
namespace {

// A fixed moment used for both the records and the server clock, so no result depends on when the
// tests run.
const Vessa::DateTime kShopOffersNow = Vessa::DateTime(2026, 5, 1, 12, 0, 0);

// Builds a chest with the four values the tests vary; the remaining fields keep their defaults,
// apart from the cooldown.
std::shared_ptr<Vavovi::Model::ShopChestConfig> ShopOffersChest(Vavovi::Model::CurrencyTypes currency,
                                                                std::int32_t value, bool ads, std::int32_t limit) {
  auto chest = std::make_shared<Vavovi::Model::ShopChestConfig>();
  chest->Currency = currency;
  chest->Value = value;
  chest->RequireAds = ads;
  chest->DailyCountLimit = limit;
  // Only the length a cooldown would have. Whether a chest is cooling down is read from the
  // player's record, and the tile fixture sets this back to 0.
  chest->CoolDownM = 30;
  return chest;
}

TEST(ShopChestRules, ATapChecksTheLimitThenTheCooldownThenTheAd) {
  using Vavovi::Model::CurrencyTypes;
  // The ads flag and the limit go into the chest; the bought count and the minutes left go into
  // the player's record.
  struct Case {
    const char* name;
    bool ads;
    std::int32_t limit;
    std::int32_t bought;
    std::int64_t cooldownLeftMinutes;
    ShopChestTap expected;
  };
  // The second row meets both the limit and the cooldown, so it fails if the two checks swap
  // places. The fourth puts the cooldown's end exactly at now, which must already count as ended.
  // The two ad rows differ only in the bought count, 0 against 1, and that alone moves the chest
  // from the ad to its price.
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
    // The price is 50 in each row, so the ad chests here also have a price to fall back on after
    // the first opening.
    const auto chest = ShopOffersChest(CurrencyTypes::Diamond, 50, c.ads, c.limit);
    Vavovi::Model::PlayerShopChestItem item;
    item.BuyCount = c.bought;
    // Zero minutes left gives an end equal to now, not an unset time.
    item.CoolDownEndTime = kShopOffersNow.AddMinutes(c.cooldownLeftMinutes);
    EXPECT_EQ(ShopChestTapCheck(item, *chest, kShopOffersNow), c.expected);
  }
}

TEST(ShopChestRules, TheLimitLineCountsWhatIsLeftOfTheDay) {
  // The texts are supplied by the test, so the expected strings do not depend on the game's real
  // wording.
  Vavovi::Model::Testing::FakeModelData data;
  auto left = std::make_shared<Vavovi::Model::ClientTextInfo>();
  // The placeholder receives the count left: 3 minus 2 bought reads "1 left today".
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
  // The first row has 4 bought but no limit and must stay empty. The last has gone past its limit,
  // 5 of 3, and must read like a limit just reached, not show a negative count.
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


// Takes the place of the real dialogs and keeps what it is handed. The chest view objects are
// stored whole, so a test can call BuyCallBack later, as the dialog's buy button would.
class ShopOffersTestDialogs final : public Vessa::RootObject,
                                    public Vessa::Rez::IRezHandler<Vavovi::ClientModel::OkDialogVo>,
                                    public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ShopChestVo> {
public:
  static const Vessa::Type& StaticType() {
    // A function-local static, so GetType returns the same object for each instance.
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ShopOffersTestDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::OkDialogVo>& vo) override { Ok.push_back(vo); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ShopChestVo>& vo) override { Chest.push_back(vo); }
  std::vector<std::shared_ptr<Vavovi::ClientModel::OkDialogVo>> Ok;
  std::vector<std::shared_ptr<Vavovi::ClientModel::ShopChestVo>> Chest;
};

// The sample shop's three chests: 100 gold, 50 diamonds, and an ad first
// then 50 diamonds with a daily limit of 3; a player with 80 gold and 40
// diamonds, over a loopback connection. Ads are off (no configuration).
class ShopChestTileTest : public ::testing::Test {
public:
  // The order matters: texts, shop config, connection and player data are in place before the
  // tiles are created, and the tiles are displayed last.
  void SetUp() override {
    using Vavovi::Model::CurrencyTypes;
    // Clears what an earlier test may have left in the singleton before it is set up anew.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    AddText("ClientText.Msg_NotEnoughCurrencyToBuyShopChest", "{0}: {1} of {2}");
    AddText("ClientText.ShopChestDailyLimitReach", "No more today");
    // The default config is shared by the whole process; it is kept here so that TearDown can put
    // it back.
    savedShop = Vavovi::Model::ShopConfig::Default();
    auto shop = std::make_shared<Vavovi::Model::ShopConfig>();
    shop->ShopChests = {ShopOffersChest(CurrencyTypes::Gold, 100, false, 0),
                        ShopOffersChest(CurrencyTypes::Diamond, 50, false, 0),
                        ShopOffersChest(CurrencyTypes::Diamond, 50, true, 3)};
    // Cooldowns are switched off, so these tests turn on price, ad and limit alone.
    for (auto& chest : shop->ShopChests) chest->CoolDownM = 0;
    Vavovi::Model::ShopConfig::SetDefault(shop);
    client = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(client);
    client->Connect("127.0.0.1", 4000);
    world->Step(0.02);
    // Both balances fall short on purpose: 80 gold against 100 and 40 diamonds against 50. Tests
    // that need an affordable chest raise the gold themselves.
    data->Gold = 80;
    data->Diamond = 40;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data);
    // The returned objects hold the registrations; TearDown disposes them to end the handlers.
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::OkDialogVo>(dialogs));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ShopChestVo>(dialogs));
    for (int i = 0; i < 3; ++i) {
      auto* root = world->CreateUIObject("ShopChest" + std::to_string(i));
      auto* tile = root->AddComponent<Gui_Item_ShopChestBehavior>();
      // The index must equal the chest's place in ShopChests, because the tile finds the player's
      // record by index and its config through PerformDisplay.
      tile->Index = i;
      // Only the fields these tests read or need are wired. The others stay empty Refs, which the
      // tile skips.
      tile->BuyBtn = world->CreateUIObject("Buy", root)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
      tile->Price = world->CreateUIObject("Price", root)
                        ->AddComponent<Vessa::Extensions::Tessel::DigiImageGroup>()
                        ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
      tile->ExInfoText = world->CreateUIObject("Limit", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
      tiles.push_back(tile);
    }
    // Lets the tiles start. UpdateDisplay returns early on a tile that has not started, so
    // displaying before this step would draw nothing.
    world->Step(0.02);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->PerformDisplay(shop->ShopChests[i]);
  }
  // Handlers are removed first, then the world with its tiles goes, and only after that are the
  // shared config and the singleton reset, so no tile is left while they change.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    client->Dispose();
    Vavovi::Model::ShopConfig::SetDefault(savedShop);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  void AddText(const std::string& key, const std::string& value) {
    auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
    text->Text = Vessa::NullableString(value);
    texts.Add<Vavovi::Model::ClientTextInfo>(key, text);
  }
  // Looks at the last message only, and gives null when nothing has been sent.
  std::shared_ptr<Vavovi::Protocol::ShopOpenChest> LastOpen() const {
    return client->Sent.empty() ? nullptr : client->Sent.back().Body.TryGetRef<Vavovi::Protocol::ShopOpenChest>();
  }

  Vavovi::Model::Testing::FakeModelData texts;
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::ShopConfig> savedShop;
  std::shared_ptr<Vavovi::Model::GameData> data = std::make_shared<Vavovi::Model::GameData>();
  std::shared_ptr<ShopOffersTestDialogs> dialogs = std::make_shared<ShopOffersTestDialogs>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  // Plain pointers owned by the world: valid until the world is reset or the tile's object is
  // destroyed.
  std::vector<Gui_Item_ShopChestBehavior*> tiles;
};

TEST_F(ShopChestTileTest, ATapOpensTheDialogAndItsBuyPaysByTheChestsOwnBalance) {
  // The dialog and sent fields are what the tap and the dialog's buy must lead to; ok is a part of
  // the expected message, empty when no message may appear.
  struct Case {
    const char* name;
    int index;
    std::int32_t bought;
    bool dialog;
    bool sent;
    const char* ok;
  };
  // The expected parts leave out the currency's name, which this fixture supplies no text for. The
  // third row takes the ad route with ads off, so it ends in a log line: no dialog, no request, no
  // message. In the fourth, one opening of three is used and the price of 50 diamonds applies.
  const Case cases[] = {
      {"80 gold of 100", 0, 0, true, false, ": 80 of 100"},
      {"40 diamonds of 50", 1, 0, true, false, ": 40 of 50"},
      {"the ad chest's first of the day, ads off", 2, 0, false, false, ""},
      {"the ad chest later in the day takes the price", 2, 1, true, false, ": 40 of 50"},
      {"the ad chest at its limit", 2, 3, false, false, "No more today"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->Ok.clear();
    dialogs->Chest.clear();
    const auto sentBefore = client->Sent.size();
    // The rows share one cache, and two of them follow another on the same chest, so each sets its
    // own count.
    Vavovi::VavoviClientGlobal::DataCache()->GetOrCreateShopItem(c.index)->BuyCount = c.bought;
    tiles[static_cast<std::size_t>(c.index)]->OnBuyClick();
    ASSERT_EQ(dialogs->Chest.size(), c.dialog ? 1u : 0u);
    // Plays the part of the dialog's buy button, which leads back into the tile's Buy.
    if (c.dialog) dialogs->Chest[0]->BuyCallBack();
    EXPECT_EQ(client->Sent.size() > sentBefore, c.sent);
    const std::string ok = dialogs->Ok.empty() ? std::string() : dialogs->Ok[0]->Message.value_or("");
    // An empty expected part is found in any text, so for those rows it is the next check that
    // proves no message came.
    EXPECT_NE(ok.find(c.ok), std::string::npos) << ok;
    EXPECT_EQ(dialogs->Ok.empty(), std::string(c.ok).empty());
  }
}

TEST_F(ShopChestTileTest, AnAffordableChestIsOpenedWithDiamondsConsumed) {
  // Changed after the data was given to the cache; the test relies on the cache reading this same
  // object. 500 gold covers the price of 100.
  data->Gold = 500;
  tiles[0]->OnBuyClick();
  ASSERT_EQ(dialogs->Chest.size(), 1u);
  // This chest requires no ad, so the dialog must offer the price.
  EXPECT_TRUE(dialogs->Chest[0]->DisableAd);
  dialogs->Chest[0]->BuyCallBack();
  const auto open = LastOpen();
  ASSERT_TRUE(open);
  EXPECT_EQ(open->Index, 0);
  // The flag is set for a gold chest as well, since Send sets it regardless of the currency.
  EXPECT_TRUE(open->ConsumeDiamond);
}

TEST_F(ShopChestTileTest, APriceIsRedByTheBalanceOfItsOwnCurrency) {
  // 80 gold against 100, 40 diamonds against 50: both short.
  EXPECT_EQ(tiles[0]->Price.Get()->color().r, 1.0f);
  // Exactly the price, which must be enough. Diamonds stay at 40, so a tile that compared the
  // price with diamonds would still colour it red.
  data->Gold = 100;
  // The colour is worked out in UpdateDisplay, so a changed balance shows only after another
  // display.
  tiles[0]->UpdateDisplay();
  const auto c = tiles[0]->Price.Get()->color();
  EXPECT_FALSE(c.r == 1 && c.g == 0 && c.b == 0) << "a gold chest is not coloured by diamonds";
}

TEST_F(ShopChestTileTest, TheDialogsBuyAfterTheTileWentSendsNothing) {
  // Enough gold, so the price cannot be what stops the request; only the missing tile can.
  data->Gold = 500;
  tiles[0]->OnBuyClick();
  ASSERT_EQ(dialogs->Chest.size(), 1u);
  const auto sentBefore = client->Sent.size();
  world->Destroy(&tiles[0]->GetSceneObject());
  // The pointer is cleared because the tile is about to go, and the step after it lets the world
  // carry out the destruction.
  tiles[0] = nullptr;
  world->Step(0.02);
  // The view object outlives the tile. Its callback finds an empty Ref and must neither crash nor
  // send.
  dialogs->Chest[0]->BuyCallBack();
  EXPECT_EQ(client->Sent.size(), sentBefore);
}

// Keeps the plain text of messages and the whole view object of the two card dialogs, so a test
// can tell which dialog a tap asked for and with which offer.
class ShopStrengthenTestDialogs final : public Vessa::RootObject,
                                        public Vessa::Rez::IRezHandler<Vavovi::ClientModel::OkDialogVo>,
                                        public Vessa::Rez::IRezHandler<Vavovi::ClientModel::StrengthenVo>,
                                        public Vessa::Rez::IRezHandler<Vavovi::ClientModel::BuyingCardVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ShopStrengthenTestDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::OkDialogVo>& vo) override {
    Ok.push_back(vo->Message.value_or(""));
  }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::StrengthenVo>& vo) override { Strengthen.push_back(vo); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::BuyingCardVo>& vo) override { Buying.push_back(vo); }
  std::vector<std::string> Ok;
  std::vector<std::shared_ptr<Vavovi::ClientModel::StrengthenVo>> Strengthen;
  std::vector<std::shared_ptr<Vavovi::ClientModel::BuyingCardVo>> Buying;
};

// A card offer in strengthen mode: an epic pet whose strengthening costs
// 100, 200 and 300 gold by level, the player's card at level 2, and a card
// tile made by hand with its count bar, over a loopback connection. The
// server clock stands at kShopOffersNow.
class ShopStrengthenTileTest : public ::testing::Test {
public:
  // Sets up the same surroundings as the chest fixture, and in addition a pet, its strengthening
  // prices, a server time and a producer for card pictures.
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
    text->Text = Vessa::NullableString("{0} left");
    texts.Add<Vavovi::Model::ClientTextInfo>("ClientText.AvailableStrengthenTimes", text);
    auto pet = std::make_shared<Vavovi::Model::PetInfo>();
    pet->Enabled = true;
    // The rarity links the pet to its price row below; both must be Epic for a price to be found.
    pet->Rare = Vavovi::Model::RareValue::Epic;
    texts.Add<Vavovi::Model::PetInfo>("Pet_Strong", pet);
    savedShop = Vavovi::Model::ShopConfig::Default();
    auto shop = std::make_shared<Vavovi::Model::ShopConfig>();
    auto row = std::make_shared<Vavovi::Model::ShopCardStrengthenPrice>();
    row->Rare = Vavovi::Model::RareValue::Epic;
    // One price per level, so a card at level 2 takes the second entry, 200.
    row->Prices = {100, 200, 300};
    shop->ShopStrengthenPrices.push_back(row);
    Vavovi::Model::ShopConfig::SetDefault(shop);
    client = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(client);
    client->Connect("127.0.0.1", 4000);
    world->Step(0.02);
    card->Pet = Vessa::NullableString("Pet_Strong");
    card->Level = 2;
    data->Gold = 500;
    // The tests keep this same card object and change its Strengthen count between displays.
    data->Pets.push_back(card);
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(data);
    // The tile takes its time from the cache, so this is the clock its cooldown is measured
    // against.
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(kShopOffersNow));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::OkDialogVo>(dialogs));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::StrengthenVo>(dialogs));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::BuyingCardVo>(dialogs));
    Engine::World* w = world.get();
    // UpdateDisplay asks the mapper for a card picture; this producer answers with a minimal one
    // built in the test's world, with no resource loaded.
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Gui_CardItemBehavior>(
        std::make_shared<Vavovi::ResourceProducer<Gui_CardItemBehavior>>([w](const Vessa::NullableString&) {
          auto* o = w->CreateUIObject("CardTile");
          auto* tile = o->AddComponent<Gui_CardItemBehavior>();
          auto* barObject = w->CreateUIObject("Bar", o);
          auto* bar = barObject->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
          // The fill and the caption are wired because the cooldown test reads its results from
          // them.
          bar->Slider = w->CreateUIObject("Fill", barObject)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
          bar->PercentTxt = w->CreateUIObject("Caption", barObject)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
          tile->CardNumProgress = bar->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
          // Shares ownership with the existing component instead of creating a second, separate
          // owner for it.
          return std::static_pointer_cast<Gui_CardItemBehavior>(tile->shared_from_this());
        })));
    auto* root = world->CreateUIObject("ShopCard");
    tile = root->AddComponent<Gui_Item_ShopCardBehavior>();
    // Set before the first step, so the tile is in strengthen mode from its start.
    tile->StrengThen = true;
    tile->BuyButton = world->CreateUIObject("Buy", root)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    tile->Price = world->CreateUIObject("Price", root)
                      ->AddComponent<Vessa::Extensions::Tessel::DigiImageGroup>()
                      ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    tile->Name = world->CreateUIObject("Name", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    offer->Card = Vessa::NullableString("Pet_Strong");
    // Starts the tile, which a display needs. No offer has been given yet, so the update in this
    // step refreshes nothing.
    world->Step(0.02);
  }
  // The producer holds a plain pointer to the world, so it is disposed before the world is reset.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    client->Dispose();
    Vavovi::Model::ShopConfig::SetDefault(savedShop);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  // Null until the first display, because the card picture is created only then.
  Vessa::Extensions::Tessel::ProgressBarComponent* Bar() const {
    auto* t = tile->CardTile();
    return t ? t->CardNumProgress.Get() : nullptr;
  }

  Vavovi::Model::Testing::FakeModelData texts;
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::ShopConfig> savedShop;
  std::shared_ptr<Vavovi::Model::GameData> data = std::make_shared<Vavovi::Model::GameData>();
  std::shared_ptr<Vavovi::Model::PlayerPetItem> card = std::make_shared<Vavovi::Model::PlayerPetItem>();
  std::shared_ptr<Vavovi::Model::ShopCardItem> offer = std::make_shared<Vavovi::Model::ShopCardItem>();
  std::shared_ptr<ShopStrengthenTestDialogs> dialogs = std::make_shared<ShopStrengthenTestDialogs>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  Gui_Item_ShopCardBehavior* tile = nullptr;
};

// The price is the strengthening of the card's level, the count what is
// left of its level; a tap asks for the strengthening while some is left
// and says the card is at its most once none is.
TEST_F(ShopStrengthenTileTest, TheTilePricesAndOffersTheNextStrengthening) {
  struct Case {
    std::int32_t strengthened;
    const char* name;
    bool asks;
  };
  // At level 2 the card can be strengthened twice, so counts of 0, 1 and 2 leave 2, 1 and 0. The
  // colour tags come from StringGold, which wraps the number before it is put into the text.
  for (const auto& c : {Case{0, "<color=#FFA100FF>2</color> left", true}, Case{1, "<color=#FFA100FF>1</color> left", true},
                        Case{2, "<color=#FFA100FF>0</color> left", false}}) {
    SCOPED_TRACE(c.strengthened);
    // Changes the card the cache hands out; the new count is seen by the PerformDisplay below.
    card->Strengthen = c.strengthened;
    dialogs->Ok.clear();
    dialogs->Strengthen.clear();
    tile->PerformDisplay(offer);
    // The same in each row: the price follows the card's level, not how often it has been
    // strengthened.
    EXPECT_EQ(tile->Price.Get()->text(), "200") << "the price of level 2";
    EXPECT_EQ(tile->Name.Get()->GetText(), c.name);
    // Fired through the button rather than by calling OnBuyClick, so the listener added in OnStart
    // is tested too.
    tile->BuyButton.Get()->OnClick.Invoke();
    EXPECT_EQ(dialogs->Strengthen.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      // Compares pointers: the dialog must get the displayed offer itself, not a copy.
      EXPECT_EQ(dialogs->Strengthen[0]->ShopCard, offer);
    } else {
      EXPECT_EQ(dialogs->Ok, std::vector<std::string>{"ClientText.MaxStrengthen"});
    }
  }
  EXPECT_TRUE(dialogs->Buying.empty()) << "strengthen mode never buys a copy";
}

// Once a second the card's bar shows what is left of the cooldown; a
// cooldown that ran out hides it.
TEST_F(ShopStrengthenTileTest, TheCooldownBarCountsDownOnTheServerClockAndHidesAtItsEnd) {
  // Start 30 s ago and end in 90 s make a cooldown of 120 s with 30 s gone, which is the 0.25
  // expected below.
  offer->CDStartTimeStamp = kShopOffersNow.AddSeconds(-30);
  offer->CDEndTimeStamp = kShopOffersNow.AddSeconds(90);
  tile->PerformDisplay(offer);
  // One step of a full second brings the tile's wait counter to its threshold, so the bar is
  // refreshed within this step.
  world->Step(1.0);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_TRUE(Bar()->GetSceneObject().ActiveSelf());
  // The tolerance of 0.0001 is about 12 ms of the 120 s, so the server clock must not follow the
  // simulated second.
  EXPECT_NEAR(Bar()->Slider.Get()->FillAmount(), 0.25f, 1e-4f) << "30 of 120 s gone";
  EXPECT_FALSE(Bar()->PercentTxt.Get()->GetText().empty()) << "the time left";
  // The total shrinks to 29 s while 30 s have passed, so the cooldown is over. The offer is
  // changed in place, without a new display.
  offer->CDEndTimeStamp = kShopOffersNow.AddSeconds(-1);
  // Five steps of 0.25 s make 1.25 s, enough to pass the one-second wait once and let the tile
  // notice the end.
  for (int i = 0; i < 5; ++i) world->Step(0.25);
  EXPECT_FALSE(Bar()->GetSceneObject().ActiveSelf());
}

// The strengthening is sent for the offer's card; its answer names the
// card in its rarity's colour, also after the tile went.
TEST_F(ShopStrengthenTileTest, AStrengtheningAnswerNamesTheCardEvenAfterTheTileWent) {
  tile->PerformDisplay(offer);
  // Called directly, since the tap itself only opens a dialog and sends nothing.
  tile->BuyStrengthen(true);
  ASSERT_FALSE(client->Sent.empty());
  const auto sent = client->Sent.back().Body.TryGetRef<Vavovi::Protocol::ShopBuyStrengthen>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Card.value_or(""), "Pet_Strong");
  EXPECT_EQ(sent->Count, 1);
  // The argument given to BuyStrengthen must arrive in the request unchanged.
  EXPECT_TRUE(sent->ConsumeDiamond);
  // The tile goes while the request is still unanswered; the answer handler holds only the pet's
  // id and must still work.
  world->Destroy(&tile->GetSceneObject());
  world->Step(0.02);
  client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vavovi::Protocol::ShopBuyStrengthenResult>()), 1);
  // Gives the loopback client time to deliver the answer to its handler.
  for (int i = 0; i < 2; ++i) world->Step(0.02);
  ASSERT_EQ(dialogs->Ok.size(), 1u);
  // Looks only for a colour tag, so the test does not depend on the exact colour or on the pet's
  // name.
  EXPECT_NE(dialogs->Ok[0].find("<color="), std::string::npos);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
