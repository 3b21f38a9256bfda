/*
 * Builds castle and shop pages object by object in an engine world, hands them a save, and reads
 * back which tiles show, where they sit and what a click causes. Each fixture resets the rez
 * singleton, registers component types, installs a default config, puts the save in the data
 * cache, wires the page's references and then steps the world once. Tests change that save or
 * config in place and call PerformDisplay again to redraw. The defaults, the cache and the Zozad
 * signals are shared beyond a single world, so teardown puts the configs back. Two plain tests
 * check the scroll target and the shop section rules without a world.
 */
#include "client/ui/pages/shop_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/castle_item.h"
#include "client/ui/items/purchase_tiles.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/ui/pages/page_components.h"
#include "framework/engine/purchase.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/purchase_records.h"
#include "model/config/shop_config.h"
#include "model/core/shop_records.h"
#include "model/player/game_data.h"
#include "platform/engine/layout.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/graphic.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/shop_messages.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vessa::Extensions::Tessel::TesselRezSingleton;

// The function reports through its return value whether to scroll at all and writes the target
// only as an out value, so both are checked separately.
TEST(CastleScroll, AnEntryBelowTheTopPutsTheScrollerAt135MinusItsY) {
  struct Case {
    float y;
    bool moves;
    float to;
  };
  // Worked rows: y -300 gives 135 + 300 = 435, and y -1 gives 136. Zero is the boundary: an entry
  // at the top or above it asks for no move, rather than a jump to 135.
  for (const auto& c : {Case{-300, true, 435}, Case{-1, true, 136}, Case{0, false, 0}, Case{40, false, 0}}) {
    float to = 0;
    EXPECT_EQ(CastleScrollTarget(c.y, to), c.moves) << c.y;
    // When no move is wanted the value left in the out parameter is not part of the contract, so
    // it is compared only for the moving rows.
    if (c.moves) {
      EXPECT_FLOAT_EQ(to, c.to) << c.y;
    }
  }
}

// A castle page built in code over the real entry template, twelve bands
// and a player at character level 3.
class CastlePageTest : public ::testing::Test {
public:
  void SetUp() override {
    // The process's device is the manual one: other suites of this
    // program install it, and nothing may replace it afterwards.
    device = Vessa::Testing::ManualDevice::Install();
    TesselRezSingleton::ResetAfterWorldEnd();
    // Component types are registered ahead of the pack load and of the AddComponent calls further
    // down; keep new registrations in this block.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "mainui").Loaded);
    // The default config is process-wide, so the present one is held here for TearDown to put
    // back.
    saved = Vavovi::Model::BattleConfig::Default();
    auto config = std::make_shared<Vavovi::Model::BattleConfig>();
    // Ranks run 0, 100, ... 1100. The page is expected to make one entry per band, so this count
    // is the 12 the tests look for.
    for (int i = 0; i < 12; ++i) {
      auto band = std::make_shared<Vavovi::Model::RankConfig>();
      band->Rank = 100 * i;
      config->RankConfigs.push_back(band);
    }
    Vavovi::Model::BattleConfig::SetDefault(config);
    // Levels count from 1 while the entries are indexed from 0: level 3 belongs to entry 2.
    game->CharacterLevel = 3;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    ProvideCastleItemProducer(keep);
    // The listener captures the fixture and hangs on the Zozad singleton, which outlives the test.
    // Its handle goes into keep so that TearDown cuts it off before the fixture is destroyed.
    keep.push_back(Vavovi::Zozad::Get().GuiBackHomePage.AddActionListener(
        Vessa::Callback<void()>([this] { ++backs; })));
    // The scroller holds the container that receives the entries, while the back button sits
    // beside it. Scrolling therefore changes the scroller's own position and leaves the entries'
    // local positions as they were.
    auto* root = world->CreateUIObject("Castle");
    scroller = world->CreateUIObject("Scroller", root);
    auto* container = world->CreateUIObject("Container", scroller);
    auto* back = world->CreateUIObject("Back", root)->AddComponent<Engine::Button>();
    // The page's references are filled in after AddComponent but before the first Step, so its
    // first frame runs with the container, button and scroller in place.
    page = root->AddComponent<Gui_PageCastleBehavior>();
    page->Container = container->GetRef();
    page->ButtonBack = back->GetRefAs<Engine::Button>();
    page->CastleObject = scroller->AddComponent<LevelScreenDragComponent>()->GetRefAs<LevelScreenDragComponent>();
    world->Step(0.02);
  }
  // Order matters: the listeners go first, while the objects they serve still exist, then the
  // world with its components, and only then the config and the rez singleton those components may
  // use.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    Vavovi::Model::BattleConfig::SetDefault(saved);
    TesselRezSingleton::ResetAfterWorldEnd();
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  // Declared before the world on purpose of lifetime: members are destroyed in reverse order, so a
  // world still alive at that point ends before this scope does.
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<Vavovi::Model::BattleConfig> saved;
  std::shared_ptr<Vavovi::Model::GameData> game = std::make_shared<Vavovi::Model::GameData>();
  // The world owns the objects behind these plain pointers; they dangle once TearDown has reset
  // it.
  Engine::SceneObject* scroller = nullptr;
  Gui_PageCastleBehavior* page = nullptr;
  int backs = 0;
};

TEST_F(CastlePageTest, TwelveEntriesStackByTheirHeightsAndAreReused) {
  page->PerformDisplay(game);
  ASSERT_EQ(page->Items().size(), 12u);
  float sum = 0;
  for (int r = 0; r < 12; ++r) {
    auto* item = page->Items()[static_cast<std::size_t>(r)].Get();
    ASSERT_TRUE(item) << r;
    EXPECT_EQ(item->RankLevel, r + 1);
    // An entry's space is the distance from the one before it, so y is the negated running sum
    // including the entry itself. Spaces of 10, 300 and 300 would put the first three at -10, -310
    // and -610.
    sum += item->GetItemSpace(r);
    EXPECT_FLOAT_EQ(item->GetSceneObject().GetTransform().LocalPosition().y, -sum) << r;
  }
  EXPECT_EQ(page->CurrentRank.Get(), page->Items()[2].Get());
  EXPECT_EQ(page->CurrentRankLevel(), 3);
  // Addresses are noted before the redraw and compared after it: a refresh must update the same
  // components, not create new ones in their place.
  std::vector<Gui_Item_CastleBehavior*> first;
  for (const auto& ref : page->Items()) first.push_back(ref.Get());
  page->UpdateDisplay();
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(page->Items()[i].Get(), first[i]) << i;
}

TEST_F(CastlePageTest, TheListScrollsToThePlayersEntry) {
  page->PerformDisplay(game);
  // Read before scrolling and in the container's space, so it stays valid as the starting figure
  // for the expected scroller position.
  const float y = page->CurrentRank.Get()->GetSceneObject().GetTransform().LocalPosition().y;
  // With y at 0 or above there would be no scroll, and the check below would be testing nothing.
  ASSERT_LT(y, 0);
  page->ScrollToCurrentRankLevel();
  EXPECT_FLOAT_EQ(scroller->GetTransform().LocalPosition().y, 135 - y);
}

// The finger's reach follows the laid-out column and the list's view: a
// long drag up stops with the last castle's foot on the view's foot, and the
// player's own castle scrolled to near the end goes no further.
TEST_F(CastlePageTest, ADragUpStopsWithTheLastCastlesFootOnTheViewsFoot) {
  // A sibling of the scroller, so both positions are in the same space. It is 600 high and centred
  // at -100, which puts its foot at -100 - 300 = -400.
  auto* view = world->CreateUIObject("ListView", scroller->Parent());
  view->GetRectTransform()->SetSizeDelta({600, 600});
  view->GetRectTransform()->SetLocalPosition({0, -100, 0});
  // The page learns of the view through the scroll area's Viewport.
  auto* area = scroller->AddComponent<Engine::ScrollArea>();
  area->Viewport = view->GetRectTransform()->GetRefAs<Engine::RectTransform>();
  auto* drag = scroller->AddComponent<LevelScreenDragPageComponent>();
  drag->UpDirection = false;
  // These limits are only starting values. The checks below expect MinY to be replaced by a reach
  // worked out from the column and the view.
  drag->MinY = 0;
  drag->MaxY = 4200;
  world->Step(0.02);
  page->PerformDisplay(game);
  auto* last = page->Items().back().Get();
  ASSERT_NE(last, nullptr);
  // Twelve entries use indexes 0 to 11, so the space for index 12 is what a next entry would be
  // moved down by, and thus marks the foot of the last one.
  const float lastFoot = last->GetSceneObject().GetTransform().LocalPosition().y - last->GetItemSpace(12);
  const float viewFoot = -100 - 300;
  drag->SetSpeed(100000, 0.5f);  // a fling upward, far past the column
  for (int i = 0; i < 20; ++i) drag->PageUpdate();
  // For example, a last foot at -3000 lets the scroller rise to -400 + 3000 = 2600, where the foot
  // lands exactly on -400.
  EXPECT_FLOAT_EQ(scroller->GetTransform().LocalPosition().y + lastFoot, viewFoot);
  EXPECT_FLOAT_EQ(drag->MinY, viewFoot - lastFoot);
  // The last castle as the player's own: brought up to the reach, not above.
  game->CharacterLevel = 12;
  // The redraw makes entry 11 the current one; changing the level in the save does not do that by
  // itself.
  page->PerformDisplay(game);
  // Back to the start, so the final position comes from the scroll call and not from the fling
  // before it.
  scroller->GetTransform().SetLocalPosition({0, 0, 0});
  page->ScrollToCurrentRankLevel();
  // Say the last castle is at -2700 with its foot at -3000: 135 minus y would ask for 2835, but
  // the reach stops the scroller at 2600.
  EXPECT_FLOAT_EQ(scroller->GetTransform().LocalPosition().y, viewFoot - lastFoot);
}

TEST_F(CastlePageTest, EntriesAreDisplayedOnlyInsideTheBand) {
  page->PerformDisplay(game);
  // Visibility is judged in the page's frame, so a Step is needed after the display and again
  // after an entry has been moved.
  world->Step(0.02);
  // The entries sit hundreds of units down: only the first, at y 0, is in
  // the band -15..25 of a page at the origin.
  EXPECT_TRUE(page->Items()[0].Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(page->Items()[5].Get()->GetSceneObject().ActiveSelf());
  // A y of -100 is below the band's lower edge of -15, so the entry that was showing must switch
  // off on the next frame.
  page->Items()[0].Get()->GetSceneObject().GetTransform().SetLocalPosition({0, -100, 1});
  world->Step(0.02);
  EXPECT_FALSE(page->Items()[0].Get()->GetSceneObject().ActiveSelf());
  // The click travels from the button through the page to GuiBackHomePage, where the fixture's
  // listener counts it.
  page->ButtonBack.Get()->OnClick.Invoke();
  EXPECT_EQ(backs, 1);
}

TEST_F(CastlePageTest, EntriesDestroyedWhileDisplayedLeaveThePageNothingToReach) {
  page->PerformDisplay(game);
  world->Step(0.02);
  for (const auto& ref : page->Items())
    if (auto* item = ref.Get()) world->Destroy(&item->GetSceneObject());
  // Several frames let the destruction finish and make the page run its visibility pass over
  // references whose objects are gone.
  for (int i = 0; i < 3; ++i) world->Step(0.02);
  page->UpdateDisplay();
  EXPECT_EQ(page->Items().size(), 12u);
  // Nothing is asserted after these frames; getting through them is the check.
  for (int i = 0; i < 3; ++i) world->Step(0.02);
}


TEST(ShopPageSections, EachSectionFollowsItsOwnSwitches) {
  struct Case {
    const char* name;
    bool open, ads, adChest, promotion, purchases;
    ShopPageSections expected;
  };
  // The five switches are in the argument order of ShopPageSectionsFor; the expected values are
  // content, ad group, ad promotion, diamonds, locked text. Promotion alone opens nothing: the
  // second and third rows have it on, yet the ad promotion shows only in the fifth, where ads and
  // the chest placement are on too.
  const Case cases[] = {
      {"locked shows only the text", false, false, false, false, false, {false, false, false, false, true}},
      {"open without ads or purchases", true, false, false, true, false, {true, false, false, false, false}},
      {"ads on but the chest placement off", true, true, false, true, false, {true, false, false, false, false}},
      {"the ad chest without its promotion", true, true, true, false, false, {true, true, false, false, false}},
      {"the ad chest with its promotion", true, true, true, true, false, {true, true, true, false, false}},
      {"purchases show the diamonds", true, false, false, false, true, {true, false, false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = ShopPageSectionsFor(c.open, c.ads, c.adChest, c.promotion, c.purchases);
    EXPECT_EQ(got.Content, c.expected.Content);
    EXPECT_EQ(got.AdGroup, c.expected.AdGroup);
    EXPECT_EQ(got.AdPromotion, c.expected.AdPromotion);
    EXPECT_EQ(got.Diamonds, c.expected.Diamonds);
    EXPECT_EQ(got.NotOpened, c.expected.NotOpened);
  }
}

// A shop page built in code: three card tiles for two offers (one without
// a card), two chest tiles for one configured chest.
class ShopPageTest : public ::testing::Test {
public:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    // Read during SetUp, so a derived fixture has to set the flag in its constructor. The client
    // is connected before the page is created, so the sender is there by the page's first frame.
    if (withClient) {
      client = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
      Vavovi::VavoviClientGlobal::InitializeClient(client);
      client->Connect("127.0.0.1", 4000);
    }
    savedShop = Vavovi::Model::ShopConfig::Default();
    auto shop = std::make_shared<Vavovi::Model::ShopConfig>();
    // One configured chest against two chest tiles leaves the second tile with nothing to show.
    shop->ShopChests.push_back(std::make_shared<Vavovi::Model::ShopChestConfig>());
    Vavovi::Model::ShopConfig::SetDefault(shop);
    auto offer = std::make_shared<Vavovi::Model::ShopCardItem>();
    offer->Card = Vessa::NullableString("Pet_1");
    game->ShopCardItems.push_back(offer);
    // The second offer has no card. It still takes up a place in the list, so its tile is hidden
    // and the offer is not skipped over.
    game->ShopCardItems.push_back(std::make_shared<Vavovi::Model::ShopCardItem>());
    // This entry is what opens the shop; the locked test empties the list to close it.
    game->OpenedGameSystem.push_back(Vavovi::Model::GameSystemEnum::ShopCard);
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    auto* root = world->CreateUIObject("Shop");
    page = root->AddComponent<Gui_PageShopBehavior>();
    page->Layout = world->CreateUIObject("Layout", root)->GetRef();
    page->TextNotOpened = world->CreateUIObject("NotOpened", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    for (int i = 0; i < 3; ++i)
      page->ShopCardItems.push_back(world->CreateUIObject("Card" + std::to_string(i), page->Layout.Get())
                                        ->AddComponent<Gui_Item_ShopCardBehavior>()
                                        ->GetRefAs<Gui_Item_ShopCardBehavior>());
    for (int i = 0; i < 2; ++i)
      page->ShopChestItems.push_back(world->CreateUIObject("Chest" + std::to_string(i), page->Layout.Get())
                                         ->AddComponent<Gui_Item_ShopChestBehavior>()
                                         ->GetRefAs<Gui_Item_ShopChestBehavior>());
    world->Step(0.02);
  }
  void TearDown() override {
    // The world goes before the client, so the page has ended by the time its connection is
    // disposed. Without a client that step is skipped.
    world.reset();
    if (client) client->Dispose();
    Vavovi::Model::ShopConfig::SetDefault(savedShop);
    TesselRezSingleton::ResetAfterWorldEnd();
  }
  // Looks at the object's own switch, not its parents': a tile under a hidden layout can still
  // count as shown. An empty or dead reference counts as not shown.
  template <class C>
  static bool Shown(const Engine::Ref<C>& ref) {
    auto* c = ref.Get();
    return c && c->GetSceneObject().ActiveSelf();
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Vavovi::Model::ShopConfig> savedShop;
  bool withClient = false;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::GameData> game = std::make_shared<Vavovi::Model::GameData>();
  Gui_PageShopBehavior* page = nullptr;
};

TEST_F(ShopPageTest, TilesPastTheOffersAndTheConfiguredChestsHide) {
  page->PerformDisplay(game);
  EXPECT_TRUE(Shown(page->ShopCardItems[0]));
  EXPECT_FALSE(Shown(page->ShopCardItems[1])) << "an offer without a card";
  EXPECT_FALSE(Shown(page->ShopCardItems[2])) << "past the save's offers";
  EXPECT_TRUE(Shown(page->ShopChestItems[0]));
  EXPECT_EQ(page->ShopChestItems[0].Get()->Index, 0);
  EXPECT_FALSE(Shown(page->ShopChestItems[1])) << "past the configured chests";
  EXPECT_TRUE(page->Layout.Get()->ActiveSelf());
  EXPECT_FALSE(Shown(page->TextNotOpened));
}

TEST_F(ShopPageTest, ALockedShopShowsOnlyItsText) {
  // The page is given the same save object, so clearing its list in place is enough for the next
  // display to find the shop locked.
  game->OpenedGameSystem.clear();
  page->PerformDisplay(game);
  EXPECT_FALSE(page->Layout.Get()->ActiveSelf());
  EXPECT_TRUE(Shown(page->TextNotOpened));
}


// The store the diamond packs price and buy through.
class ShopPageStore final : public Vessa::RootObject, public Vessa::Purchasing::IPurchase {
public:
  class Product final : public Vessa::Purchasing::IProduct {
  public:
    explicit Product(std::string price) : price_(std::move(price)) {}
    std::string LocalizedPriceText() const override { return price_; }

  private:
    std::string price_;
  };
  const Vessa::Type& GetType() const override {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.ShopPageStore"});
    return type;
  }
  // Knows a single id and returns null for the rest, which is how the test reaches the price of a
  // product missing from the store.
  std::shared_ptr<Vessa::Purchasing::IProduct> GetProduct(const std::string& id) override {
    return id == "pack.known" ? std::make_shared<Product>("1,99 EUR") : nullptr;
  }
  // Purchases are only recorded, in order, so the test can compare exactly which ids were asked
  // for.
  void BuyProductID(const std::string& id) override { Bought.push_back(id); }
  std::vector<std::string> Bought;
};

// A pack tile shows the configured product its scene names and sells it
// through the store; a name the configuration lacks hides the tile. The
// price reads "---" until the store is ready, "???" for a product the
// store does not know.
TEST_F(ShopPageTest, DiamondPacksShowTheirConfiguredProductAndBuyItFromTheStore) {
  Vavovi::Model::Testing::FakeModelData data;
  auto title = std::make_shared<Vavovi::Model::ClientTextInfo>();
  title->Text = "Handful of gems";
  // The product's Title holds this key, not the text; the tile has to look the text up through the
  // model data.
  data.Add("ClientText.Pack_Title", title);
  const auto product = [](const char* name, const char* id, const char* titleKey, int amount) {
    auto p = std::make_shared<Vavovi::Model::InAppPurchaseInfo>();
    p->Name = std::string(name);
    p->ProductId = std::string(id);
    if (titleKey) p->Title = std::string(titleKey);
    p->Amount = amount;
    return p;
  };
  // This is the config SetUp installed, changed in place. TearDown replaces it as the default, so
  // the packs do not reach later tests.
  auto shop = Vavovi::Model::ShopConfig::Default();
  shop->InAppPurchaseItems = {product("Known", "pack.known", "ClientText.Pack_Title", 60),
                              product("Unsold", "pack.unsold", nullptr, 320)};
  std::vector<Gui_Item_InAppPurchaseBehavior*> tiles;
  // Two names match configured products and the third matches none, covering a sold pack, one the
  // store lacks and one to hide.
  for (const char* name : {"Known", "Unsold", "Missing"}) {
    auto* o = world->CreateUIObject(name, page->Layout.Get());
    auto* tile = o->AddComponent<Gui_Item_InAppPurchaseBehavior>();
    tile->ProductName = name;
    // The loop goes over pointers to the tile's reference fields, so each assignment fills the
    // field itself with a new text label.
    for (auto* label : {&tile->TextProduct, &tile->TextAmount, &tile->TextPrice})
      *label = world->CreateUIObject("Label", o)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    tile->BuyButton = o->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    page->InAppPurchaseItems.push_back(tile->GetRefAs<Gui_Item_InAppPurchaseBehavior>());
    tiles.push_back(tile);
  }
  world->Step(0.02);
  auto store = std::make_shared<ShopPageStore>();
  // The store is provided globally under its interface type. The handle must be disposed at the
  // end, or later tests would still find this store.
  auto provided = Vessa::Rez::RezMapper::Global()->Provide<Vessa::Purchasing::IPurchase>(
      std::static_pointer_cast<Vessa::Purchasing::IPurchase>(store));
  auto& ready = Vavovi::Zozad::Get().InAppPurchaseInitialized;
  // The flag belongs to the Zozad singleton and may have been left on by another test, so it is
  // set explicitly here and turned off again at the end.
  ready.SetValue(false);
  page->PerformDisplay(game);
  EXPECT_TRUE(tiles[0]->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(tiles[1]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(tiles[2]->GetSceneObject().ActiveSelf()) << "no product of that name";
  EXPECT_EQ(tiles[0]->TextProduct.Get()->GetText(), "Handful of gems");
  EXPECT_EQ(tiles[1]->TextProduct.Get()->GetText(), "???") << "a product without a title";
  EXPECT_EQ(tiles[0]->TextAmount.Get()->GetText(), "60");
  EXPECT_EQ(tiles[0]->TextPrice.Get()->GetText(), "---") << "the store is not ready";
  ready.SetValue(true);
  page->PerformDisplay(game);
  EXPECT_EQ(tiles[0]->TextPrice.Get()->GetText(), "1,99 EUR");
  EXPECT_EQ(tiles[1]->TextPrice.Get()->GetText(), "???") << "the store has no such product";
  tiles[0]->BuyButton.Get()->OnClick.Invoke();
  // Invoking OnClick directly bypasses the hidden state that would keep a pointer away, so the
  // tile itself has to refuse the sale.
  tiles[2]->BuyButton.Get()->OnClick.Invoke();
  EXPECT_EQ(store->Bought, std::vector<std::string>{"pack.known"}) << "a hidden tile sells nothing";
  // Gives the press animation half a second to run out before the scale is read.
  world->Step(0.5);
  EXPECT_FLOAT_EQ(tiles[0]->GetSceneObject().GetTransform().LocalScale().x, 1) << "the press ends where it began";
  // The page's list still refers to the destroyed tile, and the redraw must pass over it. No value
  // is checked; completing the call is the test.
  world->Destroy(&tiles[0]->GetSceneObject());
  world->Step(0.02);
  page->PerformDisplay(game);
  ready.SetValue(false);
  provided->Dispose();
}

// The same page over a loopback connection, so that it follows the
// sender's card purchase answers.
class ShopPageSenderTest : public ShopPageTest {
public:
  // Constructors run before SetUp, so the base fixture already sees the flag and makes the
  // connection.
  ShopPageSenderTest() { withClient = true; }
};

TEST_F(ShopPageSenderTest, APurchaseAnswerRedrawsAndReachesNothingOnceThePageWent) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  ASSERT_TRUE(sender);
  EXPECT_FALSE(Shown(page->ShopCardItems[1]));
  // The save changes without a redraw, so the tile stays hidden until the answer arrives. That
  // ties the later change to the notification alone.
  game->ShopCardItems[1]->Card = Vessa::NullableString("Pet_2");
  // The check follows with no Step between, so the page has to redraw within the Raise call.
  sender->ShopBuyCardResultNotify.Raise(std::make_shared<Vavovi::Protocol::ShopBuyCardResult>());
  EXPECT_TRUE(Shown(page->ShopCardItems[1])) << "redrawn from the cache's save";
  world->Destroy(&page->GetSceneObject());
  // The world owns the page, so the pointer is cleared at once and the Step below lets the
  // destruction take effect.
  page = nullptr;
  world->Step(0.02);
  // Both notifications are raised with the page gone. A handler still subscribed would run on a
  // destroyed component, so coming through these calls is the check.
  sender->ShopBuyCardResultNotify.Raise(std::make_shared<Vavovi::Protocol::ShopBuyCardResult>());
  sender->ShopCardStrengthNotifyNotify.Raise(std::make_shared<Vavovi::Protocol::ShopCardStrengthNotify>());
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
