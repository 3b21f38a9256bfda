#pragma once
// What the tests of the shipped "MainUI" and "Vavovi" scenes share: a
// world on the shipped scenes with the main screen's components, the
// loopback game connection and what it sent, and a fixture of the globals a
// scene starts from, the packs and the main screen's rules, an offscreen
// window, the scene loaded and its door opened by hand (nothing here enters
// the main screen); and the contrast of what a frame draws. A suite derives
// from the fixture and adds its player and records between the steps, in
// the order its scene reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/entry/card_image_test_support.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/entry/reward_vo_helper.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/page_components.h"
#include "framework/data/data_storage.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/net/network_client_test_support.h"
#include "game/view/battle_view_components.h"
#include "model/core/model.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent::PagesTesting {

// A world on the shipped scenes and data that knows the framework's,
// client's, dialogs' and pages' components.
inline std::unique_ptr<Engine::World> MakeShippedWorld() {
  auto world = std::make_unique<Engine::World>();
  world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
  world->Application().StreamingAssetsPath = DUDOD_DATA_FOLDER;
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  Vavovi::RegisterClientComponents(world->Components());
  Vavovi::RegisterDialogComponents(world->Components());
  Vavovi::RegisterPageComponents(world->Components());
  return world;
}

// The game server's loopback, made the client's and connected, and a frame
// of `world` to see it.
inline std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> ConnectLoopbackClient(Engine::World& world) {
  auto client = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
  Vavovi::VavoviClientGlobal::InitializeClient(client);
  client->Connect("127.0.0.1", 4000);
  world.Step();
  return client;
}

// How many of the packets `client` sent carry the type of that short name.
inline int SentCount(const Vessa::Networking::Testing::LoopbackTransport& client, std::string_view typeName) {
  int n = 0;
  for (const auto& p : client.Sent) {
    const auto* type = p.Body.GetType();
    n += type && type->ShortName() == typeName;
  }
  return n;
}

// The start-up's own card picture factory (the suites of a program share
// it) and the loaded packs' templates and sprites as the resource module
// produces them, provided in the global mapper until `keep` is disposed, and
// the reward records' view objects: a
// reward's picture is then the one a player sees, at its own size.
inline void ProvideShippedPictures(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep) {
  // A reward record's view object is the client's, as the start-up sets.
  Vavovi::RewardVoHelper::InstallRewardItemViews();
  Vavovi::ICardImageFactory* factory = Vavovi::SharedCardImageModule();
  keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::ICardImageFactory>(
      std::shared_ptr<Vavovi::ICardImageFactory>(std::shared_ptr<void>(), factory)));
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Vavovi::GameObjectResource>(
      std::make_shared<Vavovi::ResourceProducer<Vavovi::GameObjectResource>>(
          [](const Vessa::NullableString& name) -> std::shared_ptr<Vavovi::GameObjectResource> {
            auto* world = Engine::World::Current();
            if (!world || !name || !Engine::WorldResources(*world).FindTemplate(*name)) return nullptr;
            auto product = std::make_shared<Vavovi::GameObjectResource>();
            product->Object = Engine::InstantiateTemplate(*world, *name)->GetRef();
            return product;
          })));
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Vavovi::SpriteResource>(
      std::make_shared<Vavovi::ResourceProducer<Vavovi::SpriteResource>>(
          [](const Vessa::NullableString& name) -> std::shared_ptr<Vavovi::SpriteResource> {
            auto* world = Engine::World::Current();
            auto sprite = world && name ? Engine::WorldResources(*world).FindSprite(*name) : nullptr;
            if (!sprite) return nullptr;
            auto product = std::make_shared<Vavovi::SpriteResource>();
            product->Sprite = std::move(sprite);
            return product;
          })));
}

// The built-in pack's records and the texts of one of its language files
// ("en_us.json"), in place of what the data held, and the model's cache
// made again from them.
inline void LoadBuiltinData(const char* texts) {
  Vessa::DataStorage::Clear(true);
  for (const char* file : {"data.json", texts}) {
    std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / file, std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(json.empty()) << file;
    Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  Vavovi::Model::Model::CreateCache();
}

class ShippedSceneFixture : public ::testing::Test {
protected:
  void SetUp() override { StartGlobals(); }
  void TearDown() override { EndScene(); }

  // The clock, the framework's singletons, the second channel's writes and
  // the client's globals, fresh for the test.
  void StartGlobals() {
    device_ = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    ChannelTwoWrites::Global().Reset();
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
  }
  // The world first, so that nothing it destroys reaches a connection or
  // a global already gone.
  void EndScene() {
    world_.reset();
    for (auto& p : pictures_) p->Dispose();
    pictures_.clear();
    backend_.reset();
    if (client_) client_->Dispose();
    client_.reset();
    scope_.reset();
    ChannelTwoWrites::Global().Reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  // A world on the shipped scenes and data that knows the framework's,
  // client's, dialogs' and pages' components (and the battle view's with
  // `battleViews`), with the main screen's rules applied and `packs` of
  // data/packs loaded.
  void MakeWorld(std::initializer_list<const char*> packs, bool battleViews = false) {
    world_ = MakeShippedWorld();
    if (battleViews) Vavovi::Game::RegisterBattleViewComponents(world_->Components());
    ApplyMainScreenRulesOnce();
    for (const char* pack : packs)
      ASSERT_TRUE(Engine::LoadResourcePack(*world_, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / pack).Loaded)
          << pack;
  }
  // The shipped pictures (ProvideShippedPictures) until the scene ends: a
  // reward or a card is then drawn as the player sees it, at its own size
  // over what lies around it. The world must hold the "cards" pack.
  void UseShippedPictures() { ProvideShippedPictures(pictures_); }
  // The game server's loopback, connected, and a frame to see it.
  void ConnectClient() { client_ = ConnectLoopbackClient(*world_); }
  // The window the screenshots and pixel reads come from, without sound.
  void AttachOffscreen() {
    backend_ = Vavovi::DialogsTesting::AttachOffscreenWindow(*world_);
    ASSERT_TRUE(backend_);
  }
  // `scene` loaded (a load warning fails the test unless `allowWarnings`),
  // two frames to start it, its door opened and the opening's 150 frames,
  // out of the finger's way.
  void LoadBehindTheDoor(const char* scene, bool allowWarnings = false) {
    ASSERT_TRUE(world_->LoadScene(scene)) << scene;
    if (!allowWarnings)
      for (const auto& warning : world_->LastSceneWarnings()) ADD_FAILURE() << warning;
    Frames(2);
    auto* door = world_->FindFirstOfType<Vavovi::DoorComponent>();
    ASSERT_NE(door, nullptr);
    door->OpenDoor({});
    Frames(150);
  }

  // Only the last of the frames is drawn (DrawOnlyTheLast).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      DrawOnlyTheLast(i, n);
      world_->Step();
      device_->RunQueuedActions();
    }
  }
  // Frames of a given length, for what animates over seconds.
  void Seconds(int frames, double delta = 0.05) {
    for (int i = 0; i < frames; ++i) {
      DrawOnlyTheLast(i, frames);
      world_->Step(delta);
      device_->RunQueuedActions();
    }
  }
  void DrawOnlyTheLast(int i, int n) { Vavovi::DialogsTesting::DrawOnlyTheLast(*world_, i, n); }
  // A press for a frame and a release at the screen point `at`, and two
  // frames for what the tap starts.
  void TapAt(Engine::Vector2 at) {
    auto& input = world_->GetInput();
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    input.ReleasePointer(at);
    Frames(2);
  }
  // A tap at the centre of an object of the windows' overlay canvas, whose
  // world positions are screen pixels.
  void TapOverlay(const Engine::SceneObject& o) {
    const auto p = o.GetTransform().Position();
    TapAt({p.x, p.y});
  }
  // Keeps the frame when the variable names a file.
  void Keep(const char* variable) { Vavovi::DialogsTesting::KeepFrame(*backend_, variable); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  std::unique_ptr<Engine::World> world_;
  std::shared_ptr<Engine::SdlBackend> backend_;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> pictures_;
};

// The relative luminance of an sRGB pixel.
inline float RelativeLuminance(const std::uint8_t* rgba) {
  float l = 0;
  const float weights[] = {0.2126f, 0.7152f, 0.0722f};
  for (int i = 0; i < 3; ++i) {
    const float c = static_cast<float>(rgba[i]) / 255.0f;
    l += weights[i] * (c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f));
  }
  return l;
}

// The contrast between the lightest and the darkest pixel of `pixels`
// inside `box` (screen units, y up), its edge row and column left out: a
// caption against its box, or the marks of an icon against its ground.
// 1 is a flat colour, or a box with no pixel on the screen.
inline float ContrastInside(const Engine::SdlBackend::Pixels& pixels, const Engine::Rect& box) {
  float lightest = 0, darkest = 1;
  for (int y = static_cast<int>(box.yMin()) + 1; y < static_cast<int>(box.yMax()) - 1; ++y)
    for (int x = static_cast<int>(box.xMin()) + 1; x < static_cast<int>(box.xMax()) - 1; ++x) {
      if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height) continue;
      const auto* p = &pixels.Rgba[(static_cast<std::size_t>(pixels.Height - 1 - y) * pixels.Width + x) * 4];
      const float l = RelativeLuminance(p);
      lightest = std::max(lightest, l);
      darkest = std::min(darkest, l);
    }
  return lightest < darkest ? 1 : (lightest + 0.05f) / (darkest + 0.05f);
}

// The same in the last frame `backend` drew.
inline float ContrastInside(const Engine::SdlBackend& backend, const Engine::Rect& box) {
  return ContrastInside(backend.ReadPixels(), box);
}

}  // namespace VavoviScripts::GuiComponent::PagesTesting
