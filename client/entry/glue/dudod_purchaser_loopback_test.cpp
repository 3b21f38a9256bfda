// The store glue against the loopback login and game servers over real TCP:
// the purchase goes out on channel 8 with a digest the server accepts, and a
// restart between the purchase and its answer ends with the purchase
// reported again after the next login and granted once.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "client/entry/glue/dudod_purchaser.h"
#include "client/entry/glue/glue_fixture_test.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/tcp_network_client.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/core/purchase_records.h"
#include "platform/sdk/store_package.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_model_sender.h"
#include "protocol/messages/login_messages.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/login_server.h"
#include "servers/loopback/server_samples.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using Vessa::Networking::NetworkDeliveryMethods;
// The end of the test compares the server's grant total for the player with this number, so a
// second grant of the same purchase would no longer match.
constexpr std::int32_t GemsOfThePack = 60;

// The two servers live for the whole test, while EndProcess and NewProcess tear down and rebuild
// the client's connection, world and store, so one test plays two client processes in turn. The
// client side moves only when the world is stepped, mostly through Run; the servers work on
// without it, which the wait after EndProcess relies on.
class PurchaseLoopbackThreads : public Testing::GlueWorld {
protected:
  static void SetUpTestSuite() { Servers::RegisterServerFamilies(); }

  void SetUp() override {
    GlueWorld::SetUp();
    // The process id keeps test processes running side by side out of each other's folder.
    // Removing the folder first clears what an earlier process with the same id left, since an old
    // pending file would add purchases to the count.
    folder = fs::temp_directory_path() / ("dudod-purchase-loopback-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    keys = Vessa::Networking::AesKey::GenerateKeys();
    // The salt is the first 24 characters of a second generated key, new for each test. It goes to
    // the game server here and to the client settings below, because the purchase digest must come
    // out the same on both sides.
    salt = Vessa::Networking::AesKey::GenerateKeys()->KeyPart().substr(0, 24);
    // Both servers share the loginDigests book, as LogIn carries the time and digest of one
    // server's answer to the other. The login server talks plainly, the game server with the
    // cipher.
    login = std::make_unique<Servers::LoginServer>(Settings(false), loginDigests);
    game = std::make_unique<Servers::GameServer>(Servers::GameServerSettings{
        Settings(true), loginDigests, guildDigests, salt, false, Servers::LoadSamples(Servers::DefaultSamplesFolder())});
    game->Start();
    login->Start();
    login->SetGameServer(game->EndPoint());

    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    ClientSettings s;
    s.PurchaseSalt = salt;
    ApplyClientSettings(s);
    ASSERT_TRUE(Connect());
    // Each call builds a new configuration, so the client's default and the server's content are
    // equal but separate objects, and changing one leaves the other alone.
    auto shop = [] {
      auto made = std::make_shared<Model::ShopConfig>();
      auto info = std::make_shared<Model::InAppPurchaseInfo>();
      info->ProductId = std::string("gems_1");
      info->Currency = Model::CurrencyTypes::Diamond;
      info->Amount = GemsOfThePack;
      made->InAppPurchaseItems.push_back(info);
      return made;
    };
    Model::ShopConfig::SetDefault(shop());
    // The server sells what the client's shop offers.
    Servers::GameLoginContent sold;
    sold.Shop = shop();
    game->SetLoginContent(sold);
    // LogIn talks to the sender directly, so the flag is set by hand. While it is false the glue
    // queues purchases instead of sending them.
    Zozad::Get().IsInGameServer.SetValue(true);
  }
  void TearDown() override {
    // The client is null when SetUp stopped before connecting or when the test ended between
    // EndProcess and the next connection.
    if (client) client->Dispose();
    Zozad::Get().IsInGameServer.SetValue(false);
    GlueWorld::TearDown();
    ForgetStore();
    Model::ShopConfig::SetDefault(nullptr);
    game.reset();
    login.reset();
    scope.reset();
    fs::remove_all(folder);
  }

  // With the cipher on, the server takes key and IV from the same keys the game connection is
  // built with; the two must match for either side to read the other.
  Servers::ServerSettings Settings(bool cipher) {
    Servers::ServerSettings s;
    s.Clock = [] { return Vessa::DateTime::UtcNow(); };
    if (cipher) {
      s.CipherKey = keys->KeyPart();
      s.CipherIv = keys->IvPart();
    }
    return s;
  }
  // Runs the main loop until done, for at most twenty seconds.
  bool Run(const std::function<bool()>& done) {
    // The condition is tested after each step and before the deadline, so at least one step runs
    // and a condition met by the last step still counts. The steady clock keeps a change of the
    // system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      world->Step(0.02);
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool Connect(Vessa::Networking::NetworkClient& c, const Vessa::Networking::IPEndPoint& at) {
    // The callback holds the flag by shared ownership, so a connection result arriving after Run
    // gave up still writes to live memory and not to a finished call's stack.
    const auto connected = std::make_shared<bool>(false);
    c.Connect(at)->OnResult([connected](const Vessa::Boxed&) { *connected = true; });
    return Run([&] { return *connected && c.IsConnected(); });
  }
  // The game connection of a process, logged in.
  bool Connect() {
    client = std::make_shared<Vessa::Networking::LongTermTcpNetworkClient>(Vessa::PacketFormats::Bson, true, keys,
                                                                           true, true);
    if (!Connect(*client, game->EndPoint())) return false;
    // The sender gets the connection only once it is up, and before LogIn, whose game login
    // already goes out through it.
    VavoviClientGlobal::Sender()->SetRequester(client);
    return LogIn();
  }
  // The device login on a connection of its own, then the game login.
  bool LogIn() {
    // A second process still holds the first one's account; without the reset the wait below would
    // end at once on the old answer.
    account = nullptr;
    auto loginClient = std::make_shared<Vessa::Networking::TcpNetworkClient>(Vessa::PacketFormats::Bson, true,
                                                                             nullptr, true, true);
    // This connection is disposed as soon as the account has arrived, so it must not come back by
    // itself.
    loginClient->SetTryReconnect(false);
    if (!Connect(*loginClient, login->EndPoint())) return false;
    LoginModel::LoginModelSender sender;
    sender.SetRequester(loginClient);
    auto r = std::make_shared<LoginModel::AndroidMachineCodeLoginV2>();
    r->AppVersion = "1.02";
    r->ResourceUrl = "";
    r->MachineId = "loopback-device";
    r->OsVersion = "Linux";
    r->UserId = "purchase-device";
    r->Operator = "mob";
    sender.SendAndroidMachineCodeLoginV2(r, NetworkDeliveryMethods::Default, 1)
        ->OnResult([this](const std::shared_ptr<LoginModel::UserLoginResultV2>& a) { account = a; });
    if (!Run([&] { return account != nullptr; })) return false;
    loginClient->Dispose();
    auto g = std::make_shared<Protocol::GameLogin>();
    // Player, time and digest are passed on exactly as the login server gave them.
    g->PlayerId = account->PlayerId;
    g->ClientVersion = "1.02";
    g->Time = account->Time;
    g->MD5 = account->MD5;
    std::shared_ptr<Protocol::GameLoginResult> entered;
    VavoviClientGlobal::Sender()
        ->SendGameLogin(g, NetworkDeliveryMethods::Default, 1)
        ->OnResult([&entered](const std::shared_ptr<Protocol::GameLoginResult>& e) { entered = e; });
    if (!Run([&] { return entered != nullptr; })) return false;
    // Both values feed the purchase request: the player id in the cached data and the server time
    // are part of what its digest covers.
    VavoviClientGlobal::DataCache()->SetData(entered->Data);
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(entered->ServerTime));
    return true;
  }
  static void ForgetStore() {
    DudodPurchaser::StoreController() = nullptr;
    DudodPurchaser::StoreExtensionProvider() = nullptr;
    Sdk::Store::StorePackage::Current() = nullptr;
  }
  // The client's side of a process: the glue over a store on the pending file.
  void StartGlue() {
    // The path is the same for each process, and this file is the only thing of the store that
    // carries over from one to the next.
    store = Sdk::Store::StorePackage::Create(folder / "pending");
    store->Catalogue = {{"gems_1", {"com.gems1", "$0.99", true, "Gems"}}};
    // The purchases are scripted: no sheet asks.
    store->AskOnSheet = false;
    Sdk::Store::StorePackage::Current() = store;
    world->CreateObject("Purchaser")->AddComponent<DudodPurchaser>();
    // The component has to start before the login event below, since that event is what makes it
    // initialise the store.
    world->Step(0.02);
    Zozad::Get().GameLoggedIn.Invoke();
  }
  // The process ends: the world, the running shell and the store's memory go.
  void EndProcess() {
    // The connection goes first, so the answer to the purchase cannot be read any more. The
    // account stays, because the test still asks the server about its player.
    client->Dispose();
    client = nullptr;
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
    ForgetStore();
    store.reset();
  }
  void NewProcess() {
    // Component types are registered with the new world before anything is created in it, and the
    // connection with its login comes last.
    world = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    ASSERT_TRUE(Connect());
  }

  fs::path folder;
  std::shared_ptr<Vessa::Networking::AesKey> keys;
  std::string salt;
  std::shared_ptr<Servers::DigestBook> loginDigests = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan::FromMinutes(1), true);
  std::shared_ptr<Servers::DigestBook> guildDigests = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan(0), false);
  std::unique_ptr<Servers::LoginServer> login;
  std::unique_ptr<Servers::GameServer> game;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<Vessa::Networking::LongTermTcpNetworkClient> client;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
  std::shared_ptr<Sdk::Store::StorePackage> store;
};

TEST_F(PurchaseLoopbackThreads, ARestartBeforeTheAnswerEndsWithTheGoodsGrantedOnce) {
  StartGlue();
  ASSERT_TRUE(Run([] { return DudodPurchaser::IsInitialized(); }));
  // The purchase starts at the controller and passes by BuyProductID; the glue still hears of it
  // as the store's listener.
  DudodPurchaser::StoreController()->InitiatePurchase(DudodPurchaser::StoreController()->Products().WithID("gems_1"));
  world->Step(0.02);  // the store reports the purchase; the glue sends it
  ASSERT_EQ(store->Pending().size(), 1u);
  EndProcess();  // before the answer is read: it reaches no running client
  // There is no world to step here, so the test just polls until the server has handled the
  // request already on its way.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (game->GrantedDiamonds(account->PlayerId) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_GT(game->GrantedDiamonds(account->PlayerId), 0) << "the server granted it";

  NewProcess();
  // Adding the bool counts the successful results only. The listener is in place before StartGlue,
  // so no early result is missed.
  int granted = 0;
  const auto heard = Zozad::Get().OnInAppPurchaseResult.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&, const bool&)>(
          [&](const Vessa::NullableString&, const bool& ok) { granted += ok; }));
  StartGlue();
  ASSERT_EQ(store->Pending().size(), 1u) << "still pending in the store";
  ASSERT_TRUE(Run([&] { return store->Pending().empty(); })) << "reported again after the login, then confirmed";
  EXPECT_EQ(granted, 1);
  // The server has now seen the purchase twice, once from each process, and its total is still 60.
  EXPECT_EQ(game->GrantedDiamonds(account->PlayerId), GemsOfThePack) << "granted once";
  heard->Dispose();
}

}  // namespace
}  // namespace Vavovi
