// The level-up window on the shipped scenes, in each shipped language, as
// the built-in pack and the seasoned sample player fill it: the rows' panel
// at every level of the pack's character table, in the battle (where a won
// level raises the character) and on the home page, and the card panel for
// every card the seasoned player holds. The window's back closes up around
// the panel it shows: no band of it taller than 60 units is left empty,
// above the first line, between the lines or under the button, and what
// the panel draws stands on the back. One back as tall as the rows' panel
// served both: it kept about 90 units empty above the rows' title and about
// 200 between the card panel's bar and its button.
// DUDOD_LEVELUP_BANDS_SCREENSHOT names a PNG that keeps a frame of each
// panel (of the last case run) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/card_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/player_config.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "servers/loopback/server_samples.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vavovi::CardLevelupComponent;
using Vavovi::CharacterLevelupComponent;
using Vavovi::LevelupComponent;

// The widest empty band allowed, in units of the 720 x 1280 reference.
constexpr float kMostBand = 60;

class LevelupBandsScene : public PagesTesting::ShippedSceneFixture {
protected:
  void TearDown() override {
    ShippedSceneFixture::TearDown();
    Vavovi::Game::GamePlays::ResetForTests();
    Model::PlayerConfig::SetDefault(nullptr);
    Vessa::DataStorage::Clear(true);
  }

  // The built-in pack's records and the language's texts in the store, as
  // the client's data module loads them; the seasoned sample player's save
  // in the cache; `scene` loaded, its level-up window found.
  void Load(const char* scene, const char* language) {
    Vessa::DataStorage::Clear(true);
    Model::PlayerConfig::SetDefault(nullptr);
    const std::filesystem::path pack = std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin";
    for (const std::string& file : {std::string("data.json"), std::string(language) + ".json"}) {
      std::ifstream in(pack / file, std::ios::binary);
      const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ASSERT_FALSE(json.empty()) << file;
      Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    }
    const auto samples = Vavovi::Servers::LoadSamples((std::filesystem::path(DUDOD_DATA_FOLDER) / "servers").string());
    save_ = samples.SeasonedPlayer;
    ASSERT_NE(save_, nullptr);
    const bool battle = std::string(scene) == "Vavovi";
    if (battle) ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards", "battle"}, true));
    else ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    // The battle scene names templates of packs this suite leaves out:
    // their warnings are not its concern.
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor(scene, battle));
    // The seasoned player's save tells of a stolen hotpot at sign-in: the
    // notice is dismissed as the player dismisses it.
    for (int i = 0; i < 4; ++i) {
      Frames(30);
      auto* ok = world_->FindFirstOfType<Vavovi::OkDialog>();
      if (!ok || !ok->OkButton.Get()) break;
      TapAt(Engine::Testing::SeenBounds(*world_, ok->OkButton.Get()->GetSceneObject()).Center());
    }
    Frames(30);
    levelup_ = world_->FindFirstOfType<LevelupComponent>(true);
    ASSERT_NE(levelup_, nullptr) << "the scene's host makes the window";
    ASSERT_NE(levelup_->Panel.Get(), nullptr) << "the window's back";
  }

  // The shown panel against the window's back: no band over kMostBand
  // units empty across it, every part the panel draws on it, and `seen`
  // seen.
  void ExpectClosedUp(const Engine::SceneObject& panel, const std::vector<const Engine::SceneObject*>& seen) {
    for (const auto* o : seen) {
      ASSERT_NE(o, nullptr);
      EXPECT_SEEN(*world_, o);
    }
    const Engine::SceneObject& window = levelup_->GetSceneObject();
    const Engine::SceneObject& back = *levelup_->Panel.Get();
    ASSERT_TRUE(back.ActiveInHierarchy()) << "the back is drawn";
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, back);
    ASSERT_NE(back.GetRectTransform(), nullptr);
    ASSERT_GT(ground.height, 0.0f);
    const float scale = ground.height / back.GetRectTransform()->GetRect().height;
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), window, back);
    EXPECT_LE(band.Height / scale, kMostBand)
        << "an empty band of " << band.Height / scale << " units, " << band.Top / scale << " under the back's top";
    for (const Engine::DrawItem& d : Engine::BuildDrawList(*world_)) {
      const Engine::SceneObject* owner = Engine::ItemOwner(d);
      if (!owner || !Engine::Draws(d) || !owner->IsChildOf(panel)) continue;
      const Engine::Rect r = Engine::ItemBounds(d);
      EXPECT_TRUE(r.xMin() >= ground.xMin() - 0.5f && r.xMax() <= ground.xMax() + 0.5f &&
                  r.yMin() >= ground.yMin() - 0.5f && r.yMax() <= ground.yMax() + 0.5f)
          << Engine::Testing::PathOf(*owner) << " from (" << r.xMin() << ", " << r.yMin() << ") to (" << r.xMax()
          << ", " << r.yMax() << ") off the back from (" << ground.xMin() << ", " << ground.yMin() << ") to ("
          << ground.xMax() << ", " << ground.yMax() << ")";
    }
  }

  // The rows' panel closed up, its title, button and every row's caption
  // and figures seen.
  void ExpectRowsClosedUp(const CharacterLevelupComponent& panel) {
    ASSERT_NE(panel.nextBtn.Get(), nullptr);
    ASSERT_NE(panel.Content.Get(), nullptr);
    std::vector<const Engine::SceneObject*> seen = {&panel.Content.Get()->GetSceneObject(),
                                                    panel.nextBtn.Get()->GetSceneObject().Find("Label")};
    for (const auto& row : panel.Group) {
      ASSERT_NE(row.Get(), nullptr);
      seen.push_back(row.Get()->Find("Caption"));
      for (const char* digits : {"Value", "Add"}) {
        const auto* group = row.Get()->Find(digits);
        ASSERT_NE(group, nullptr);
        const auto* d = group->GetComponent<Vessa::Extensions::Tessel::DigiImageGroup>();
        ASSERT_TRUE(d && !d->Images().empty()) << digits;
        seen.push_back(&d->Images().front().Get()->GetSceneObject());
      }
    }
    ExpectClosedUp(panel.GetSceneObject(), seen);
  }
  // The card panel closed up, its tile, name, bar's caption and button seen.
  void ExpectCardClosedUp(const CardLevelupComponent& panel) {
    ASSERT_TRUE(panel.CardName.Get() && panel.ConsumePecent.Get() && panel.nextBtn.Get() && panel.CardContainer.Get());
    ASSERT_GT(panel.CardContainer.Get()->ChildCount(), 0) << "the tile";
    ExpectClosedUp(panel.GetSceneObject(),
                   {&panel.CardName.Get()->GetSceneObject(), &panel.ConsumePecent.Get()->GetSceneObject(),
                    panel.nextBtn.Get()->GetSceneObject().Find("Label"),
                    panel.CardContainer.Get()->GetChild(0)->Find("Frame")});
  }
  void OpenRows() {
    Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::CharacterLevelUpVo>());
    Seconds(30);
  }
  void OpenCard(const Model::PlayerPetItem& pet) {
    auto vo = std::make_shared<Vavovi::ClientModel::PetLevelUpVo>();
    vo->Pet = pet.Pet;
    vo->Level = pet.Level + 1;
    Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::PetLevelUpVo>(vo);
    Frames(20);
  }

  // The window closed by its panel's button, as the player's tap does.
  template <class P>
  void CloseBy(P& panel) {
    panel.PressNext();
    Frames(30);
    auto* window = levelup_->GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsPoppedUp());
  }

  std::shared_ptr<Model::GameData> save_;
  LevelupComponent* levelup_ = nullptr;
};

class LevelupRowsBands : public LevelupBandsScene,
                         public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

// Each level's rises, every row among them (a row of "+0" included: the
// level may leave a figure as it was).
TEST_P(LevelupRowsBands, TheRowsPanelClosesUpAtEveryLevelOfThePacksTable) {
  const auto& [scene, language] = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(scene, language));
  const auto player = Model::PlayerConfig::Default();
  ASSERT_NE(player, nullptr) << "the pack's player configuration";
  const std::size_t levels = player->CharacterLevelConfigs.size();
  ASSERT_GT(levels, 1u);
  for (std::size_t level = 1; level <= levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    save_->CharacterLevel = static_cast<std::int32_t>(level);
    OpenRows();
    CharacterLevelupComponent* panel = levelup_->CharacterLvUp.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetSceneObject().ActiveInHierarchy()) << "the rows' panel opens";
    ASSERT_TRUE(panel->CanClose()) << "every row has come in";
    ASSERT_NO_FATAL_FAILURE(ExpectRowsClosedUp(*panel));
    if (level == 2) Keep("DUDOD_LEVELUP_BANDS_SCREENSHOT");
    ASSERT_NO_FATAL_FAILURE(CloseBy(*panel));
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedScenesAndLanguages, LevelupRowsBands,
                         ::testing::Combine(::testing::Values("Vavovi", "MainUI"),
                                            ::testing::Values("en_us", "zh_cn", "zh_tw")));

class LevelupCardBands : public LevelupBandsScene, public ::testing::WithParamInterface<const char*> {};

// Every card of the seasoned player, raised a level from its own, as the
// card window hands it over after a level-up.
TEST_P(LevelupCardBands, TheCardPanelClosesUpForEveryCardOfTheSeasonedPlayer) {
  ASSERT_NO_FATAL_FAILURE(Load("MainUI", GetParam()));
  ASSERT_FALSE(save_->Pets.empty()) << "the seasoned player's cards";
  for (const auto& pet : save_->Pets) {
    ASSERT_NE(pet, nullptr);
    SCOPED_TRACE(pet->Pet.value_or(std::string()));
    OpenCard(*pet);
    CardLevelupComponent* panel = levelup_->CardLevelup.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetSceneObject().ActiveInHierarchy()) << "the card panel opens";
    ASSERT_NO_FATAL_FAILURE(ExpectCardClosedUp(*panel));
    if (pet == save_->Pets.front()) Keep("DUDOD_LEVELUP_BANDS_SCREENSHOT");
    ASSERT_NO_FATAL_FAILURE(CloseBy(*panel));
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, LevelupCardBands, ::testing::Values("en_us", "zh_cn", "zh_tw"));

// One window serves both panels: its back follows the panel each opening
// shows, the rows' after a card's and a card's after the rows', as a
// card's level-up that raises the character chains them.
TEST_F(LevelupBandsScene, TheBackFollowsThePanelFromOneOpeningToTheNext) {
  ASSERT_NO_FATAL_FAILURE(Load("MainUI", "en_us"));
  ASSERT_FALSE(save_->Pets.empty());
  const Model::PlayerPetItem& pet = *save_->Pets.front();
  for (const char* order : {"rows", "card", "rows", "card"}) {
    SCOPED_TRACE(order);
    if (std::string(order) == "rows") {
      OpenRows();
      CharacterLevelupComponent* panel = levelup_->CharacterLvUp.Get();
      ASSERT_TRUE(panel && panel->CanClose());
      ASSERT_NO_FATAL_FAILURE(ExpectRowsClosedUp(*panel));
      ASSERT_NO_FATAL_FAILURE(CloseBy(*panel));
    } else {
      OpenCard(pet);
      CardLevelupComponent* panel = levelup_->CardLevelup.Get();
      ASSERT_NE(panel, nullptr);
      ASSERT_NO_FATAL_FAILURE(ExpectCardClosedUp(*panel));
      ASSERT_NO_FATAL_FAILURE(CloseBy(*panel));
    }
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
