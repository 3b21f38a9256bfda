// The reward windows as the ui pack builds them, drawn offscreen: the chest
// window with every reference of the template set, the chest pictures
// resolved by name and a reveal walked through; the level-up window; the
// chest preview tip. DUDOD_REWARDS_SCREENSHOT (and ..._SCREENSHOT2),
// DUDOD_LEVELUP_SCREENSHOT and DUDOD_TIPS_SCREENSHOT name PNGs that keep a
// frame of each for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/window_manager_component.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/viewobjects/card_vos.h"
#include "client/app/pop_up_window_component.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// Sprites by name from the world's loaded packs, as the resource module
// gives them in the game.
class RewardSceneSprites final : public Vessa::RootObject, public Vessa::Rez::IRezProducer<SpriteResource> {
public:
  explicit RewardSceneSprites(Engine::World& world) : world_(world) {}
  const Vessa::Type& GetType() const override {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.RewardSceneSprites"});
    return type;
  }
  std::shared_ptr<SpriteResource> Produce(const Vessa::NullableString& name) override {
    auto sprite = Engine::WorldResources(world_).FindSprite(name.value_or(std::string()));
    if (!sprite) return nullptr;
    auto r = std::make_shared<SpriteResource>();
    r->Sprite = sprite;
    return r;
  }
  bool Recycle(const Vessa::NullableString&, const std::shared_ptr<SpriteResource>&) override { return false; }

private:
  Engine::World& world_;
};

// A card picture: a coloured box in the slot.
class RewardSceneCards final : public Vessa::RootObject, public ICardImageFactory {
public:
  explicit RewardSceneCards(Engine::World& world) : world_(world) {}
  const Vessa::Type& GetType() const override { return ICardImageFactory::StaticType(); }
  CardImageComponent* Make(Engine::Color color) {
    auto* o = world_.CreateUIObject("Card");
    o->GetRectTransform()->SetSizeDelta({200, 260});
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor(color);
    auto* card = o->AddComponent<CardImageComponent>();
    card->Card = image->GetRefAs<Engine::Image>();
    return card;
  }
  CardImageComponent* CreateCurrencyCard(std::string_view key) override {
    return Make(key == "Gold" ? Engine::Color{0.95f, 0.78f, 0.2f, 1} : Engine::Color{0.4f, 0.8f, 0.95f, 1});
  }
  CardImageComponent* CreateSkill(Model::SkillIcons) override { return nullptr; }
  CardImageComponent* CreateStickCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreatePetCard(std::string_view) override { return Make({0.8f, 0.4f, 0.6f, 1}); }
  CardImageComponent* CreateLevelCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateHotpotCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateInventoryCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateFoodCard(Model::PetFoodType) override { return nullptr; }
  CardImageComponent* CreateGameSystem(Model::GameSystemEnum) override { return nullptr; }
  CardImageComponent* CreatePiece(std::string_view) override { return nullptr; }
  CardImageComponent* CreateProfession(Model::CardProfession) override { return nullptr; }
  CardImageComponent* CreateCustom(std::string_view) override { return nullptr; }

private:
  Engine::World& world_;
};

// The test scene "RewardsDemo" drawn offscreen: the chest, level-up and
// tip windows of the ui pack under one dialog host, the pack's sprites by
// name, and every warning or error line from the scene's load on kept. The
// record and configuration a test needs go in before Load().
class RewardDialogsScene : public ::testing::Test {
protected:
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    world = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    logId = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      // The bound captions read the game's text store, which this test leaves empty.
      if (m.Type != Engine::LogType::Log && std::string_view(m.Text).rfind("ClientTextInfo not found", 0) != 0)
        logs.push_back(std::string(m.Text));
    });
    Engine::SdlSettings settings;
    settings.Offscreen = true;
    settings.Audio = false;
    backend = Engine::SdlBackend::Create(settings, &error);
    ASSERT_TRUE(backend) << error;
    backend->Attach(*world);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<SpriteResource>(
        std::make_shared<RewardSceneSprites>(*world)));
  }
  void TearDown() override {
    Engine::RemoveLogListener(logId);
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    backend.reset();
    scope.reset();
    Model::DudodGameConfig::SetDefault(nullptr);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  // The scene, run a second so that its host has made the windows; the
  // window of component C.
  template <class C>
  C* Load() {
    // What the test's own records made the cache say before is not the
    // scene's.
    logs.clear();
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    if (!world->LoadScene("RewardsDemo")) return nullptr;
    for (int i = 0; i < 4; ++i) world->Step(0.25);
    auto* canvas = world->Find("Canvas");
    auto* host = canvas ? canvas->GetComponentInChildren<DialogHost>() : nullptr;
    if (!host) return nullptr;
    EXPECT_EQ(host->Made().size(), 3u);
    for (const auto& made : host->Made())
      if (auto* o = made.Get(); o && o->GetComponent<C>()) return o->GetComponent<C>();
    return nullptr;
  }
  void Frames(int n, double delta = 0.05) {
    for (int i = 0; i < n; ++i) world->Step(delta);
  }
  // Keeps the frame when the variable names a file.
  void Keep(const char* variable) {
    if (const char* path = std::getenv(variable)) {
      EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
    }
  }
  void ExpectNoWarnings() const { EXPECT_TRUE(logs.empty()) << logs.front(); }

  Model::Testing::FakeModelData data;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Engine::SdlBackend> backend;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::vector<std::string> logs;
  std::uint64_t logId = 0;
  std::string error;
};

TEST_F(RewardDialogsScene, TheChestTemplateRevealsABundleOnScreen) {
  auto game = std::make_shared<Model::GameData>();
  game->Gold = 300;
  VavoviClientGlobal::DataCache()->SetData(game);
  auto cards = std::make_shared<RewardSceneCards>(*world);
  keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<ICardImageFactory>(
      std::shared_ptr<ICardImageFactory>(cards, cards.get())));
  auto* chest = Load<ChestGetWindowComponent>();
  ASSERT_NE(chest, nullptr);

  auto reward = std::make_shared<Model::RewardInfo>();
  reward->Type = Model::RewardTypes::FirstTime;
  reward->Gold = 120;
  reward->Diamond = 3;
  auto vo = std::make_shared<ClientModel::ChestGetVo>();
  vo->Reward = reward;
  vo->Quality = Model::ChestQuality::Quality4;
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::ChestGetVo>(vo);
  EXPECT_EQ(chest->Chest.Get()->GetSprite()->Name, "Chest/Quality4_close");
  Frames(25);
  EXPECT_EQ(chest->Chest.Get()->GetSprite()->Name, "Chest/Quality4_open");
  ASSERT_EQ(chest->Cards().size(), 2u);
  ASSERT_NE(chest->Cards()[0].Get()->CardNumText.Get(), nullptr);
  EXPECT_EQ(chest->Cards()[0].Get()->CardNumText.Get()->GetText(), "+120");
  EXPECT_TRUE(chest->Titles[0].Get()->ActiveSelf()) << "the first-time title";
  EXPECT_EQ(chest->Count(), 1);
  Keep("DUDOD_REWARDS_SCREENSHOT");
  chest->PressNext();
  Frames(10);
  EXPECT_EQ(chest->Count(), 2);
  Keep("DUDOD_REWARDS_SCREENSHOT2");
  ExpectNoWarnings();
}

// The level-up template: every reference set, a character level-up shown
// with its rows sliding in, and next closing it with the callback run once.
TEST_F(RewardDialogsScene, TheLevelupTemplateShowsTheCharacterPanel) {
  auto game = std::make_shared<Model::GameData>();
  game->CharacterLevel = 4;
  VavoviClientGlobal::DataCache()->SetData(game);
  auto* levelup = Load<LevelupComponent>();
  ASSERT_NE(levelup, nullptr);
  auto* character = levelup->CharacterLvUp.Get();
  ASSERT_NE(character, nullptr);
  ASSERT_NE(character->PopUpWindow.Get(), nullptr) << "the window's own root";
  int called = 0;
  auto vo = std::make_shared<ClientModel::CharacterLevelUpVo>();
  vo->CallBack = Vessa::Callback<void()>([&called] { ++called; });
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::CharacterLevelUpVo>(vo);
  EXPECT_TRUE(levelup->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  Frames(20);
  EXPECT_TRUE(character->CanClose());
  EXPECT_TRUE(character->Group.back().Get()->ActiveSelf());
  Keep("DUDOD_LEVELUP_SCREENSHOT");
  character->PressNext();
  Frames(10);
  EXPECT_EQ(called, 1);
  ExpectNoWarnings();
}

// The chest preview tip of the ui pack: a timer chest's gold and diamond
// ranges shown, the rows without a range hidden, the tip moved beside the
// asking object with its mask behind it, and the mask's tap sending it back.
TEST_F(RewardDialogsScene, TheTipTemplateShowsAChestsRanges) {
  auto config = std::make_shared<Model::DudodGameConfig>();
  config->TimerChestReward = "reward-scene-timer";
  Model::DudodGameConfig::SetDefault(config);
  auto pool = std::make_shared<Model::RewardPool>();
  auto item = std::make_shared<Model::RewardPoolItem>();
  item->GoldMin = 40;
  item->GoldMax = 90;
  item->DiamondMin = 2;
  item->DiamondMax = 2;
  pool->PoolItems = {item};
  data.Add("reward-scene-timer", pool);
  VavoviClientGlobal::DataCache()->SetData(std::make_shared<Model::GameData>());
  auto* tip = Load<DetailWindowComponent>();
  ASSERT_NE(tip, nullptr);
  const auto resting = tip->GetSceneObject().GetTransform().Position();
  auto vo = std::make_shared<ClientModel::ChestDetailVo>();
  vo->ChestType = Model::ChestTypes::Timer;
  vo->Pos = {360, 640, 0};
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::ChestDetailVo>(vo);
  Frames(1);
  const auto shown = [](const Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup>& row) {
    return row.Get() && row.Get()->GetSceneObject().Parent()->ActiveSelf();
  };
  EXPECT_TRUE(shown(tip->Gold));
  EXPECT_TRUE(shown(tip->Diamond));
  EXPECT_FALSE(shown(tip->Hotpot));
  EXPECT_FALSE(shown(tip->SSRCard));
  ASSERT_NE(tip->Mask(), nullptr);
  EXPECT_TRUE(tip->Mask()->ActiveSelf());
  EXPECT_FLOAT_EQ(tip->GetSceneObject().GetTransform().Position().x, 360);
  Keep("DUDOD_TIPS_SCREENSHOT");
  tip->Mask()->GetComponent<Engine::Button>()->OnClick.Invoke();
  EXPECT_FLOAT_EQ(tip->GetSceneObject().GetTransform().Position().y, resting.y);
  ExpectNoWarnings();
}

}  // namespace
}  // namespace Vavovi
