// The store glue against the loopback game server over real TCP: the
// purchase goes out on channel 8 with a digest the server accepts, and a
// restart between the purchase and its answer ends with the purchase
// reported again after the next login and granted once.
#include <unistd.h>

#include <filesystem>

#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/glue/dudod_purchaser.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/core/purchase_records.h"
#include "platform/engine/world.h"
#include "platform/sdk/store_package.h"
#include "protocol/core/vavovi_client_global.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

class PurchaseLoopbackThreads : public Servers::Testing::ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    folder = fs::temp_directory_path() / ("dudod-purchase-loopback-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    ClientSettings s;
    s.PurchaseSalt = salt;
    ApplyClientSettings(s);
    client = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
    VavoviClientGlobal::Sender()->SetRequester(client);
    account = DeviceLogin("purchase-device");
    ASSERT_TRUE(account);
    const auto entered = GameLogIn(*VavoviClientGlobal::Sender(), *account);
    ASSERT_TRUE(entered->Ok()) << entered->Status;
    VavoviClientGlobal::DataCache()->SetData(entered->Result->Data);
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(entered->Result->ServerTime));
    auto shop = std::make_shared<Model::ShopConfig>();
    auto info = std::make_shared<Model::InAppPurchaseInfo>();
    info->ProductId = std::string("gems_1");
    shop->InAppPurchaseItems.push_back(info);
    Model::ShopConfig::SetDefault(shop);
    Zozad::Get().IsInGameServer.SetValue(true);
  }
  void TearDown() override {
    EndProcess();
    Zozad::Get().IsInGameServer.SetValue(false);
    Model::ShopConfig::SetDefault(nullptr);
    ApplyClientSettings(ClientSettings{});
    ServerWorld::TearDown();
    scope.reset();
    fs::remove_all(folder);
  }
  // A new process: a world, a store over the same pending file, the glue.
  void StartProcess() {
    world = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    store = Sdk::Store::StorePackage::Create(folder / "pending");
    store->Catalogue = {{"gems_1", {"com.gems1", "$0.99", true}}};
    Sdk::Store::StorePackage::Current() = store;
    world->CreateObject("Purchaser")->AddComponent<DudodPurchaser>();
    Frame();
    Zozad::Get().GameLoggedIn.Invoke();
  }
  void EndProcess() {
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    DudodPurchaser::StoreController() = nullptr;
    DudodPurchaser::StoreExtensionProvider() = nullptr;
    Sdk::Store::StorePackage::Current() = nullptr;
    store.reset();
  }
  void Frame() {
    world->Step(0.02);
    device->RunQueuedActions();
  }
  bool Run(const std::function<bool()>& done) {
    return Pump([&] {
      world->Step(0.02);
      return done();
    });
  }

  fs::path folder;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<Vessa::Networking::LongTermTcpNetworkClient> client;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Sdk::Store::StorePackage> store;
};

TEST_F(PurchaseLoopbackThreads, ARestartBeforeTheAnswerEndsWithTheGoodsGrantedOnce) {
  StartProcess();
  ASSERT_TRUE(Run([] { return DudodPurchaser::IsInitialized(); }));
  DudodPurchaser::StoreController()->InitiatePurchase(DudodPurchaser::StoreController()->Products().WithID("gems_1"));
  Frame();  // the store reports the purchase; the glue sends it
  ASSERT_EQ(store->Pending().size(), 1u);
  EndProcess();  // before the answer is read
  ASSERT_TRUE(Pump([&] { return game->GrantedDiamonds(account->PlayerId) > 0; })) << "the server granted it";
  PumpFor(std::chrono::milliseconds(20));

  int granted = 0;
  const auto heard = Zozad::Get().OnInAppPurchaseResult.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&, const bool&)>(
          [&](const Vessa::NullableString&, const bool& ok) { granted += ok; }));
  StartProcess();
  ASSERT_EQ(store->Pending().size(), 1u) << "still pending in the store";
  ASSERT_TRUE(Run([&] { return store->Pending().empty(); })) << "reported again after the login, then confirmed";
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(game->GrantedDiamonds(account->PlayerId), Servers::GameServer::PurchaseDiamonds) << "granted once";
  heard->Dispose();
}

}  // namespace
}  // namespace Vavovi
