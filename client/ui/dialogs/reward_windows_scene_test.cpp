// The level-up window and the chest opening window as the ui pack builds
// them, over one offscreen canvas, opened as a player opens them: by a tap
// inside a frame. The level-up window walks every level of the built-in
// pack's character table; the chest opening window every card count its
// grid holds. DUDOD_REWARD_WINDOWS_SCREENSHOT names a PNG prefix that keeps
// the last frame of each for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/card_factory_fixture_test.h"
#include "client/ui/dialogs/pack_sprites_fixture_test.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/core/fake_model_data_test.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/core/currency_records.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// The built-in pack's player configuration, read from the pack's records
// as they stand (data/packs/builtin/data.json): the character levels and
// the cats' storage times the level-up window reads.
std::shared_ptr<Model::PlayerConfig> PacksPlayerConfig() {
  std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / "data.json", std::ios::binary);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto doc = Engine::ParseSceneJson(json);
  if (!doc) return nullptr;
  for (const auto& table : (*doc)["DataCollection"].Items())
    for (const auto& row : table["Data"].Items())
      for (const auto& record : row["Component"].Items()) {
        if (record["@type"].AsString("") != "Vavovi.Model.PlayerConfig") continue;
        auto config = std::make_shared<Model::PlayerConfig>();
        config->GoldCatStorageMaxTimes = record["GoldCatStorageMaxTimes"].AsInt(0);
        config->RingCatStorageMaxTimes = record["RingCatStorageMaxTimes"].AsInt(0);
        for (const auto& level : record["CharacterLevelConfigs"].Items()) {
          auto c = std::make_shared<Model::CharacterLevelConfig>();
          c->VitalityMax = level["VitalityMax"].AsInt(0);
          c->GoldStorageMax = level["GoldStorageMax"].AsInt(0);
          c->GoldCatPerHour = level["GoldCatPerHour"].AsInt(0);
          c->RingCatPerHour = level["RingCatPerHour"].AsInt(0);
          c->ProtectionCatHours = level["ProtectionCatHours"].AsInt(0);
          c->StepShield = level["StepShield"].AsInt(0);
          c->GameStep = level["GameStep"].AsInt(0);
          c->ExDefendPetHp = level["ExDefendPetHp"].AsInt(0);
          config->CharacterLevelConfigs.push_back(c);
        }
        return config;
      }
  return nullptr;
}

class RewardWindowsScene : public ::testing::Test {
protected:
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    Model::PlayerConfig::SetDefault(PacksPlayerConfig());
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    game = std::make_shared<Model::GameData>();
    game->CharacterLevel = 1;
    VavoviClientGlobal::DataCache()->SetData(game);
    Zozad::Get().RequireCharacterLevelUpPop.SetValue(false);
    world = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    backend = DialogsTesting::AttachOffscreenWindow(*world);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    keep.push_back(mapper.ProvideProducer<SpriteResource>(std::make_shared<DialogsTesting::PackSpritesDouble>(*world)));
    cards = std::make_shared<DialogsTesting::CardFactoryDouble>(*world);
    cards->Drawn = true;
    keep.push_back(mapper.Provide<ICardImageFactory>(std::shared_ptr<ICardImageFactory>(cards, cards.get())));
  }
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    backend.reset();
    scope.reset();
    Model::PlayerConfig::SetDefault(nullptr);
    Zozad::Get().RequireCharacterLevelUpPop.SetValue(false);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }

  // The window the host made from the ui pack's template.
  Engine::SceneObject* Window(const char* name) {
    auto* host = DialogsTesting::BuildDialogHost(*world, {name});
    return host && host->Made().size() == 1 ? host->Made()[0].Get() : nullptr;
  }
  // A tap through the pointer on a plain button of the canvas whose press
  // runs `opening`: the window opens inside a frame, as a press of a
  // window's own button opens the next.
  void OpenByTap(Engine::SceneObject& canvas, std::function<void()> opening) {
    auto* o = world->CreateUIObject("Opener", &canvas);
    o->GetRectTransform()->SetSizeDelta({40, 40});
    o->GetTransform().SetLocalPosition({-330, -610, 0});
    o->AddComponent<Engine::Image>();
    o->AddComponent<Engine::Button>()->OnClick.Add(std::move(opening));
    world->Step(1.0 / 60);
    const Engine::Vector2 at = Engine::Testing::SeenBounds(*world, *o).Center();
    world->GetInput().MovePointer(at);
    world->GetInput().PressPointer(at);
    world->Step(1.0 / 60);
    world->GetInput().ReleasePointer(at);
    world->Step(1.0 / 60);
    world->Destroy(o);
  }
  // Only the last of the frames is drawn (DrawOnlyTheLast).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      DialogsTesting::DrawOnlyTheLast(*world, i, n);
      world->Step(1.0 / 60);
    }
  }
  void Keep(const char* which) {
    if (const char* prefix = std::getenv("DUDOD_REWARD_WINDOWS_SCREENSHOT")) {
      std::string error;
      EXPECT_TRUE(backend->SaveScreenshot(std::string(prefix) + "." + which + ".png", &error)) << error;
    }
  }

  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<Model::GameData> game;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Engine::SdlBackend> backend;
  std::shared_ptr<DialogsTesting::CardFactoryDouble> cards;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
};

std::int32_t Times(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Every row of the character panel, at every level of the pack's table,
// shows the level's value beside its increase over the level before, both
// seen; the first opening's first row among them (the panel's start, in
// the frame that opened it, once hid it for good), and the defenders'
// health with its value (it once had only its increase).
TEST_F(RewardWindowsScene, EveryLevelOfThePacksTableShowsEachRowsValueBesideItsIncrease) {
  auto player = Model::PlayerConfig::Default();
  ASSERT_NE(player, nullptr);
  const auto& table = player->CharacterLevelConfigs;
  ASSERT_GT(table.size(), 1u) << "the pack's character levels";
  Engine::SceneObject* window = Window("Dialogs/Levelup");
  ASSERT_NE(window, nullptr);
  auto* levelup = window->GetComponent<LevelupComponent>();
  ASSERT_NE(levelup, nullptr);
  auto* canvas = window->Parent()->Parent();
  ASSERT_NE(canvas, nullptr);
  struct Row {
    const char* name;
    Engine::Ref<DigiImageGroup> CharacterLevelupComponent::*value;
    Engine::Ref<DigiImageGroup> CharacterLevelupComponent::*add;
    std::function<std::int32_t(const Model::CharacterLevelConfig&)> of;
  };
  const std::int32_t goldTimes = player->GoldCatStorageMaxTimes, ringTimes = player->RingCatStorageMaxTimes;
  using C = CharacterLevelupComponent;
  const Row rows[] = {
      {"vitality", &C::VitalityLabel, &C::VitalityAdd, [](const auto& c) { return c.VitalityMax; }},
      {"gold storage", &C::GoldLabel, &C::GoldAdd, [](const auto& c) { return c.GoldStorageMax; }},
      {"gold cat", &C::GoldCat, &C::GoldCatAdd, [&](const auto& c) { return Times(c.GoldCatPerHour, goldTimes); }},
      {"ring cat", &C::RingCat, &C::RingCatAdd, [&](const auto& c) { return Times(c.RingCatPerHour, ringTimes); }},
      {"protection", &C::ProtectCat, &C::ProtectCatAdd, [](const auto& c) { return c.ProtectionCatHours; }},
      {"step shield", &C::StepLabel, &C::StepAdd, [](const auto& c) { return c.StepShield; }},
      {"defenders' health", &C::HPLabel, &C::HPAdd, [](const auto& c) { return c.ExDefendPetHp; }},
  };
  for (std::size_t level = 1; level <= table.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    game->CharacterLevel = static_cast<std::int32_t>(level);
    OpenByTap(*canvas, [] {
      Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::CharacterLevelUpVo>());
    });
    Frames(60);
    CharacterLevelupComponent* panel = levelup->CharacterLvUp.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->CanClose()) << "every row has come in";
    ASSERT_EQ(panel->Group.size(), std::size(rows));
    const Model::CharacterLevelConfig& now = *table[level - 1];
    const Model::CharacterLevelConfig& before = *table[level >= 2 ? level - 2 : 0];
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      const Row& row = rows[i];
      SCOPED_TRACE(row.name);
      ASSERT_TRUE(panel->Group[i].Get()->ActiveInHierarchy()) << "the row is shown";
      const DigiImageGroup* value = (panel->*row.value).Get();
      const DigiImageGroup* add = (panel->*row.add).Get();
      ASSERT_TRUE(value && add);
      EXPECT_EQ(value->text(), std::to_string(row.of(now)));
      const std::int32_t gain = row.of(now) - row.of(before);
      EXPECT_GE(gain, 0) << "the table never takes away";
      EXPECT_EQ(add->text().rfind("+" + std::to_string(gain), 0), 0u) << add->text();
      for (const DigiImageGroup* digits : {value, add}) {
        ASSERT_FALSE(digits->Images().empty());
        EXPECT_SEEN(*world, &digits->Images().front().Get()->GetSceneObject());
      }
    }
    if (level == 2) Keep("levelup");
    panel->PressNext();
    Frames(30);
    EXPECT_FALSE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  }
}

// The card panel's bar carries its caption: the success text, in each
// shipped language, is drawn on the bar, inside it, and seen over it, on
// every frame of the bar's fill and once it rests full.
class CardPanelLanguages : public RewardWindowsScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(CardPanelLanguages, TheCardPanelsBarCarriesTheSuccessText) {
  const auto texts = ShippedTextsTesting::ShippedTexts(GetParam());
  ASSERT_GT(texts.size(), 100u) << "the language file";
  Vessa::DataStorage::PushDataLayer();
  struct PopLayer {
    ~PopLayer() { Vessa::DataStorage::PopDataLayer(); }
  } pop;
  Model::Testing::FakeModelData data;
  int rows = 0;
  ShippedTextsTesting::AddShippedTexts(data, texts, rows);
  Engine::SceneObject* window = Window("Dialogs/Levelup");
  ASSERT_NE(window, nullptr);
  auto* levelup = window->GetComponent<LevelupComponent>();
  ASSERT_NE(levelup, nullptr);
  auto* canvas = window->Parent()->Parent();
  ASSERT_NE(canvas, nullptr);
  OpenByTap(*canvas, [] {
    auto vo = std::make_shared<ClientModel::PetLevelUpVo>();
    vo->Pet = std::string("Clover");
    vo->Level = 2;
    Vessa::Rez::RezMapper::Global()->Handle<ClientModel::PetLevelUpVo>(vo);
  });
  CardLevelupComponent* panel = levelup->CardLevelup.Get();
  ASSERT_NE(panel, nullptr);
  auto* caption = panel->ConsumePecent.Get();
  auto* fill = panel->CardConsumebar.Get();
  ASSERT_TRUE(caption && fill);
  const Engine::SceneObject* bar = fill->GetSceneObject().Parent();
  ASSERT_NE(bar, nullptr);
  for (int frame = 0; frame < 14; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    Frames(1);
    ASSERT_FALSE(caption->GetText().empty());
    EXPECT_SEEN(*world, &caption->GetSceneObject());
    const Engine::Rect text = Engine::Testing::SeenBounds(*world, caption->GetSceneObject());
    const Engine::Rect box = Engine::Testing::SeenBounds(*world, *bar);
    EXPECT_GE(text.xMin(), box.xMin());
    EXPECT_LE(text.xMax(), box.xMax());
    EXPECT_GE(text.yMin(), box.yMin() - 0.5f);
    EXPECT_LE(text.yMax(), box.yMax() + 0.5f);
  }
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f) << "the bar rests full";
  Keep("card_levelup");
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, CardPanelLanguages, ::testing::Values("en_us", "zh_cn", "zh_tw"));

// Each card of a chest, for every count its grid holds, is first drawn at
// the chest it comes out of (the flight once started under the chest and
// showed the card at the chest's lower left), then lands on its own place
// of the grid: inside the window, clear of every other card and of the
// window's button.
TEST_F(RewardWindowsScene, EachCardIsFirstDrawnAtTheChestAndLandsOnItsOwnPlaceForEveryCount) {
  Engine::SceneObject* window = Window("Dialogs/ChestGet");
  ASSERT_NE(window, nullptr);
  auto* chestWindow = window->GetComponent<ChestGetWindowComponent>();
  ASSERT_NE(chestWindow, nullptr);
  auto* canvas = window->Parent()->Parent();
  // Three rows of five: more than any bundle of the pack gives.
  constexpr int kMostCards = 15;
  for (int count = 1; count <= kMostCards; ++count) {
    SCOPED_TRACE(std::to_string(count) + " cards");
    auto reward = std::make_shared<Model::RewardInfo>();
    for (int k = 0; k < count; ++k) {
      auto item = std::make_shared<Model::PlayerInventoryItem>();
      item->Item = std::string("Item.") + std::to_string(k);
      item->Count = 1 + k;
      reward->InventoryItems.push_back(item);
    }
    OpenByTap(*canvas, [reward, count] {
      auto vo = std::make_shared<ClientModel::ChestGetVo>();
      vo->Reward = reward;
      // Each chest of the five qualities in turn.
      vo->Quality = static_cast<Model::ChestQuality>(count % 5);
      Vessa::Rez::RezMapper::Global()->Handle(vo);
    });
    ASSERT_EQ(chestWindow->Cards().size(), static_cast<std::size_t>(count));
    Engine::Image* chest = chestWindow->Chest.Get();
    ASSERT_NE(chest, nullptr);
    std::vector<bool> drawn(static_cast<std::size_t>(count), false);
    auto cardOf = [&](int k) -> Engine::SceneObject* {
      ChestCardComponent* slot = chestWindow->Cards()[static_cast<std::size_t>(k)].Get();
      Engine::SceneObject* holder = slot ? slot->CardHolder.Get() : nullptr;
      return holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
    };
    // Every frame until the reveal is done, pressing Next once each card
    // has landed; each card's first drawn frame is read where it is.
    Engine::Button* next = chestWindow->nextBtn.Get();
    ASSERT_NE(next, nullptr);
    Engine::Rect chestAtRest;
    for (int frame = 0; frame < 60 * 4 * (count + 2) && chestWindow->Count() <= count; ++frame) {
      Frames(1);
      if (frame == 50) chestAtRest = Engine::Testing::SeenBounds(*world, chest->GetSceneObject());
      for (int k = 0; k < count; ++k) {
        Engine::SceneObject* card = cardOf(k);
        ASSERT_NE(card, nullptr);
        if (drawn[static_cast<std::size_t>(k)] || !card->ActiveInHierarchy()) continue;
        const Engine::Rect at = Engine::Testing::SeenBounds(*world, *card);
        if (at.width < 1 || at.height < 1) continue;
        drawn[static_cast<std::size_t>(k)] = true;
        ASSERT_GT(chestAtRest.width, 0) << "the chest is drawn before its first card";
        const Engine::Vector2 c = at.Center();
        EXPECT_TRUE(c.x >= chestAtRest.xMin() && c.x <= chestAtRest.xMax() && c.y >= chestAtRest.yMin() &&
                    c.y <= chestAtRest.yMax())
            << "card " << k << " first drawn at " << c.x << ", " << c.y << ", the chest spans " << chestAtRest.xMin()
            << ".." << chestAtRest.xMax() << ", " << chestAtRest.yMin() << ".." << chestAtRest.yMax();
      }
      if (frame >= 80 && frame % 20 == 0 && next->Interactable()) chestWindow->PressNext();
    }
    ASSERT_EQ(chestWindow->Count(), count + 1) << "every card was sent home";
    Frames(30);
    for (int k = 0; k < count; ++k) EXPECT_TRUE(drawn[static_cast<std::size_t>(k)]) << "card " << k << " was drawn";
    const Engine::Rect body = Engine::Testing::SeenBounds(*world, *window->Find("Panel"));
    const Engine::Rect button = Engine::Testing::SeenBounds(*world, next->GetSceneObject());
    std::vector<Engine::Rect> places;
    for (int k = 0; k < count; ++k) {
      SCOPED_TRACE("card " + std::to_string(k));
      Engine::SceneObject* card = cardOf(k);
      const Engine::Rect at = Engine::Testing::SeenBounds(*world, *card);
      // Its own place of the grid, taken from the window's slot places.
      const Engine::Vector3 place = chestWindow->CardContainer.Get()->GetTransform().TransformPoint(
          chestWindow->Positions()[static_cast<std::size_t>(k)]);
      const Engine::Vector2 expected = Engine::Canvas::WorldToScreenPoint(nullptr, place);
      EXPECT_NEAR(at.Center().x, expected.x, 1.5f);
      EXPECT_NEAR(at.Center().y, expected.y, 1.5f);
      EXPECT_TRUE(at.xMin() >= body.xMin() && at.xMax() <= body.xMax() && at.yMin() >= body.yMin() &&
                  at.yMax() <= body.yMax())
          << "inside the window";
      EXPECT_FALSE(at.yMin() < button.yMax() && button.yMin() < at.yMax() && at.xMin() < button.xMax() &&
                   button.xMin() < at.xMax())
          << "clear of the button";
      for (const Engine::Rect& other : places)
        EXPECT_FALSE(at.yMin() < other.yMax() && other.yMin() < at.yMax() && at.xMin() < other.xMax() &&
                     other.xMin() < at.xMax())
            << "clear of the cards before it";
      places.push_back(at);
    }
    // The buttons stand under the last row and the panel ends under them,
    // for every count: a row or two once left most of the window an empty
    // band above the buttons.
    float lowest = places.empty() ? body.yMax() : places.front().yMin();
    for (const Engine::Rect& at : places) lowest = std::min(lowest, at.yMin());
    for (int k = 0; k < count; ++k)
      if (Engine::Text* num = chestWindow->Cards()[static_cast<std::size_t>(k)].Get()->CardNumText.Get())
        for (const auto& t : backend->Drawing().DrawnTexts())
          if (t.Object == num->GetSceneObject().InstanceId() && t.Ink.h > 0)
            lowest = std::min(lowest, static_cast<float>(world->ScreenHeight()) - t.Ink.y - t.Ink.h);
    EXPECT_LE(lowest - button.yMax(), button.height) << "the gap between the last row and the buttons";
    EXPECT_LE(button.yMin() - body.yMin(), button.height) << "the panel's foot under the buttons";
    // The window pops up in the middle, fitted or not: it once kept the
    // scene's foot and sat low.
    const float above = static_cast<float>(world->ScreenHeight()) - body.yMax();
    EXPECT_NEAR(above, body.yMin(), 3.0f) << "the panel from y " << body.yMin() << " to " << body.yMax();
    if (count == 7) Keep("chest");
    chestWindow->PressNext();
    Frames(30);
    EXPECT_FALSE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp()) << "the last press closes";
  }
}

// A revealed card rests over the chest with its count hanging under it:
// from the frame it lands until it is sent home, and for every width of
// count, the count's ink stands clear of the chest (it was drawn over the
// open lid). While the card flies out of the chest it passes over it, as
// it should.
TEST_F(RewardWindowsScene, AShowcasedCardsCountStandsClearOfTheChestFromItsLanding) {
  Engine::SceneObject* window = Window("Dialogs/ChestGet");
  ASSERT_NE(window, nullptr);
  auto* chestWindow = window->GetComponent<ChestGetWindowComponent>();
  ASSERT_NE(chestWindow, nullptr);
  auto* canvas = window->Parent()->Parent();
  // One digit to seven, as a bundle's amounts run.
  const std::int32_t counts[] = {5, 15, 150, 1500, 15000, 150000, 1500000};
  auto reward = std::make_shared<Model::RewardInfo>();
  for (std::size_t k = 0; k < std::size(counts); ++k) {
    auto item = std::make_shared<Model::PlayerInventoryItem>();
    item->Item = std::string("Item.") + std::to_string(k);
    item->Count = counts[k];
    reward->InventoryItems.push_back(item);
  }
  OpenByTap(*canvas, [reward] {
    auto vo = std::make_shared<ClientModel::ChestGetVo>();
    vo->Reward = reward;
    vo->Quality = Model::ChestQuality::Quality3;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  });
  const int n = static_cast<int>(std::size(counts));
  ASSERT_EQ(chestWindow->Cards().size(), std::size(counts));
  // Wide counts or narrow, the window stands in the middle.
  Frames(30);
  const Engine::Rect body = Engine::Testing::SeenBounds(*world, *window->Find("Panel"));
  EXPECT_NEAR(static_cast<float>(world->ScreenHeight()) - body.yMax(), body.yMin(), 3.0f)
      << "the panel from y " << body.yMin() << " to " << body.yMax();
  Engine::Image* chest = chestWindow->Chest.Get();
  ASSERT_NE(chest, nullptr);
  Engine::Button* next = chestWindow->nextBtn.Get();
  ASSERT_NE(next, nullptr);
  const float screenHeight = static_cast<float>(world->ScreenHeight());
  std::vector<int> restingFrames(std::size(counts), 0);
  for (int frame = 0; frame < 60 * 4 * (n + 2) && chestWindow->Count() <= n; ++frame) {
    Frames(1);
    // The card on show is the last revealed, at rest while it stands at
    // its showcase (the flight out ends there, the flight home starts
    // there).
    const int k = chestWindow->Count() - 1;
    if (k < 0 || k >= n) continue;
    ChestCardComponent* slot = chestWindow->Cards()[static_cast<std::size_t>(k)].Get();
    ASSERT_NE(slot, nullptr);
    const Engine::Vector3 p = slot->GetSceneObject().GetTransform().LocalPosition();
    if (std::abs(p.x + 100) > 0.01f || std::abs(p.y - 500) > 0.01f) continue;
    SCOPED_TRACE("card " + std::to_string(k) + " (+" + std::to_string(counts[k]) + "), frame " +
                 std::to_string(frame));
    Engine::Text* num = slot->CardNumText.Get();
    ASSERT_NE(num, nullptr);
    ASSERT_EQ(num->GetText(), "+" + std::to_string(counts[k]));
    bool inked = false;
    for (const auto& t : backend->Drawing().DrawnTexts()) {
      if (t.Object != num->GetSceneObject().InstanceId() || t.Ink.w <= 0) continue;
      inked = true;
      const Engine::Rect ink{t.Ink.x, screenHeight - t.Ink.y - t.Ink.h, t.Ink.w, t.Ink.h};
      const Engine::Rect lid = Engine::Testing::SeenBounds(*world, chest->GetSceneObject());
      EXPECT_FALSE(ink.yMin() < lid.yMax() && lid.yMin() < ink.yMax() && ink.xMin() < lid.xMax() &&
                   lid.xMin() < ink.xMax())
          << "the count's ink spans " << ink.yMin() << ".." << ink.yMax() << " up the screen, the chest "
          << lid.yMin() << ".." << lid.yMax();
    }
    EXPECT_TRUE(inked) << "the count is drawn";
    ++restingFrames[static_cast<std::size_t>(k)];
    if (k == 1 && restingFrames[1] == 15) Keep("showcase");
    // Pressed a while after landing: the frames at rest are walked first.
    if (restingFrames[static_cast<std::size_t>(k)] == 30 && next->Interactable()) chestWindow->PressNext();
  }
  for (int k = 0; k < n; ++k) EXPECT_GE(restingFrames[static_cast<std::size_t>(k)], 30) << "card " << k << " rested";
  EXPECT_EQ(chestWindow->Count(), n + 1) << "every card was sent home";
}

// Takes the level-up a closing chest hands on, in place of its window.
class WaitingLevelUp final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::CharacterLevelUpVo> {
public:
  explicit WaitingLevelUp(std::vector<std::string>& log) : log_(log) {}
  const Vessa::Type& GetType() const override {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.RewardScenesWaitingLevelUp"});
    return type;
  }
  void Handle(const std::shared_ptr<ClientModel::CharacterLevelUpVo>& vo) override {
    log_.push_back("level-up");
    Taken = vo;
  }
  std::shared_ptr<ClientModel::CharacterLevelUpVo> Taken;

private:
  std::vector<std::string>& log_;
};

// A reward that brought nothing popped up a closed chest with nothing in
// it, and only its Next button ran what the caller had waiting. Each entry
// of the shipped window with nothing to reveal shows no window, and what
// follows a close comes on the next frame (after the caller's own code):
// the close's event, then the waiting level-up or the caller's callback;
// an offer of more is not made. Behind an open reveal it keeps its turn;
// a reward still opens the window.
TEST_F(RewardWindowsScene, ARewardThatBringsNothingOpensNoChestAndItsCallerGoesOn) {
  Engine::SceneObject* window = Window("Dialogs/ChestGet");
  ASSERT_NE(window, nullptr);
  auto* chestWindow = window->GetComponent<ChestGetWindowComponent>();
  auto* popUp = window->GetComponent<PopUpWindowComponent>();
  ASSERT_TRUE(chestWindow && popUp && chestWindow->Chest.Get());
  const Engine::SceneObject* chest = &chestWindow->Chest.Get()->GetSceneObject();
  std::vector<std::string> log;
  const std::string closed(Functions::GuiTypes::OnChestWindowClose);
  keep.push_back(Zozad::Get().DoControllerEvent.AddActionListener([&log, closed](const Vessa::NullableString& e) {
    if (e.value_or("") == closed) log.push_back("closed");
  }));
  auto levelUps = std::make_shared<WaitingLevelUp>(log);
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::CharacterLevelUpVo>(levelUps));
  const auto note = [&log](std::string what) { return Vessa::Callback<void()>([&log, what] { log.push_back(what); }); };
  const auto send = [&note](std::shared_ptr<Model::RewardInfo> reward, const char* callback, bool offer = false) {
    auto vo = std::make_shared<ClientModel::ChestGetVo>();
    vo->Reward = std::move(reward);
    vo->Quality = Model::ChestQuality::Quality2;
    vo->CallBack = note(callback);
    if (offer) vo->AdditionalCallBack = note("offer taken");
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  };
  const auto nothing = [] { return std::make_shared<Model::RewardInfo>(); };

  struct Case {
    const char* name;
    std::function<void()> hand;
    bool levelUpWaits;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"a chest record without a reward", [&] { send(nullptr, "callback"); }, false, {"closed", "callback"}},
      {"a chest record of an empty reward with an offer of more", [&] { send(nothing(), "callback", true); }, false,
       {"closed", "callback"}},
      {"a plain empty reward", [&] { Vessa::Rez::RezMapper::Global()->Handle<Model::RewardInfo>(nothing()); }, false,
       {"closed"}},
      {"an empty reward while a level-up waits", [&] { send(nothing(), "callback"); }, true, {"closed", "level-up"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    levelUps->Taken = nullptr;
    Zozad::Get().RequireCharacterLevelUpPop.SetValue(c.levelUpWaits);
    c.hand();
    EXPECT_TRUE(log.empty()) << "the caller's own code runs first";
    Frames(30);
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_NOT_SEEN(*world, chest);
    EXPECT_EQ(log, c.log);
    if (c.levelUpWaits) {
      ASSERT_TRUE(levelUps->Taken && levelUps->Taken->CallBack);
      levelUps->Taken->CallBack();
      EXPECT_EQ(log.back(), "callback") << "once the level-up calls back";
    }
  }
  Zozad::Get().RequireCharacterLevelUpPop.SetValue(false);

  SCOPED_TRACE("an empty reward behind an open reveal");
  log.clear();
  auto gold = std::make_shared<Model::RewardInfo>();
  gold->Gold = 5;
  send(gold, "first");
  Frames(30);
  EXPECT_TRUE(popUp->IsPoppedUp());
  EXPECT_SEEN(*world, chest);
  send(nothing(), "second");
  Frames(40);
  EXPECT_TRUE(log.empty()) << "the empty one waits for the reveal";
  chestWindow->PressNext();
  Frames(40);
  chestWindow->PressNext();
  Frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"closed", "first", "closed", "second"}));
  EXPECT_FALSE(popUp->IsPoppedUp());
  EXPECT_EQ(chestWindow->Waiting(), 0u);
}

}  // namespace
}  // namespace Vavovi
