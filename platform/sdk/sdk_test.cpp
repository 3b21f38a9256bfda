// The stand-in SDKs on a headless world: answers come from the main loop
// after their frames, scripted failures and outcomes, the pending purchases
// that survive a restart, and a damaged pending file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/engine/application.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/input.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/purchase_sheet.h"
#include "platform/sdk/share_sdk.h"
#include "platform/sdk/store_package.h"

namespace Sdk {
namespace {

namespace fs = std::filesystem;

Ads::AdSlot Slot(const char* code) {
  Ads::AdSlot s;
  s.CodeId = code;
  return s;
}

// Records each callback of a load and of a showing as one short word in arrival order, so a test
// can compare the whole history with a list and catch a missing, extra or misplaced call.
class Loads final : public Ads::IRewardVideoAdListener, public Ads::IRewardAdInteractionListener {
public:
  void OnError(std::int32_t, const std::string& m) override { Heard.push_back("error:" + m); }
  void OnRewardVideoAdLoad(const std::shared_ptr<Ads::RewardVideoAd>& ad) override {
    Heard.push_back("loaded:" + ad->CodeId());
    Ad = ad;
  }
  void OnAdShow() override { Heard.push_back("show"); }
  void OnAdVideoBarClick() override { Heard.push_back("click"); }
  void OnAdClose() override { Heard.push_back("close"); }
  void OnVideoComplete() override { Heard.push_back("complete"); }
  void OnVideoError() override { Heard.push_back("video-error"); }
  void OnRewardVerify(bool, std::int32_t, const std::string&) override { Heard.push_back("verify"); }
  std::vector<std::string> Heard;
  std::shared_ptr<Ads::RewardVideoAd> Ad;
};

// Two loads are asked for in the same frame with a delay of three frames: both stay silent through
// two steps and answer together in the third, in request order. The one scripted failure goes to
// the first load, u1, and u2 loads because the script is then empty. The show then plays its two
// events over two frames.
TEST(AdNetworkStandIn, LoadsAnswerAfterTheirFramesAndShowsPlayTheScript) {
  Engine::World world;
  auto network = Ads::AdNetwork::Create();
  network->LoadFrames = 3;
  network->FailNextLoads.push_back("no fill");
  SdkDriver::Drive(*world.CreateObject("Ads"), network);
  auto loader = network->CreateAdNative();
  auto heard = std::make_shared<Loads>();
  loader->LoadRewardVideoAd(Slot("u1"), heard);
  loader->LoadRewardVideoAd(Slot("u2"), heard);
  world.Step();
  world.Step();
  EXPECT_TRUE(heard->Heard.empty()) << "nothing answers inside the call or before its frames";
  world.Step();
  EXPECT_EQ(heard->Heard, (std::vector<std::string>{"error:no fill", "loaded:u2"}));
  ASSERT_TRUE(heard->Ad);
  heard->Heard.clear();
  network->RewardScript = {Ads::RewardEvent::Show, Ads::RewardEvent::Close};
  heard->Ad->SetRewardAdInteractionListener(heard);
  heard->Ad->ShowRewardVideoAd();
  world.Step();
  EXPECT_EQ(heard->Heard, (std::vector<std::string>{"show"})) << "one event per frame";
  world.Step();
  EXPECT_EQ(heard->Heard, (std::vector<std::string>{"show", "close"}));
  // A load that failed counts as a request too, and showing the ad adds none.
  EXPECT_EQ(network->Requests().size(), 2u);
  heard->Ad.reset();  // the ad holds its listener, which is this recorder
}

// The driver keeps only a weak pointer, so dropping the test's one owner ends the network even
// though the driver was given it twice. The load that was waiting goes with it, and the step that
// follows finds nothing to tick.
TEST(AdNetworkStandIn, AGoneNetworkOrListenerIsNeverReached) {
  Engine::World world;
  auto network = Ads::AdNetwork::Create();
  auto* object = world.CreateObject("Ads");
  SdkDriver::Drive(*object, network);
  SdkDriver::Drive(*object, network);
  auto heard = std::make_shared<Loads>();
  network->CreateAdNative()->LoadRewardVideoAd(Slot("u"), heard);
  network.reset();
  world.Step();
  EXPECT_TRUE(heard->Heard.empty());
}

// A world with one share component. The component belongs to the world and is held here as a plain
// pointer, so it must not be used once its object is destroyed. The world is declared first
// because the pointer's initialiser calls it, and members are built in declaration order.
class ShareFixture : public ::testing::Test {
protected:
  Engine::World world;
  Share::ShareSdk* sdk = world.CreateObject("Share")->AddComponent<Share::ShareSdk>();
  std::vector<std::string> heard;
  // Installs handlers that write each result as text: an authorisation as state number, platform
  // and the table's msg entry when there is one, a share as its state number alone.
  void Listen() {
    sdk->AuthHandler = [this](std::int32_t, Share::ResponseState s, Share::PlatformType p, const Share::Table& t) {
      heard.push_back("auth:" + std::to_string(static_cast<int>(s)) + ":" + std::string(Share::PlatformName(p)) +
                      (t && t->count("msg") ? ":" + t->at("msg") : ""));
    };
    sdk->ShareHandler = [this](std::int32_t, Share::ResponseState s, Share::PlatformType, const Share::Table&) {
      heard.push_back("share:" + std::to_string(static_cast<int>(s)));
    };
  }
};

// Scripted outcomes are used up front to back, one per request. The first authorisation takes the
// queued failure, the second finds the queue empty and reports success, and the one share reports
// both of its states in a single frame.
TEST_F(ShareFixture, OutcomesFollowTheScriptInRequestOrder) {
  Listen();
  sdk->AuthOutcomes.push_back({Share::ResponseState::Fail,
                               std::make_shared<std::map<std::string, std::string>>(
                                   std::map<std::string, std::string>{{"msg", "denied"}})});
  sdk->Authorize(Share::PlatformType::WeChat);
  sdk->Authorize(Share::PlatformType::WeChat);
  sdk->ShareOutcomes.push_back({Share::ResponseState::Begin, Share::ResponseState::Cancel});
  // An empty platform list is stored as Unknown, which the handler then hears as WeChat. Nothing
  // is heard until the step, since even the shortest delay is one frame.
  sdk->ShowPlatformList({}, Share::ShareContent{}, 100, 100);
  EXPECT_TRUE(heard.empty());
  world.Step();
  // The numbers are the enum values: 2 is Fail, 1 Success, 0 Begin and 3 Cancel.
  EXPECT_EQ(heard, (std::vector<std::string>{"auth:2:WeChat:denied", "auth:1:WeChat", "share:0", "share:3"}));
  EXPECT_EQ(sdk->Requests().back().X, 100);
}

// The result is queued before the object is destroyed, and the handlers must stay silent
// afterwards. The second step leaves room for a result that would come late.
TEST_F(ShareFixture, AResultDueAfterTheComponentIsGoneReachesNothing) {
  Listen();
  sdk->Authorize(Share::PlatformType::WeChat);
  world.Destroy(&sdk->GetSceneObject());
  world.Step();
  world.Step();
  EXPECT_TRUE(heard.empty());
}

// Records what the store tells it; answers Pending unless told otherwise.
class Shop final : public Store::IStoreListener {
public:
  void OnInitialized(const std::shared_ptr<Store::IStoreController>& c,
                     const std::shared_ptr<Store::IExtensionProvider>&) override {
    Controller = c;
    Heard.push_back("ready");
  }
  void OnInitializeFailed(Store::InitializationFailureReason r) override {
    Heard.push_back("init-failed:" + std::string(Store::ReasonName(r)));
  }
  Store::PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<const Store::Product>& p) override {
    Heard.push_back("process:" + p->Definition.Id + ":" + p->TransactionId);
    // Kept because confirming needs the transaction id, which this product carries and the one
    // from the product list does not.
    Last = p;
    return Answer;
  }
  void OnPurchaseFailed(const std::shared_ptr<const Store::Product>& p, Store::PurchaseFailureReason r) override {
    Heard.push_back("failed:" + p->Definition.Id + ":" + std::string(Store::ReasonName(r)));
  }
  std::shared_ptr<Store::IStoreController> Controller;
  std::shared_ptr<const Store::Product> Last;
  std::vector<std::string> Heard;
  // Pending keeps the purchase in the store's file until a test confirms it; Complete would make
  // the store confirm it as soon as ProcessPurchase returns.
  Store::PurchaseProcessingResult Answer = Store::PurchaseProcessingResult::Pending;
};

// Gives each store test its own folder, so that a pending file can outlive one package and be read
// by the next one. Packages opened during a test share one world, whose steps tick those still
// alive.
class StoreFixture : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("dudod-store-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Starts a package over the folder's pending file, which is read inside Create; opening it again
  // stands for a restart of the app. The driver holds it weakly, so the caller must keep the
  // returned pointer for as long as it should be ticked.
  std::shared_ptr<Store::StorePackage> Open() {
    auto p = Store::StorePackage::Create(folder / "pending");
    p->Catalogue = {{"gems_1", {"com.gems1", "$0.99", true, "60 gems"}}, {"gems_off", {"com.off", "$5", false, ""}}};
    // These tests script the store's answers; the sheet's own are below.
    p->AskOnSheet = false;
    SdkDriver::Drive(*world.CreateObject("Store"), p);
    return p;
  }
  // Asks for three products, of which not_sold has no entry in the catalogue, then steps once so
  // that the answer has arrived when this returns. Pending purchases are reported in that same
  // step, after OnInitialized.
  void Initialize(Store::StorePackage& p, const std::shared_ptr<Shop>& shop) {
    Store::ConfigurationBuilder b;
    b.AddProduct("gems_1", Store::ProductType::Consumable);
    b.AddProduct("gems_off", Store::ProductType::Consumable);
    b.AddProduct("not_sold", Store::ProductType::Consumable);
    p.Initialize(shop, b);
    world.Step();
  }
  fs::path folder;
  Engine::World world;
};

// Follows a purchase through two packages over one file. SI.1 is bought and left unconfirmed, the
// second package reads it back and reports it, confirming removes it, and the next purchase is
// SI.2 because the counter was saved along with the purchases.
TEST_F(StoreFixture, APurchaseStaysPendingAcrossARestartUntilConfirmed) {
  auto shop = std::make_shared<Shop>();
  {
    auto store = Open();
    Initialize(*store, shop);
    ASSERT_TRUE(shop->Controller);
    EXPECT_EQ(shop->Controller->Products().All().size(), 2u) << "only what the store sells";
    EXPECT_EQ(shop->Controller->Products().WithID("gems_1")->LocalizedPriceString, "$0.99");
    shop->Controller->InitiatePurchase(shop->Controller->Products().WithID("gems_1"));
    world.Step();
    ASSERT_EQ(store->Pending().size(), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(store->PendingFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner-only";
  }
  // A new process: a new package over the same file.
  auto again = std::make_shared<Shop>();
  auto store = Open();
  Initialize(*store, again);
  ASSERT_EQ(again->Heard.size(), 2u);
  EXPECT_EQ(again->Heard[1], "process:gems_1:SI.1") << "reported again after the initialisation";
  EXPECT_EQ(again->Last->Definition.StoreProductId, "com.gems1");
  again->Controller->ConfirmPendingPurchase(again->Last);
  EXPECT_TRUE(store->Pending().empty());
  again->Controller->InitiatePurchase(again->Controller->Products().WithID("gems_1"));
  world.Step();
  EXPECT_EQ(again->Heard.back(), "process:gems_1:SI.2") << "a transaction id is never handed out twice";
  auto third = Open();
  EXPECT_EQ(third->Pending().size(), 1u);
}

// Covers a scripted initialisation failure, a scripted purchase failure and a product marked
// unavailable. Each script entry serves one call, so the second initialisation succeeds, and
// gems_off fails for its own reason, since the cancellation was spent on gems_1. None of them
// leaves a pending purchase.
TEST_F(StoreFixture, ScriptedFailuresAndUnavailableProducts) {
  auto shop = std::make_shared<Shop>();
  auto store = Open();
  store->FailNextInitializations.push_back(Store::InitializationFailureReason::AppNotKnown);
  Initialize(*store, shop);
  EXPECT_EQ(shop->Heard, (std::vector<std::string>{"init-failed:AppNotKnown"}));
  Initialize(*store, shop);
  ASSERT_TRUE(shop->Controller);
  store->PurchaseOutcomes.push_back(Store::PurchaseFailureReason::UserCancelled);
  shop->Controller->InitiatePurchase(shop->Controller->Products().WithID("gems_1"));
  shop->Controller->InitiatePurchase(shop->Controller->Products().WithID("gems_off"));
  world.Step();
  EXPECT_EQ(shop->Heard, (std::vector<std::string>{"init-failed:AppNotKnown", "ready", "failed:gems_1:UserCancelled",
                                                   "failed:gems_off:ProductUnavailable"}));
  EXPECT_TRUE(store->Pending().empty());
}

// The store holds its listener weakly. With the shop gone before the step, the purchase is still
// made and saved, but there is no one to report it to, so it waits in the pending list for a later
// initialisation.
TEST_F(StoreFixture, AListenerThatIsGoneHearsNothingAndThePurchaseStaysPending) {
  auto shop = std::make_shared<Shop>();
  auto store = Open();
  Initialize(*store, shop);
  shop->Controller->InitiatePurchase(shop->Controller->Products().WithID("gems_1"));
  auto controller = shop->Controller;
  shop.reset();
  world.Step();
  EXPECT_EQ(store->Pending().size(), 1u);
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Of the lines after the header, the counter and the first purchase are good, and the repeat of it
// is dropped quietly. The other five are damaged: an odd number of hex digits, a word without its
// x, too few words, a counter that is no number, and a line of an unknown kind. Loading copies the
// file aside, and the next purchase writes a clean one.
TEST_F(StoreFixture, ADamagedPendingFileKeepsOnlyItsWholeLinesAndACopyOfItAside) {
  const std::string damaged = std::string("dudod-store-pending 1\nnext 9\n") +
                              "p x7478 x67656d735f31 x636f6d x7b7d\n" +  // tx, gems_1, com, {}
                              "p x7478 x67656d735f31 x636f6d x7b7d\n" +  // the same transaction again
                              "p x7 x67 x63 x7b\n" +                      // odd hex
                              "p zz x67 x63 x7b\n" + "p x7479 x67\n" + "next banana\n\xff\xfe garbage\n";
  std::ofstream(folder / "pending", std::ios::binary) << damaged;
  auto store = Open();
  ASSERT_EQ(store->Pending().size(), 1u);
  EXPECT_EQ(store->Pending()[0].TransactionId, "tx");
  EXPECT_EQ(store->Pending()[0].ProductId, "gems_1");
  auto shop = std::make_shared<Shop>();
  Initialize(*store, shop);
  shop->Controller->InitiatePurchase(shop->Controller->Products().WithID("gems_1"));
  world.Step();
  EXPECT_EQ(shop->Last->TransactionId, "SI.9") << "the counter read from the file";
  EXPECT_EQ(ReadAll(folder / "pending.bad-1"), damaged) << "the damaged lines are kept, not rewritten away";
  EXPECT_EQ(Open()->Pending().size(), 2u);
}

// A file that does not read at all (another format, garbage, a folder at
// its place) holds no purchase, and is moved aside whole, under a new name
// each time, before a purchase writes the file again.
TEST_F(StoreFixture, APendingFileThatDoesNotReadIsMovedAsideBeforeItIsReplaced) {
  // No header at all, a different header, and the right name with another format number. The
  // purchase line in the last two is well formed, yet must not be taken from a file whose first
  // line does not match.
  const std::vector<std::string> texts = {"", "other header\np x7478 x67 x63 x7b\n",
                                          "dudod-store-pending 2\np x7478 x67 x63 x7b\n"};
  int n = 0;
  for (const std::string& text : texts) {
    std::ofstream(folder / "pending", std::ios::binary | std::ios::trunc) << text;
    auto store = Open();
    EXPECT_TRUE(store->Pending().empty()) << text;
    auto shop = std::make_shared<Shop>();
    Initialize(*store, shop);
    shop->Controller->InitiatePurchase(shop->Controller->Products().WithID("gems_1"));
    world.Step();
    EXPECT_EQ(shop->Last->TransactionId, "SI.1") << text;
    // The names count up, bad-1 to bad-3 here and bad-4 for the folder below, so no earlier one is
    // overwritten.
    EXPECT_EQ(ReadAll(folder / ("pending.bad-" + std::to_string(++n))), text);
    EXPECT_EQ(Open()->Pending().size(), 1u) << text;
    fs::remove(folder / "pending");
  }
  fs::create_directories(folder / "pending" / "inside");
  EXPECT_TRUE(Open()->Pending().empty());
  EXPECT_TRUE(fs::is_directory(folder / ("pending.bad-" + std::to_string(++n)) / "inside"));
}

// A file whose counter lags behind its purchases (no counter line, or one
// that does not read): the new purchase skips the numbers already pending,
// so confirming it leaves the older purchase pending.
TEST_F(StoreFixture, ANewPurchaseNeverTakesTheTransactionOfOneFromTheFile) {
  // The three counters are none, one that does not parse and one that parses but is too low. In
  // each case numbering starts at 1 and steps over SI.1 and SI.2 to SI.3.
  for (const char* counter : {"", "next '\n", "next 1\n"}) {
    {
      std::ofstream out(folder / "pending", std::ios::binary | std::ios::trunc);
      out << "dudod-store-pending 1\n" << counter
          << "p x53492e31 x67656d735f31 x636f6d x7b7d\n"   // SI.1
          << "p x53492e32 x67656d735f31 x636f6d x7b7d\n";  // SI.2
    }
    auto store = Open();
    ASSERT_EQ(store->Pending().size(), 2u) << counter;
    auto shop = std::make_shared<Shop>();
    Initialize(*store, shop);
    shop->Controller->InitiatePurchase(shop->Controller->Products().WithID("gems_1"));
    world.Step();
    ASSERT_EQ(shop->Last->TransactionId, "SI.3") << counter;
    shop->Controller->ConfirmPendingPurchase(shop->Last);
    ASSERT_EQ(Open()->Pending().size(), 2u) << counter;
  }
}

}  // namespace
}  // namespace Sdk

namespace Sdk {
namespace {

// The sheet that asks now, or null.
Store::PurchaseSheet* OpenSheet(Engine::World& world) {
  // A sheet that has been answered may still be found until its object is really destroyed, so
  // those already marked for it are skipped.
  for (auto* s : world.FindAllOfType<Store::PurchaseSheet>(true))
    if (!s->GetSceneObject().IsPendingDestroy()) return s;
  return nullptr;
}

// Gives (none) when the path or its text component is missing, so a wrong path shows up as a
// failed comparison and not as a null access.
std::string TextAt(const Store::PurchaseSheet& sheet, const char* path) {
  const auto* o = sheet.GetSceneObject().Find(path);
  const auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
  return t ? t->GetText() : std::string("(none)");
}

// A purchase is asked on the store's sheet before anything is bought: Buy
// goes on to the purchase, Cancel and a sheet that goes unanswered (its
// scene unloaded) report a cancelled purchase and buy nothing.
TEST_F(StoreFixture, APurchaseIsAskedOnTheSheetAndOnlyBuyBuysIt) {
  enum class Answer { Buy, Cancel, SheetGone };
  const struct {
    Answer answer;
    const char* heard;
    std::size_t pending;
  } cases[] = {
      {Answer::Buy, "process:gems_1:SI.1", 1},
      {Answer::Cancel, "failed:gems_1:UserCancelled", 0},
      {Answer::SheetGone, "failed:gems_1:UserCancelled", 0},
  };
  // Each case starts from an empty folder, so its purchase is numbered SI.1 whatever the case
  // before it bought.
  for (const auto& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto shop = std::make_shared<Shop>();
    auto store = Open();
    store->AskOnSheet = true;
    Initialize(*store, shop);
    shop->Controller->InitiatePurchase(shop->Controller->Products().WithID("gems_1"));
    world.Step();
    world.Step();
    auto* sheet = OpenSheet(world);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shop->Heard.size(), 1u) << "nothing is bought while the sheet asks";
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_EQ(TextAt(*sheet, "Sheet/Product"), "60 gems");
    EXPECT_EQ(TextAt(*sheet, "Sheet/Price"), "$0.99");
    switch (c.answer) {
      case Answer::Buy: sheet->BuyButton.Get()->OnClick.Invoke(); break;
      case Answer::Cancel: sheet->CancelButton.Get()->OnClick.Invoke(); break;
      case Answer::SheetGone: world.Destroy(&sheet->GetSceneObject()); break;
    }
    // The answer only queues its report, which is heard in a later tick, and a destroyed sheet has
    // to go first. Two steps cover all three cases.
    world.Step();
    world.Step();
    EXPECT_EQ(OpenSheet(world), nullptr);
    ASSERT_EQ(shop->Heard.size(), 2u);
    EXPECT_EQ(shop->Heard[1], c.heard);
    EXPECT_EQ(store->Pending().size(), c.pending);
  }
}

// One purchase is asked at a time: another asked for meanwhile is refused
// as a purchase already pending, and the first sheet still answers.
TEST_F(StoreFixture, ASecondPurchaseWhileTheSheetAsksIsRefused) {
  auto shop = std::make_shared<Shop>();
  auto store = Open();
  store->AskOnSheet = true;
  Initialize(*store, shop);
  const auto gems = shop->Controller->Products().WithID("gems_1");
  shop->Controller->InitiatePurchase(gems);
  // Both calls come in one frame. The first puts up the sheet, and the second finds it open and
  // queues a refusal without opening another.
  shop->Controller->InitiatePurchase(gems);
  world.Step();
  world.Step();
  ASSERT_EQ(shop->Heard.size(), 2u);
  EXPECT_EQ(shop->Heard[1], "failed:gems_1:ExistingPurchasePending");
  auto* sheet = OpenSheet(world);
  ASSERT_NE(sheet, nullptr);
  sheet->BuyButton.Get()->OnClick.Invoke();
  world.Step();
  world.Step();
  ASSERT_EQ(shop->Heard.size(), 3u);
  EXPECT_EQ(shop->Heard[2], "process:gems_1:SI.1");
}

// The sheet speaks the system's language, as a store's own sheet does.
TEST(PurchaseSheet, SpeaksTheSystemsLanguage) {
  const struct {
    const char* language;
    const char* title;
    const char* buy;
    const char* cancel;
  } cases[] = {
      {"English", "Confirm your purchase", "Buy", "Cancel"},
      {"ChineseSimplified", "确认购买", "购买", "取消"},
      {"Chinese", "确认购买", "购买", "取消"},
      {"ChineseTraditional", "確認購買", "購買", "取消"},
      {"Klingon", "Confirm your purchase", "Buy", "Cancel"},
  };
  for (const auto& c : cases) {
    Engine::World world;
    world.Application().Device.SystemLanguage = c.language;
    Store::Product product;
    product.Definition.Id = "gems_1";
    product.LocalizedPriceString = "$0.99";
    // Show is called directly, without a store. The empty language leaves the choice to the
    // device, and Klingon, which has no texts of its own, falls back to English.
    auto* root = Store::PurchaseSheet::Show(world, product, "", [](bool) {});
    ASSERT_NE(root, nullptr);
    const auto* sheet = root->GetComponent<Store::PurchaseSheet>();
    EXPECT_EQ(TextAt(*sheet, "Sheet/Title"), c.title) << c.language;
    EXPECT_EQ(TextAt(*sheet, "Sheet/BuyButton/Label"), c.buy) << c.language;
    EXPECT_EQ(TextAt(*sheet, "Sheet/CancelButton/Label"), c.cancel) << c.language;
    EXPECT_EQ(TextAt(*sheet, "Sheet/Product"), "gems_1") << c.language << ": a product without a name shows its id";
    // The player's language, when the app names one, over the device's.
    auto* chosen = Store::PurchaseSheet::Show(world, product, "ChineseTraditional", [](bool) {});
    EXPECT_EQ(TextAt(*chosen->GetComponent<Store::PurchaseSheet>(), "Sheet/BuyButton/Label"), "購買") << c.language;
  }
}

// The sheet lies wholly on the screen at every shape a phone, a tablet or
// a window has, from a square and 4:3 to 21:9 and landscape, and each of
// its buttons takes the tap at its centre.
TEST(PurchaseSheet, LiesOnTheScreenAtEveryShapeAndItsButtonsTakeTheirTaps) {
  const struct {
    int width, height;
  } shapes[] = {{720, 1280}, {360, 640},  {180, 320},   {720, 1260},  {720, 1300}, {1200, 1800}, {720, 1134},
                {768, 1024}, {1080, 2340}, {1080, 2400}, {1080, 2520}, {1024, 1024}, {1280, 720}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Engine::WorldSettings settings;
    settings.ScreenWidth = shape.width;
    settings.ScreenHeight = shape.height;
    Engine::World world(settings);
    Store::Product product;
    product.Definition.Id = "gems_1";
    product.LocalizedPriceString = "$0.99";
    auto* root = Store::PurchaseSheet::Show(world, product, "English", [](bool) {});
    ASSERT_NE(root, nullptr);
    world.Step();
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    for (const char* path : {"Sheet", "Sheet/Title", "Sheet/Product", "Sheet/Price", "Sheet/BuyButton", "Sheet/CancelButton"}) {
      const auto* o = root->Find(path);
      ASSERT_NE(o, nullptr) << path;
      const Engine::Rect box = Engine::ScreenBounds(*o->GetRectTransform(), nullptr);
      // The half pixel of slack lets rounded layout values pass; anything further out fails.
      EXPECT_TRUE(box.xMin() >= -0.5f && box.xMax() <= w + 0.5f && box.yMin() >= -0.5f && box.yMax() <= h + 0.5f)
          << path << " from x " << box.xMin() << " to " << box.xMax() << ", y " << box.yMin() << " to " << box.yMax();
      if (!o->GetComponent<Engine::Button>()) continue;
      const Engine::SceneObject* hit = world.GetInput().RaycastTop(box.Center());
      // The topmost object may be something inside the button, such as its label, which counts as
      // the button being hit.
      EXPECT_TRUE(hit && (hit == o || hit->IsChildOf(*o))) << path;
    }
  }
}

}  // namespace
}  // namespace Sdk
