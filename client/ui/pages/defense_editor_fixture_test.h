#pragma once
// The defence editor's suites start where the seasoned sample player
// stands: the built-in pack's records, texts and rules as the data module
// reads them, the sample world's save in the client's cache, the shipped
// pictures, and the "MainUI" scene behind its opened door on an offscreen
// window. The walk to the editor is the player's: the home page's defence
// button, the protection cat's window and its button, the battle scene
// behind the door.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/defense_setup_dialog.h"
#include "client/ui/dialogs/protection_windows.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/remote_date_time.h"
#include "game/board/board_services.h"
#include "game/board/game_plays.h"
#include "game/board/setups/replay_setups.h"
#include "game/pieces/board_matching.h"
#include "game/rules/rule_tables.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/config/pet_config_rules.h"
#include "model/config/player_config.h"
#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pets_formatter.h"
#include "model/player/game_data.h"
#include "model/player/player_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "servers/loopback/server_samples.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent::PagesTesting {

class DefenseEditorFixture : public ShippedSceneFixture {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    namespace Model = Vavovi::Model;
    Vavovi::Servers::RegisterServerFamilies();
    if (!Model::ModelFormatter::IsInitialized()) {
      Model::AddPetsModelTypes();
      Model::ConfigRecords::Register();
      Model::PlayerRecords::Register();
    }
    Model::ModelFormatter::Initialize();
    Vessa::DataStorage::Clear(true);
    const std::filesystem::path builtin = std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin";
    for (const char* file : {"data.json", TextsFile()}) {
      const std::string json = ReadFile(builtin / file);
      ASSERT_FALSE(json.empty()) << file;
      Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    }
    ResetDefaults();
    Model::Model::CreateCache();
    savedReaders_ = Model::PetConfigReaders::Installed();
    Model::InstallPetConfigReaders();
    const std::string rules = ReadFile(builtin / "DudodDirro.xml");
    ASSERT_FALSE(rules.empty());
    Vavovi::Infos::LoadRuleTables(rules);
    Vavovi::Game::PieceMatchCollection::RegisterWithBoard();

    const auto samples = Vavovi::Servers::LoadSamples(Vavovi::Servers::DefaultSamplesFolder());
    ASSERT_NE(samples.SeasonedPlayer, nullptr);
    save_ = std::make_shared<Model::GameData>(*samples.SeasonedPlayer);

    auto& z = Vavovi::Zozad::Get();
    z.DisableHotpotLostNotice.SetValue(true);
    keep_.push_back(z.CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([this] { ++doors_; })));
    ProvideShippedPictures(keep_);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "mainui", "cards", "battle"}, true));
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    // The board's set-ups read the player's decks from the same cache, as
    // the application module gives it them.
    Vavovi::Game::BoardServices::SetDataCache(cache);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }
  void TearDown() override {
    for (auto& k : keep_) k->Dispose();
    keep_.clear();
    Vavovi::Zozad::Get().DisableHotpotLostNotice.SetValue(false);
    EndScene();
    Vavovi::Game::BoardServices::SetDataCache(nullptr);
    Vavovi::Game::GamePlays::ResetForTests();
    // The process's tables and caches as the next suite of the program
    // expects them: no rules, no records.
    Vavovi::Infos::LevelInfoManager::Global().Clear();
    Vavovi::Infos::PieceInfoManager::Global().Clear();
    Vavovi::Infos::PieceGroupManager::Global().Clear();
    Vavovi::Infos::LevelSeriesInfoManager::Global().Clear();
    Vavovi::Infos::TextInfoManager::Global().Clear();
    Vavovi::Infos::TextInfoManager::NpcName().Clear();
    Vessa::DataStorage::Clear(true);
    ResetDefaults();
    Vavovi::Model::Model::CreateCache();
    Vavovi::Model::PetConfigReaders::Install(savedReaders_);
  }

  // The built-in pack's texts file the player reads.
  virtual const char* TextsFile() const { return "en_us.json"; }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void ResetDefaults() {
    Vavovi::Model::DudodGameConfig::SetDefault(nullptr);
    Vavovi::Model::BattleConfig::SetDefault(nullptr);
    Vavovi::Model::PlayerConfig::SetDefault(nullptr);
  }

  // A press and release where the player sees `object`, as a finger taps;
  // a button of a plain colour is seen by its caption.
  void Tap(const Engine::SceneObject& object) {
    const Engine::SceneObject* seen = &object;
    if (!Engine::Testing::IsSeen(*world_, seen))
      if (const auto* caption = object.GetComponentInChildren<Engine::Text>()) seen = &caption->GetSceneObject();
    ASSERT_SEEN(*world_, seen);
    TapAt(Engine::Testing::SeenBounds(*world_, *seen).Center());
  }
  void Tap(const Engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NO_FATAL_FAILURE(Tap(widget->GetSceneObject()));
  }

  // From the main screen to the editor, popped up over the battle scene:
  // the home page's defence button opens the protection cat's window, whose
  // button makes the defence of the player's band and closes the door; the
  // battle scene is then loaded as the scene switch loads it, and its board
  // view enters the editor.
  void OpenTheEditor(Vavovi::DefenseSetupDialog*& editor) {
    editor = nullptr;
    auto* button = world_->Find("Canvas/MainUI/Pages/Strip/HomePage/DefenseSetupButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NO_FATAL_FAILURE(Tap(*button));
    Frames(40);
    auto* cat = world_->FindFirstOfType<Vavovi::ProtectCatWindowComponent>(true);
    ASSERT_NE(cat, nullptr);
    ASSERT_TRUE(cat->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
    const int doors = doors_;
    ASSERT_NO_FATAL_FAILURE(Tap(cat->SetDefendButton.Get()));
    ASSERT_EQ(doors_, doors + 1) << "the door closes towards the battle";
    ASSERT_TRUE(std::dynamic_pointer_cast<Vavovi::GameSetups::GameSetupDefenseSetup>(Vavovi::Game::GamePlays::Setup()));
    ASSERT_TRUE(world_->LoadScene("Vavovi"));
    Frames(240);
    editor = world_->FindFirstOfType<Vavovi::DefenseSetupDialog>(true);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
  }

  std::shared_ptr<Vavovi::Model::GameData> save_;
  Vavovi::Model::PetConfigReaders savedReaders_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
  int doors_ = 0;
};

}  // namespace VavoviScripts::GuiComponent::PagesTesting
