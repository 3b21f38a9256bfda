// The settings window as a player opens it on the shipped scenes, in each
// shipped language: its last button reads what it does there. On the home
// page it logs out; in a battle it gives the level up (once it read "Log
// out" there too); in a watched replay it only leaves for the home page.
// The button is tapped where the player sees it, and what it did is read
// from what it reaches. The panel closes up around the groups each scene
// shows: no band of it wider than a row is left empty (the battle hides the
// languages and the account, and their place stayed an empty strip).
// DUDOD_SETTINGS_SCREENSHOT names a PNG that keeps the window's frame (of
// the last case run) for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/dialogs/settings_dialog.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/screens/battle_windows.h"
#include "game/view/screens/screen_components.h"
#include "model/battle/replay_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vavovi::SettingComponent;

// A game that replays a record: all the settings window reads of it.
class WatchedReplaySetup final : public Vavovi::GameSetups::DudodGameSetup {
public:
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::None; }
  std::shared_ptr<Vavovi::Infos::LevelInfo> PlayingLevel() const override { return nullptr; }
  std::int32_t StepCount() const override { return 0; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  std::string GetDisplayName(Model::PlayerSides) const override { return std::string(); }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 0; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override { return {}; }
  Vavovi::GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  Vavovi::GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return record_; }

private:
  std::shared_ptr<Model::ReplayInfo> record_ = std::make_shared<Model::ReplayInfo>();
};

// Where the window is opened, and what its last button must then read and do.
enum class Place { Home, Battle, Replay };

struct PlaceCase {
  Place Where;
  const char* Caption;  // the text key the button reads
  const char* Effect;   // what a tap on it fires, if anything
};

const PlaceCase kPlaces[] = {
    {Place::Home, "ClientText.ButtonText_LogOut", "quit"},
    {Place::Battle, "ClientText.ButtonText_GiveUp", nullptr},
    {Place::Replay, "ClientText.ButtonText_Exit", "home page"},
};

class SettingsWindowScenes : public PagesTesting::ShippedSceneFixture,
                             public ::testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
  void TearDown() override {
    for (auto& k : kept_) k->Dispose();
    kept_.clear();
    ShippedSceneFixture::TearDown();
    Vavovi::Game::GamePlays::ResetForTests();
    Vessa::DataStorage::Clear(true);
  }

  void Load(const PlaceCase& place, const char* language) {
    Vessa::DataStorage::Clear(true);
    texts_ = Vavovi::ShippedTextsTesting::ShippedTexts(language);
    ASSERT_GT(texts_.size(), 100u) << "the language file";
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts_, rows_);
    if (place.Where == Place::Replay) Vavovi::Game::GamePlays::SetupLevel(std::make_shared<WatchedReplaySetup>());
    const bool battle = place.Where != Place::Home;
    if (battle) ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "battle"}, true));
    else ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui"}));
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    auto save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 5;
    cache->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    // The battle scene's pet card item and tutorial finger name templates of
    // packs this suite leaves out: their warnings are not its concern.
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor(battle ? "Vavovi" : "MainUI", battle));
    auto& z = Vavovi::Zozad::Get();
    kept_.push_back(z.HandleApplicationQuit.AddActionListener(Vessa::Callback<void()>([this] { reached_.push_back("quit"); })));
    kept_.push_back(z.CloseDoorToMainScene.AddActionListener(
        [this](const Vavovi::Functions::PageId& page) {
          reached_.push_back(page == Vavovi::Functions::PageId::Home ? "home page" : "another page");
        }));
  }

  std::string Shipped(const std::string& key) const {
    for (const auto& [k, text] : texts_)
      if (k == key) return text;
    return std::string();
  }

  // A press and release where the player sees `object`.
  void Tap(const Engine::SceneObject& object) {
    const Engine::Vector2 at = Engine::Testing::SeenBounds(*world_, object).Center();
    world_->GetInput().MovePointer(at);
    world_->GetInput().PressPointer(at);
    Frames(1);
    world_->GetInput().ReleasePointer();
    Frames(1);
  }

  // The settings button the scene shows: the home page's header or the
  // battle's head-up display.
  Engine::SceneObject* SettingsButton(Place where) {
    if (where == Place::Home) return world_->Find("Canvas/MainUI/Header/SettingBtn");
    auto* hud = world_->FindFirstOfType<Vavovi::Game::IndicatorComponent>(true);
    return hud ? hud->SettingButton.Get() : nullptr;
  }

  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  std::vector<Vavovi::ShippedTextsTesting::KeyedText> texts_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> kept_;
  std::vector<std::string> reached_;
};

TEST_P(SettingsWindowScenes, TheLastButtonReadsWhatItDoesThere) {
  const auto& [language, index] = GetParam();
  const PlaceCase& place = kPlaces[index];
  ASSERT_NO_FATAL_FAILURE(Load(place, language));
  const std::string caption = Shipped(place.Caption);
  ASSERT_FALSE(caption.empty()) << place.Caption << " is a text of " << language;

  Engine::SceneObject* opener = SettingsButton(place.Where);
  ASSERT_NE(opener, nullptr);
  EXPECT_SEEN(*world_, opener);
  Tap(*opener);
  Frames(30);
  auto* settings = world_->FindFirstOfType<SettingComponent>(true);
  ASSERT_NE(settings, nullptr) << "the scene's host makes the window";
  ASSERT_NE(settings->LogoutButton.Get(), nullptr);
  Engine::SceneObject& button = settings->LogoutButton.Get()->GetSceneObject();
  auto* label = button.Find("Label");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->GetComponent<Engine::Text>(), nullptr);
  EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), caption);
  EXPECT_SEEN(*world_, label);
  Keep("DUDOD_SETTINGS_SCREENSHOT");

  Tap(button);
  Frames(30);
  EXPECT_EQ(reached_, place.Effect ? std::vector<std::string>{place.Effect} : std::vector<std::string>{});
  auto* results = world_->FindFirstOfType<Vavovi::Game::BattleResultWindowsComponent>(true);
  if (place.Where == Place::Home) {
    EXPECT_EQ(results, nullptr);
    return;
  }
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(results->Handlers() && results->Handlers()->Lose);
  EXPECT_EQ(results->Handlers()->Lose->GiveUp, place.Where == Place::Battle)
      << "the battle's give-up reaches its lose window, a replay's leaving does not";
  EXPECT_NOT_SEEN(*world_, label) << "the window closed";
}

// Opened in each scene with each of the account buttons the home page may
// offer, the panel shows its rows one under the other: every row it shows
// is seen, every group it hides is gone from it, and no band between them
// (nor above the first or under the last) is wider than a switch row.
TEST_P(SettingsWindowScenes, ThePanelClosesUpAroundWhatItShows) {
  const auto& [language, index] = GetParam();
  const PlaceCase& place = kPlaces[index];
  ASSERT_NO_FATAL_FAILURE(Load(place, language));
  auto& z = Vavovi::Zozad::Get();
  const bool home = place.Where == Place::Home;
  // The account buttons show on the home page only, each as its switch says.
  const std::pair<bool, bool> accounts[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& [switchAccount, bindGuest] : accounts) {
    SCOPED_TRACE(std::string("switch account ") + (switchAccount ? "on" : "off") + ", bind guest " +
                 (bindGuest ? "on" : "off"));
    z.SwitchAccountEnabled.SetValue(switchAccount);
    z.BindGuestEnabled.SetValue(bindGuest);
    Engine::SceneObject* opener = SettingsButton(place.Where);
    ASSERT_NE(opener, nullptr);
    Tap(*opener);
    Frames(30);
    auto* settings = world_->FindFirstOfType<SettingComponent>(true);
    ASSERT_NE(settings, nullptr);
    Engine::SceneObject& window = settings->GetSceneObject();
    Engine::SceneObject* panel = window.Find("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetRectTransform(), nullptr);
    struct Row {
      const char* Name;
      Engine::Button* Button;
      bool Shown;
    };
    const Row rows[] = {
        {"close", settings->CloseButton.Get(), true},
        {"sound", settings->SoundSwitchButton.Get(), true},
        {"music", settings->BgmSwitchButton.Get(), true},
        {"manual casting", settings->MscSwitchButton.Get(), true},
        {"simplified Chinese", settings->LangBtn_zh_cn.Get(), home},
        {"traditional Chinese", settings->LangBtn_zh_tw.Get(), home},
        {"English", settings->LangBtn_en_us.Get(), home},
        {"switch account", settings->SwitchAccountButton.Get(), home && switchAccount},
        {"bind guest", settings->BindGuestButton.Get(), home && bindGuest},
        {"log out", settings->LogoutButton.Get(), true},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.Name);
      ASSERT_NE(row.Button, nullptr);
      // A button is seen by its caption: its ground is a plain colour.
      if (row.Shown) EXPECT_SEEN(*world_, row.Button->GetSceneObject().Find("Label"));
      else EXPECT_FALSE(row.Button->GetSceneObject().ActiveInHierarchy());
    }
    // A switch row of the reference canvas, in this screen's pixels.
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
    const float scale = ground.height / panel->GetRectTransform()->GetRect().height;
    const float row = 80 * scale;
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), window, *panel);
    EXPECT_LE(band.Height, row) << "an empty band of " << band.Height / scale << " units, "
                                << band.Top / scale << " units under the panel's top";
    if (home && switchAccount && bindGuest) Keep("DUDOD_SETTINGS_SCREENSHOT");
    Tap(settings->CloseButton.Get()->GetSceneObject());
    Frames(30);
    EXPECT_FALSE(window.ActiveInHierarchy()) << "the window closed";
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, SettingsWindowScenes,
                         ::testing::Combine(::testing::Values("en_us", "zh_cn", "zh_tw"), ::testing::Values(0, 1, 2)));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
