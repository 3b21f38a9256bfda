// The defence editor's level builder as the seasoned sample player reaches
// it, in each of the pack's languages: the home page's defence button, the
// protection cat's window and its button, the battle scene behind the door.
// Each of the builder's three lists opens on a tap with every option seen,
// takes a tap on its last option and shows it; Create then builds the level
// the lists name with the tower count they name. The shipped scenes, packs,
// built-in records and rules, and the sample world's save.
// DUDOD_DEFENSE_BUILDER_SCREENSHOT names a PNG prefix that keeps each open
// list's frame for a look.
#include <gtest/gtest.h>

#include <cstdlib>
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
#include "platform/engine/layout.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "servers/loopback/server_samples.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

std::string BuilderFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parameter: the texts file of a language.
class DefenceEditorBuilder : public PagesTesting::ShippedSceneFixture,
                             public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    Vavovi::Servers::RegisterServerFamilies();
    if (!Model::ModelFormatter::IsInitialized()) {
      Model::AddPetsModelTypes();
      Model::ConfigRecords::Register();
      Model::PlayerRecords::Register();
    }
    Model::ModelFormatter::Initialize();
    Vessa::DataStorage::Clear(true);
    const std::filesystem::path builtin = std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin";
    for (const char* file : {"data.json", GetParam()}) {
      const std::string json = BuilderFile(builtin / file);
      ASSERT_FALSE(json.empty()) << file;
      Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    }
    ResetDefaults();
    Model::Model::CreateCache();
    savedReaders_ = Model::PetConfigReaders::Installed();
    Model::InstallPetConfigReaders();
    const std::string rules = BuilderFile(builtin / "DudodDirro.xml");
    ASSERT_FALSE(rules.empty());
    Vavovi::Infos::LoadRuleTables(rules);
    Vavovi::Game::PieceMatchCollection::RegisterWithBoard();

    const auto samples = Vavovi::Servers::LoadSamples(Vavovi::Servers::DefaultSamplesFolder());
    ASSERT_NE(samples.SeasonedPlayer, nullptr);
    save_ = std::make_shared<Model::GameData>(*samples.SeasonedPlayer);

    auto& z = Vavovi::Zozad::Get();
    z.DisableHotpotLostNotice.SetValue(true);
    keep_.push_back(z.CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([this] { ++doors_; })));
    PagesTesting::ProvideShippedPictures(keep_);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "mainui", "cards", "battle"}, true));
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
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
    Vavovi::Infos::LevelInfoManager::Global().Clear();
    Vavovi::Infos::PieceInfoManager::Global().Clear();
    Vavovi::Infos::PieceGroupManager::Global().Clear();
    Vavovi::Infos::LevelSeriesInfoManager::Global().Clear();
    Vavovi::Infos::TextInfoManager::Global().Clear();
    Vavovi::Infos::TextInfoManager::NpcName().Clear();
    Vessa::DataStorage::Clear(true);
    ResetDefaults();
    Model::Model::CreateCache();
    Model::PetConfigReaders::Install(savedReaders_);
  }
  static void ResetDefaults() {
    Model::DudodGameConfig::SetDefault(nullptr);
    Model::BattleConfig::SetDefault(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
  }

  // A tap where the player sees `object` (a plain button by its caption).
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

  // Opens the list with a tap on it, sees every option's row and its text
  // (a list that scrolls is scrolled to each), then taps the last option.
  void PickTheLastOption(Engine::Dropdown& list, const std::string& name) {
    ASSERT_FALSE(list.Options.empty()) << name << " offers nothing";
    ASSERT_NO_FATAL_FAILURE(Tap(&list));
    Frames(2);
    ASSERT_TRUE(list.IsExpanded()) << name;
    ASSERT_NE(list.ShownList(), nullptr) << name << " draws no list";
    const int n = static_cast<int>(list.Options.size());
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(name + " option " + std::to_string(i));
      auto* row = list.ShownOption(i);
      ASSERT_NE(row, nullptr);
      if (auto* scroll = row->GetComponentInParent<Engine::ScrollArea>(); scroll && n > 1) {
        scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(i) / static_cast<float>(n - 1));
        Frames(1);
      }
      // A row of plain colour is seen by its text.
      const auto* text = row->GetComponentInChildren<Engine::Text>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetText(), list.Options[static_cast<std::size_t>(i)].Text);
      EXPECT_SEEN(*world_, &text->GetSceneObject());
    }
    if (const char* prefix = std::getenv("DUDOD_DEFENSE_BUILDER_SCREENSHOT")) {
      std::string error;
      EXPECT_TRUE(backend_->SaveScreenshot(std::string(prefix) + "." + name + ".png", &error)) << error;
    }
    ASSERT_NO_FATAL_FAILURE(Tap(*list.ShownOption(n - 1)));
    Frames(5);
    EXPECT_FALSE(list.IsExpanded()) << name;
    EXPECT_EQ(list.ShownList(), nullptr) << name;
    EXPECT_EQ(list.Value(), n - 1) << name;
    ASSERT_NE(list.CaptionText.Get(), nullptr);
    EXPECT_EQ(list.CaptionText->GetText(), list.Options.back().Text) << name;
    EXPECT_SEEN(*world_, &list.CaptionText->GetSceneObject()) << name;
  }

  std::shared_ptr<Model::GameData> save_;
  Model::PetConfigReaders savedReaders_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
  int doors_ = 0;
};

TEST_P(DefenceEditorBuilder, EachListOpensShowsEveryOptionAndCreateBuildsOnTheLastOnes) {
  auto* button = world_->Find("Canvas/MainUI/Pages/Strip/HomePage/DefenseSetupButton");
  ASSERT_NE(button, nullptr);
  ASSERT_NO_FATAL_FAILURE(Tap(*button));
  Frames(40);
  auto* cat = world_->FindFirstOfType<Vavovi::ProtectCatWindowComponent>(true);
  ASSERT_NE(cat, nullptr);
  ASSERT_NO_FATAL_FAILURE(Tap(cat->SetDefendButton.Get()));
  ASSERT_EQ(doors_, 1);
  ASSERT_TRUE(world_->LoadScene("Vavovi"));
  Frames(240);
  auto* editor = world_->FindFirstOfType<Vavovi::DefenseSetupDialog>(true);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
  auto* ranks = editor->RankLevelDropDown.Get();
  auto* levels = editor->LevelDropDown.Get();
  auto* towers = editor->TowerCountDropDown.Get();
  ASSERT_TRUE(ranks && levels && towers);

  // The band first: choosing it fills the level list with its levels.
  ASSERT_NO_FATAL_FAILURE(PickTheLastOption(*ranks, "RankLevelDropDown"));
  ASSERT_NO_FATAL_FAILURE(PickTheLastOption(*levels, "LevelDropDown"));
  ASSERT_NO_FATAL_FAILURE(PickTheLastOption(*towers, "TowerCountDropDown"));
  const auto key = editor->SelectLevelKey();
  ASSERT_TRUE(key && !key->empty()) << "the last level of the last band is chosen";
  EXPECT_EQ(editor->SelectedTowerCount(), Vavovi::DefenseSetupDialog::TowerOptionCount * 10);

  ASSERT_NO_FATAL_FAILURE(Tap(editor->CreateLevelButton.Get()));
  Frames(240);
  const auto setup =
      std::dynamic_pointer_cast<Vavovi::GameSetups::GameSetupDefenseSetup>(Vavovi::Game::GamePlays::Setup());
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->PlayingLevelKey(), key);
  EXPECT_EQ(setup->DefenseTowerCount(), Vavovi::DefenseSetupDialog::TowerOptionCount * 10);
  auto* rebuilt = world_->FindFirstOfType<Vavovi::DefenseSetupDialog>(true);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp()) << "the editor opens again";
}

INSTANTIATE_TEST_SUITE_P(Languages, DefenceEditorBuilder,
                         ::testing::Values("en_us.json", "zh_cn.json", "zh_tw.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace VavoviScripts::GuiComponent
