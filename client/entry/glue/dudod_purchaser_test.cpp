// The store glue over the store package's stand-in and a game server double
// that checks the purchase digest and grants a transaction once: the store's
// initialisation, the refusals, the order of what a grant fires, refusals
// by the server, purchases held while the game connection is down, a restart
// between a purchase and its answer, and answers after the component is gone.
#include "client/entry/glue/dudod_purchaser.h"
#include "platform/engine/application.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/entry/glue/glue_fixture_test.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/core/purchase_records.h"
#include "model/player/game_data.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/sdk/purchase_sheet.h"
#include "platform/sdk/store_package.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/purchase_digest.h"
#include "protocol/messages/purchase_messages.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using Protocol::PurchaseInAppProduct;
using Protocol::PurchaseInAppProductResult;
using Vessa::NullableString;

// The client settings and ServerDouble both use this salt; if they differed, the double would
// refuse each purchase.
constexpr const char* kSalt = "SaltSaltSaltSaltSaltSalt";
// The id is set in the cached game data, where the client takes it for the digest, and is used
// again by the double to compute the digest it expects.
constexpr std::int64_t kPlayer = 4242;

// Answers as the game server does: the digest of the player, product,
// transaction, date and the shared salt, and each transaction granted once.
class ServerDouble {
public:
  // The request and its open answer are kept together, so a test can look at what was sent and
  // answer it later by its index.
  struct Sent {
    std::shared_ptr<PurchaseInAppProduct> Request;
    std::shared_ptr<Vessa::Networking::Future<PurchaseInAppProductResult>> Answer;
  };
  std::vector<Sent> sent;
  // Counts the successful answers for each transaction, repeats included. A transaction answered
  // twice has 2 here but adds only 1 to Granted.
  std::map<std::string, int> grants;
  // While this is set, requests are only recorded and the test calls Answer itself. The refuse
  // flag is read when the answer is given, not when the request arrives.
  bool hold = false;
  bool refuse = false;

  DudodPurchaser::PurchaseSend Sender() {
    return [this](const std::shared_ptr<PurchaseInAppProduct>& r) {
      auto f = std::make_shared<Vessa::Networking::Future<PurchaseInAppProductResult>>();
      // The request is recorded before it is answered, as Answer finds it by index. Without hold
      // the future is already complete when it is returned, so the glue also meets an answer that
      // is there before it starts to listen.
      sent.push_back(Sent{r, f});
      if (!hold) Answer(sent.size() - 1);
      return f;
    };
  }
  void Answer(std::size_t i) {
    const auto& r = *sent[i].Request;
    const std::string tx = r.TransactionId.value_or("");
    // The digest is computed anew from the request's own fields, so a product, transaction or time
    // that differs from what the client signed ends as a refusal. A refusal leaves the grants
    // untouched.
    const std::string expected =
        Protocol::PurchaseDigest::Compute(kPlayer, r.ProductId.value_or(""), tx, r.Time, kSalt);
    if (refuse || r.MD5 != expected) return sent[i].Answer->SetError(std::string("RequestIsInvalid"), "", "");
    ++grants[tx];
    auto result = std::make_shared<PurchaseInAppProductResult>();
    // The reward is empty but not null, so the purchase listener writes its entry without the
    // ":none" mark.
    result->Rewards = std::make_shared<Model::RewardInfo>();
    sent[i].Answer->SetResult(result);
  }
  // Counts transactions and not answers: with SI.1 answered twice the result is 1.
  int Granted() const {
    int n = 0;
    for (const auto& [tx, count] : grants) n += count > 0;
    return n;
  }
};

// Gives the mapper a handler to resolve for an error result. Handle does nothing, because the
// fixture records the error from the mapper's HandlerResolved event, whichever handler was chosen.
class ErrorCatcher final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Vavovi.Testing.PurchaseErrorCatcher"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>&) override {}
};

// What the glue fires is written to heard as one string per event, in the order it happened, so a
// test can compare a whole sequence at once. Log lines are checked apart from it through the base
// fixture's Count and Logged.
class PurchaseGlue : public Testing::GlueWorld {
protected:
  void SetUp() override {
    GlueWorld::SetUp();
    // The test's name and the process id together give each test its own pending file, so a
    // purchase left pending in one test is not reported in another.
    folder = fs::temp_directory_path() / ("dudod-purchase-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    ClientSettings s;
    s.PurchaseSalt = kSalt;
    ApplyClientSettings(s);
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    auto data = std::make_shared<Model::GameData>();
    data->Id = kPlayer;
    VavoviClientGlobal::DataCache()->SetData(data);
    // Just before midnight of the server's day.
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(
        Vessa::DateTime(2026, 12, 28, 23, 59, 0, 0, Vessa::DateTimeKind::Utc)));
    auto shop = std::make_shared<Model::ShopConfig>();
    // The shop configures four products, but the store's catalogue in NewProcessStore has only
    // three: "unsold" is missing there, and "gems_off" is there but not available. This gives the
    // two ways a configured product can be refused.
    for (const char* id : {"gems_1", "gems_2", "gems_off", "unsold"}) {
      auto info = std::make_shared<Model::InAppPurchaseInfo>();
      info->ProductId = std::string(id);
      shop->InAppPurchaseItems.push_back(info);
    }
    Model::ShopConfig::SetDefault(shop);
    NewProcessStore();
    // The sender is class-wide, so the double is swapped in for this test and the real one kept
    // for TearDown.
    realSend = std::exchange(DudodPurchaser::Send(), server.Sender());
    // Whichever handler takes the error (an earlier suite's may come first),
    // the mapper reports handing it over.
    listeners.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(std::make_shared<ErrorCatcher>()));
    listeners.push_back(Vessa::Rez::RezMapper::Global()->HandlerResolved.Add(
        [this](const Vessa::Rez::RezMapper&, const Vessa::Rez::RezMapperHandlerEventArgs& e) {
          // The mapper reports each kind of request it resolves; the cast lets only error results
          // through.
          if (const auto error = std::dynamic_pointer_cast<Vessa::ErrorResult>(e.RequestObject))
            heard.push_back("dialog:" + error->StatusCode.value_or(""));
        }));
    auto& z = Zozad::Get();
    // Starts from false, so a true value seen later comes from the store this test initialised.
    z.InAppPurchaseInitialized.SetValue(false);
    listeners.push_back(z.PlaySound.AddActionListener(Vessa::Callback<void(const NullableString&)>(
        [this](const NullableString& s) { heard.push_back("sound:" + s.value_or("")); })));
    listeners.push_back(z.InAppProductPurchased.AddActionListener(
        Vessa::Callback<void(const NullableString&, const std::shared_ptr<Model::RewardInfo>&)>(
            [this](const NullableString& id, const std::shared_ptr<Model::RewardInfo>& r) {
              // The number of pending purchases is read while the event fires, which shows what
              // was confirmed by then: after a single purchase, "pending=0" means the store had
              // its confirmation before this event.
              heard.push_back("purchased:" + id.value_or("") + (r ? "" : ":none") + ":pending=" +
                              std::to_string(store->Pending().size()));
            })));
    listeners.push_back(z.AddStat.AddActionListener(Vessa::Callback<void(const NullableString&, const ObjectMap&)>(
        [this](const NullableString& name, const ObjectMap& map) {
          const Vessa::Boxed* id = map.Find("ProductId");
          // A missing product id, or one that is not a string, is written as a question mark
          // instead of breaking the listener.
          heard.push_back("stat:" + name.value_or("") + ":" +
                          (id && id->TryGet<std::string>() ? *id->TryGet<std::string>() : "?"));
        })));
    listeners.push_back(z.OnInAppPurchaseResult.AddActionListener(Vessa::Callback<void(const NullableString&, const bool&)>(
        [this](const NullableString& id, const bool& ok) {
          heard.push_back("result:" + id.value_or("") + (ok ? ":true" : ":false"));
        })));
  }
  void TearDown() override {
    // The listeners capture the fixture and read its store, so they go before the world and the
    // store are taken down.
    for (const auto& l : listeners) l->Dispose();
    GlueWorld::TearDown();
    ForgetStore();
    // The real sender back: a later suite in this process sends through it.
    if (realSend) DudodPurchaser::Send() = std::move(realSend);
    Model::ShopConfig::SetDefault(nullptr);
    scope.reset();
    fs::remove_all(folder);
  }
  // What ends with the process: the class-wide controller and the package's
  // memory; the pending file stays.
  static void ForgetStore() {
    DudodPurchaser::StoreController() = nullptr;
    DudodPurchaser::StoreExtensionProvider() = nullptr;
    Sdk::Store::StorePackage::Current() = nullptr;
  }
  void NewProcessStore() {
    // Each package made in a test opens the same file, so one made after a restart still has the
    // purchases the earlier one left pending.
    store = Sdk::Store::StorePackage::Create(folder / "pending");
    // The key is the shop's product id and the first field the store's own. A request carries
    // both, for example gems_1 and com.gems1.
    store->Catalogue = {{"gems_1", {"com.gems1", "$0.99", true, "Gems"}},
                        {"gems_2", {"com.gems2", "$1.99", true, "More gems"}},
                        {"gems_off", {"com.off", "$5", false, "Gems off"}}};
    // The purchases are scripted: no sheet asks.
    store->AskOnSheet = false;
    Sdk::Store::StorePackage::Current() = store;
  }
  DudodPurchaser* Start() {
    // The world owns the component, so the returned pointer is good only until its object is
    // destroyed. The one step lets it start and register as the purchase service.
    auto* p = world->CreateObject("Purchaser")->AddComponent<DudodPurchaser>();
    Steps(1);
    return p;
  }
  void LogIn(bool inGameServer = true) {
    // The flag is set before the event, because purchases held in the queue go out only while the
    // game connection counts as up.
    Zozad::Get().IsInGameServer.SetValue(inGameServer);
    Zozad::Get().GameLoggedIn.Invoke();
    Steps(3);
  }
  std::shared_ptr<Vessa::Purchasing::IPurchase> Service() const {
    // The service is looked up anew at each call, so a test sees when the entry has gone or still
    // belongs to the first component.
    return Vessa::Rez::RezMapper::Global()->Get<Vessa::Purchasing::IPurchase>();
  }
  // The store the glue made itself asks on its sheet: the player buys.
  void Buy(const std::string& id) {
    // The steps give the store time to report the purchase, or to open its sheet. With AskOnSheet
    // off there is no sheet and the loop finds nothing to press; sheets already on their way out
    // are passed over.
    Service()->BuyProductID(id);
    Steps(3);
    for (auto* sheet : world->FindAllOfType<Sdk::Store::PurchaseSheet>(true))
      if (!sheet->GetSceneObject().IsPendingDestroy()) {
        sheet->BuyButton.Get()->OnClick.Invoke();
        Steps(3);
      }
  }

  fs::path folder;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<Sdk::Store::StorePackage> store;
  ServerDouble server;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners;
  std::vector<std::string> heard;
  DudodPurchaser::PurchaseSend realSend;
};

TEST_F(PurchaseGlue, TheStoreIsInitialisedAtAGameLoginAndRetriedAfterAFailure) {
  Start();
  ASSERT_TRUE(Service());
  EXPECT_FALSE(Service()->GetProduct("gems_1")) << "no price before the store is ready";
  // The queued failure is used up by the first login's initialisation, so the second login meets a
  // store that works.
  store->FailNextInitializations.push_back(Sdk::Store::InitializationFailureReason::PurchasingUnavailable);
  LogIn();
  // All configured products are offered to the store, also one it does not sell; that shows only
  // later, when the ready store lists its products.
  EXPECT_EQ(Count("Add product : gems_1"), 1);
  EXPECT_EQ(Count("Add product : unsold"), 1);
  EXPECT_EQ(Count("DudodPurchaser : OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"), 1);
  EXPECT_FALSE(DudodPurchaser::IsInitialized());
  EXPECT_FALSE(Zozad::Get().InAppPurchaseInitialized.Value());
  LogIn();
  EXPECT_TRUE(DudodPurchaser::IsInitialized());
  EXPECT_EQ(Count("DudodPurchaser : OnInitialized: PASS"), 1);
  EXPECT_EQ(Count("Product : gems_1"), 1);
  EXPECT_EQ(Count("Product : unsold"), 0) << "only what the store sells";
  EXPECT_TRUE(Zozad::Get().InAppPurchaseInitialized.Value());
  ASSERT_TRUE(Service()->GetProduct("gems_2"));
  EXPECT_EQ(Service()->GetProduct("gems_2")->LocalizedPriceText(), "$1.99");
  LogIn();
  // The two lines come from the failed attempt and the successful one; the third login adds none.
  EXPECT_EQ(Count("Add product : gems_1"), 2) << "a ready store is not initialised again";
}

// Without a store set up beforehand the glue makes the desktop's stand-in,
// which sells every configured product at its default price and nothing
// else.
TEST_F(PurchaseGlue, TheStandInStoreSellsTheConfiguredProductsAtTheirDefaultPrice) {
  // Drops the package made in SetUp, so the glue finds none and has to make its own.
  ForgetStore();
  // Keeps the persistent data inside the folder that TearDown deletes.
  world->Application().PersistentDataPath = folder;
  auto shop = std::make_shared<Model::ShopConfig>(*Model::ShopConfig::Default());
  for (auto& info : shop->InAppPurchaseItems) {
    // The configuration holds its entries by pointer, so copying the configuration alone would
    // still share them. Each entry is copied before its price is changed, and the default
    // configuration stays as it was.
    info = std::make_shared<Model::InAppPurchaseInfo>(*info);
    info->DefaultPriceText = "1.00 " + info->ProductId.value_or("");
  }
  // An entry without a product id is added to show that it does not keep the store from becoming
  // ready.
  shop->InAppPurchaseItems.push_back(std::make_shared<Model::InAppPurchaseInfo>());
  Model::ShopConfig::SetDefault(shop);
  Start();
  LogIn();
  ASSERT_TRUE(DudodPurchaser::IsInitialized());
  for (const char* id : {"gems_1", "unsold"}) {
    const auto product = Service()->GetProduct(id);
    ASSERT_TRUE(product) << id;
    EXPECT_EQ(product->LocalizedPriceText(), std::string("1.00 ") + id);
  }
  EXPECT_FALSE(Service()->GetProduct("not.configured"));
  // The listeners read the fixture's store, so it has to be the package the glue made before a
  // purchase is granted.
  store = Sdk::Store::StorePackage::Current();
  Buy("gems_1");
  EXPECT_EQ(server.sent.size(), 1u) << "the purchase went to the game server";
}

// The first scene comes back at every new login with its purchaser: the
// one kept from the first load stays the service and the copy goes.
TEST_F(PurchaseGlue, APurchaserBesideALiveOneGoesAndTheFirstStaysTheService) {
  auto* first = Start();
  const auto service = Service();
  // The second component's pointer is not kept, since that component is gone after the next steps.
  Start();
  Steps(2);
  EXPECT_EQ(world->FindAllOfType<DudodPurchaser>(true), std::vector<DudodPurchaser*>{first});
  EXPECT_EQ(Service(), service);
  LogIn();
  // A second living purchaser would have offered the products again and made the count 2.
  EXPECT_EQ(Count("Add product : gems_1"), 1) << "the store is initialised once";
}

TEST_F(PurchaseGlue, RefusedPurchasesLogAndFireNothing) {
  auto* p = Start();
  // No login has happened yet, so the store is not ready and the purchase ends at the first check.
  Buy("gems_1");
  EXPECT_EQ(Count("DudodPurchaser : BuyProductID FAIL. Not initialized."), 1);
  LogIn();
  Buy("unsold");
  Buy("gems_off");
  EXPECT_EQ(Count("DudodPurchaser : BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                  "available for purchase"),
            2);
  p->RestorePurchases();
  EXPECT_TRUE(Logged("DudodPurchaser : RestorePurchases FAIL. Not supported on this platform. Current = "));
  // The outcome is taken by the next purchase that really reaches the store, here gems_1.
  store->PurchaseOutcomes.push_back(Sdk::Store::PurchaseFailureReason::UserCancelled);
  Buy("gems_1");
  EXPECT_EQ(Count("DudodPurchaser : OnPurchaseFailed: FAIL. Product: 'com.gems1', PurchaseFailureReason: UserCancelled"), 1);
  // Only the cancelled purchase fires a result, and under the shop's id, although the log line
  // names the store's id. The three purchases refused before reaching the store fire nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"result:gems_1:false"}));
  EXPECT_TRUE(server.sent.empty());
}

TEST_F(PurchaseGlue, AGrantFiresInOrderAndConfirmsOnlyThen) {
  Start();
  LogIn();
  Buy("gems_1");
  ASSERT_EQ(server.sent.size(), 1u);
  const auto& r = *server.sent[0].Request;
  EXPECT_EQ(r.ProductId, "gems_1");
  EXPECT_EQ(r.StoreProductId, "com.gems1");
  // Transactions are numbered from the store's pending file, which is new for this test, so the
  // first purchase is SI.1.
  EXPECT_EQ(r.TransactionId, "SI.1");
  EXPECT_TRUE(r.Receipt.value_or("").find("SI.1") != std::string::npos);
  EXPECT_EQ(r.Time.Year(), 2026);
  // The request takes its time from the server clock set in SetUp, not from the machine. That
  // clock starts at 23:59, so the few steps of the test do not reach the 29th.
  EXPECT_EQ(r.Time.Day(), 28);
  ASSERT_TRUE(r.MD5);
  // An MD5 digest has 16 bytes, which make 32 hex digits. They must be upper case as well, since
  // the double compares the text as it is.
  EXPECT_EQ(r.MD5->size(), 32u);
  for (char c : *r.MD5) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << *r.MD5;
  Steps(2);
  // The confirmation to the store comes before the purchase event, as its pending count is already
  // 0; the statistics follow, and the result comes last.
  EXPECT_EQ(heard, (std::vector<std::string>{"sound:Game_Start", "purchased:gems_1:pending=0",
                                             "stat:InAppPurchase:gems_1", "result:gems_1:true"}));
  EXPECT_TRUE(store->Pending().empty());
  for (const auto& line : logs) {
    EXPECT_EQ(line.find(*r.MD5), std::string::npos) << "the digest is never logged: " << line;
    EXPECT_EQ(line.find(kSalt), std::string::npos) << line;
  }
}

TEST_F(PurchaseGlue, ARefusalShowsItsDialogAndLeavesThePurchasePending) {
  Start();
  LogIn();
  server.refuse = true;
  Buy("gems_1");
  Steps(2);
  EXPECT_EQ(Count("DudodPurchaser Purchase Failed : RequestIsInvalid"), 1);
  // A refusal fires the dialog and a false result, but no sound, purchase event or statistics
  // entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"dialog:RequestIsInvalid", "result:gems_1:false"}));
  // The purchase is not confirmed, so the store keeps it and can report it after its next
  // initialisation.
  EXPECT_EQ(store->Pending().size(), 1u);
}

TEST_F(PurchaseGlue, PurchasesHeldWhileTheConnectionIsDownGoOutOneAtATimeOnceBackIn) {
  Start();
  LogIn();
  server.hold = true;
  // Only the game connection is down; the store stays ready and goes on taking purchases.
  Zozad::Get().IsInGameServer.SetValue(false);
  Buy("gems_1");
  Buy("gems_2");
  // The same product is bought a second time, so gems_1 stands for SI.1 and SI.3, with gems_2 as
  // SI.2 between them. The queue must keep the two gems_1 purchases apart.
  Buy("gems_1");
  EXPECT_EQ(Count("DudodPurchaser Enqueue product : gems_1"), 2);
  EXPECT_TRUE(server.sent.empty());
  EXPECT_EQ(store->Pending().size(), 3u);
  LogIn();
  // The double holds its answer, so the first request stays open and the other two purchases wait
  // behind it.
  ASSERT_EQ(server.sent.size(), 1u) << "one request at a time";
  EXPECT_EQ(server.sent[0].Request->TransactionId, "SI.1") << "oldest first";
  // The connection drops while the answer is out: the answer's drain holds
  // the rest back instead of sending each into a closed connection.
  Zozad::Get().IsInGameServer.SetValue(false);
  server.sent[0].Answer->SetError(std::string("ConnectionClosed"), "", "");
  Steps(3);
  // The error ends the open request, but the flag is already false, so the drain that follows
  // sends nothing.
  EXPECT_EQ(server.sent.size(), 1u);
  EXPECT_EQ(heard, (std::vector<std::string>{"dialog:ConnectionClosed", "result:gems_1:false"}));
  LogIn();
  ASSERT_EQ(server.sent.size(), 2u);
  // The failed SI.1 is not put back in the glue's queue, so the next login goes on with SI.2.
  EXPECT_EQ(server.sent[1].Request->TransactionId, "SI.2");
  server.Answer(1);
  Steps(3);
  ASSERT_EQ(server.sent.size(), 3u) << "the answer sends the next one";
  EXPECT_EQ(server.sent[2].Request->TransactionId, "SI.3");
  server.Answer(2);
  Steps(3);
  // Of the three purchases SI.2 and SI.3 were granted and confirmed, which leaves SI.1.
  EXPECT_EQ(store->Pending().size(), 1u) << "the refused one stays pending in the store";
}

TEST_F(PurchaseGlue, ARestartBetweenThePurchaseAndItsAnswerGrantsItOnce) {
  Start();
  LogIn();
  server.hold = true;
  Buy("gems_1");
  ASSERT_EQ(server.sent.size(), 1u);
  // The process ends before the answer comes.
  world.reset();
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  ForgetStore();
  // From here on the server counts SI.1 as granted while the pending file still lists it, which is
  // the state a restart has to resolve.
  server.Answer(0);  // the server granted it; the client never heard
  EXPECT_EQ(server.Granted(), 1);
  world = std::make_unique<Engine::World>();
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  RegisterClientComponents(world->Components());
  Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
  Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
  // The new package reads the pending file of the old one, which is why the next line already
  // finds one purchase.
  NewProcessStore();
  ASSERT_EQ(store->Pending().size(), 1u);
  server.hold = false;
  // Drops what the first process fired, so the last entry checked below comes from the second one.
  heard.clear();
  Start();
  LogIn();
  ASSERT_EQ(server.sent.size(), 2u) << "reported again after the login's initialisation";
  // The transaction keeps its id over the restart, which is what lets a server tell a repeat from
  // a new purchase.
  EXPECT_EQ(server.sent[1].Request->TransactionId, "SI.1");
  Steps(2);
  EXPECT_EQ(server.Granted(), 1);
  EXPECT_EQ(server.grants["SI.1"], 2) << "the double answers a repeat; the goods count once";
  EXPECT_TRUE(store->Pending().empty());
  EXPECT_EQ(heard.back(), "result:gems_1:true");
}

TEST_F(PurchaseGlue, AnAnswerAfterTheComponentIsGoneReachesOnlyTheTree) {
  auto* p = Start();
  LogIn();
  // The store runs on without the component.
  Sdk::SdkDriver::Drive(*world->CreateObject("Keeper"), store);
  server.hold = true;
  Buy("gems_1");
  // Destroying the object takes effect in the step below; until then the component still stands as
  // the service.
  world->Destroy(&p->GetSceneObject());
  Steps(1);
  EXPECT_FALSE(Service()) << "the mapper entry went with the component";
  EXPECT_TRUE(DudodPurchaser::IsInitialized()) << "the controller is class-wide";
  server.Answer(0);
  Steps(2);
  EXPECT_EQ(heard.back(), "result:gems_1:true");
  // The confirmation and the result event still happen with the component gone, so a granted
  // purchase does not stay pending.
  EXPECT_TRUE(store->Pending().empty());
  store->PurchaseOutcomes.clear();
  // There is no service to buy through any more, so the purchase starts directly at the class-wide
  // controller.
  DudodPurchaser::StoreController()->InitiatePurchase(DudodPurchaser::StoreController()->Products().WithID("gems_2"));
  Steps(3);
  EXPECT_EQ(store->Pending().size(), 1u) << "no listener: the purchase waits in the store";
  auto* again = Start();
  // The new component has had no login, and the purchase still waits in the store, so nothing has
  // reached its queue.
  EXPECT_EQ(again->QueuedCount(), 0u);
}

}  // namespace
}  // namespace Vavovi
