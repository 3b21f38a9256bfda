// A card's level-up from the card info window against the loopback game
// server: the seasoned sample player signs in over the enciphered game
// connection, opens its card in the window of the ui pack (the real card
// tile, the real level-up window, the support module's economy), and the
// submit goes out as the real request. The server's pushes reach the
// client's cache, and the cache, the window and the server's save are
// compared afterwards; a level-up the gold does not cover changes none of
// them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/support_sub_system.h"
#include "client/app/window_manager_component.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/status_code_helper.h"
#include "client/ui/dialogs/card_windows.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/ui/items/card_item.h"
#include "client/ui/items/item_components.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/pet_messages.h"
#include "servers/loopback/game_rules_store.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

// The record family is made once a process, from the types added before
// it. The servers' families hold every type the client suites of this
// program add, so they go first, whichever suite a shard starts with.
class ServerFamiliesFirst final : public ::testing::Environment {
public:
  void SetUp() override { RegisterServerFamilies(); }
};
[[maybe_unused]] const ::testing::Environment* const kServerFamiliesFirst =
    ::testing::AddGlobalTestEnvironment(new ServerFamiliesFirst);

// What the window hands the mapper besides the level-up window's record.
class LevelUpSessionDialogs final : public Vessa::RootObject,
                                    public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                                    public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                                    public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.LevelUpSessionDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Seen.push_back("ok " + vo->Message.value_or("")); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override {
    Seen.push_back("yesno " + vo->Message.value_or(""));
  }
  // As the application module shows a refusal: the status code's text in
  // the OK dialog.
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override {
    Seen.push_back("error " + e->StatusCode.value_or("") + ": " + Client::StatusCodeHelper::GetText(e->StatusCode));
  }
  std::vector<std::string> Seen;
};

// The built-in pack's records and English texts in the process's store, as
// the client's data module loads them; emptied again at the end.
void LoadBuiltInPack() {
  Vessa::DataStorage::Clear(true);
  for (const char* file : {"data.json", "en_us.json"}) {
    std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / file, std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(json.empty()) << file;
    Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
}

class CardLevelUpSession : public ServerWorld {
protected:
  static constexpr const char* kCard = "Clover";

  void SetUp() override {
    ServerWorld::SetUp();
    LoadBuiltInPack();
    game->SetRules(GameRulesFromStore());
    ASSERT_NE(samples.SeasonedPlayer, nullptr);
    ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, samples.SeasonedPlayer->Id));
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    scope = std::make_unique<VavoviClientGlobal::TestScope>();

    world = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    RegisterItemComponents(world->Components());
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "mainui").Loaded);
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    VavoviScripts::GuiComponent::ProvideCardItemProducers(keep);
    // Objects by template name, as the resource module makes them.
    keep.push_back(mapper.ProvideProducer<GameObjectResource>(std::make_shared<ResourceProducer<GameObjectResource>>(
        [this](const Vessa::NullableString& name) -> std::shared_ptr<GameObjectResource> {
          auto* object = Engine::InstantiateTemplate(*world, name.value_or(std::string()));
          if (!object) return nullptr;
          auto product = std::make_shared<GameObjectResource>();
          product->Object = object->GetRef();
          return product;
        })));
    for (auto d : {mapper.ProvideHandler<ClientModel::OkDialogVo>(dialogs),
                   mapper.ProvideHandler<ClientModel::YesNoDialogVo>(dialogs),
                   mapper.ProvideHandler<Vessa::ErrorResult>(dialogs)})
      keep.push_back(d);
    support = std::make_shared<SupportSubSystem>();
    support->Attach();

    const auto desc = Engine::ParseSceneJson(R"({"name":"Canvas","rect":{},"components":[
      {"type":"Canvas","renderMode":"ScreenSpaceOverlay","scaleMode":"ScaleWithScreenSize",
       "referenceResolution":[720,1280],"matchWidthOrHeight":1},{"type":"WindowManagerComponent"}],
      "children":[{"name":"Dialogs","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
      "components":[{"type":"DialogHost","Windows":["Dialogs/CardInfo","Dialogs/Levelup"]}]}]})");
    ASSERT_TRUE(desc);
    std::vector<std::string> warnings;
    auto* canvas = world->BuildTemplate(*desc, warnings);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(warnings.empty()) << warnings.front();
    canvas->SetActive(true);
    Frames(4);
    auto* host = canvas->GetComponentInChildren<DialogHost>();
    ASSERT_NE(host, nullptr);
    for (const auto& made : host->Made())
      if (auto* o = made.Get()) {
        if (!window) window = o->GetComponent<CardInfoWindowComponent>();
        if (!levelup) levelup = o->GetComponent<LevelupComponent>();
      }
    ASSERT_NE(window, nullptr);
    ASSERT_NE(levelup, nullptr);
  }

  void TearDown() override {
    if (support) support->Detach();
    support.reset();
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    for (const auto& c : clients) c->Dispose();
    PumpFor(std::chrono::milliseconds(5));
    scope.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::DataStorage::Clear(true);
    ServerWorld::TearDown();
  }

  // Signs the seasoned player in over the game connection and waits for
  // its data in the cache.
  void SignIn() {
    gameClient = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*gameClient, game->EndPoint()));
    VavoviClientGlobal::InitializeClient(gameClient);
    account = DeviceLogin(SeasonedDeviceCode);
    ASSERT_TRUE(account);
    ASSERT_TRUE(GameLogIn(*VavoviClientGlobal::Sender(), *account)->Ok());
    ASSERT_TRUE(Pump([] { return VavoviClientGlobal::DataCache()->Data() != nullptr; }));
  }
  // The sample's save with less gold than the card's next level costs.
  std::shared_ptr<Model::GameData> PoorSave() const {
    auto save = game->SaveOf(samples.SeasonedPlayer->Id);
    if (!save) save = std::make_shared<Model::GameData>(*samples.SeasonedPlayer);
    save->Gold = 10;
    return save;
  }
  // The window opened on the cache's own card, as the card page opens it.
  void OpenCard() {
    auto vo = std::make_shared<ClientModel::CardInfoVo>();
    vo->Pet = Cache()->GetPetItem(kCard);
    ASSERT_NE(vo->Pet, nullptr);
    vo->State = ClientModel::CardUseState::Equip;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Frames(6);
    ASSERT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  }
  // Frames of the screen with the main-thread queue run, until `done` or
  // within a few seconds of real time.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world->Step(0.05);
      device->RunQueuedActions();
    }
  }
  static const std::shared_ptr<Storage::ClientGameDataCache>& Cache() { return VavoviClientGlobal::DataCache(); }
  std::shared_ptr<Model::PlayerPetItem> ServerCard() const {
    const auto save = game->SaveOf(samples.SeasonedPlayer->Id);
    if (save)
      for (const auto& pet : save->Pets)
        if (pet && pet->Pet == kCard) return pet;
    return nullptr;
  }
  // The card, the gold and the window's level line as each side holds them.
  struct Figures {
    std::int32_t Level = -1, CardNum = -1, Gold = -1;
    bool operator==(const Figures&) const = default;
  };
  Figures ServerFigures() const {
    const auto card = ServerCard();
    const auto save = game->SaveOf(samples.SeasonedPlayer->Id);
    return {card ? card->Level : -1, card ? card->CardNum : -1, save ? save->Gold : -1};
  }
  Figures CacheFigures() const {
    const auto card = Cache()->GetPetItem(kCard);
    return {card ? card->Level : -1, card ? card->CardNum : -1, Cache()->Data() ? Cache()->Data()->Gold : -1};
  }
  std::string LevelLine() const { return window->CardLevel.Get() ? window->CardLevel.Get()->GetText() : "-"; }
  // The level-up requests the server received.
  int LevelUpsSent() const {
    int n = 0;
    for (const auto& e : game->Journal()) n += e.Body.TryGetRef<Protocol::PetLevelUp>() != nullptr;
    return n;
  }

  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::unique_ptr<Engine::World> world;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<LevelUpSessionDialogs> dialogs = std::make_shared<LevelUpSessionDialogs>();
  std::shared_ptr<SupportSubSystem> support;
  std::shared_ptr<LongTermTcpNetworkClient> gameClient;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
  CardInfoWindowComponent* window = nullptr;
  LevelupComponent* levelup = nullptr;
};

TEST_F(CardLevelUpSession, TheSeasonedPlayerLevelsACardUpAndTheCacheTheWindowAndTheSaveAgree) {
  SignIn();
  const auto before = ServerFigures();
  ASSERT_EQ(CacheFigures(), before);
  OpenCard();
  ASSERT_TRUE(window->LevelupBox.Get()->ActiveSelf()) << "the sample holds the cards for the next level";
  const std::string cost = window->GoldText.Get()->text();

  window->PressSubmit();
  ASSERT_TRUE(window->LevelUpPending());
  ASSERT_TRUE(FramesUntil([&] { return !window->LevelUpPending(); }));
  Frames(4);

  const auto after = ServerFigures();
  EXPECT_EQ(after.Level, before.Level + 1);
  EXPECT_LT(after.CardNum, before.CardNum);
  EXPECT_EQ(std::to_string(before.Gold - after.Gold), cost) << "the gold the window showed is the gold paid";
  EXPECT_EQ(CacheFigures(), after);
  EXPECT_EQ(window->ShownPet(), Cache()->GetPetItem(kCard)) << "the window shows the cache's own card";
  EXPECT_FALSE(window->LevelupBox.Get()->ActiveSelf()) << "redrawn: too few cards left for the level after";
  EXPECT_TRUE(levelup->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  auto* panel = levelup->CardLevelup.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(dialogs->Seen.empty()) << dialogs->Seen.front();
  EXPECT_EQ(LevelUpsSent(), 1);
}

// Too little gold, known to the client or only to the server: either way
// nothing is paid and the window keeps the card as it was.
struct PoorLevelUpCase {
  const char* name;
  bool cacheKnows;  // the save was poor at sign-in, or only became poor after
  int requests;
  const char* seen;
};
class PoorLevelUp : public CardLevelUpSession, public ::testing::WithParamInterface<PoorLevelUpCase> {};

TEST_P(PoorLevelUp, ShowsWhyAndChangesNothing) {
  const auto& c = GetParam();
  if (c.cacheKnows) game->SetSave(samples.SeasonedPlayer->Id, PoorSave());
  SignIn();
  if (!c.cacheKnows) game->SetSave(samples.SeasonedPlayer->Id, PoorSave());
  const auto before = ServerFigures();
  const auto cached = CacheFigures();
  OpenCard();
  const std::string line = LevelLine();

  window->PressSubmit();
  FramesUntil([&] { return !window->LevelUpPending() && !dialogs->Seen.empty(); });
  Frames(4);

  ASSERT_EQ(dialogs->Seen.size(), 1u);
  EXPECT_EQ(dialogs->Seen[0].rfind(c.seen, 0), 0u) << dialogs->Seen[0];
  EXPECT_EQ(LevelUpsSent(), c.requests);
  EXPECT_FALSE(window->LevelUpPending());
  EXPECT_EQ(ServerFigures(), before);
  EXPECT_EQ(CacheFigures(), cached);
  EXPECT_EQ(LevelLine(), line);
  EXPECT_TRUE(window->LevelupBox.Get()->ActiveSelf());
  EXPECT_FALSE(levelup->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoorLevelUp,
    ::testing::Values(PoorLevelUpCase{"EconomyAsksFirst", true, 0, "yesno Not enough gold."},
                      PoorLevelUpCase{"ServerRefuses", false, 1, "error NotEnoughGold: Not enough gold."}),
    [](const ::testing::TestParamInfo<PoorLevelUpCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vavovi::Servers::Testing
