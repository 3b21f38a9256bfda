#pragma once
// The windows the shipped scenes' dialog hosts make, opened on the "MainUI"
// scene as the player meets them, with what the game hands each where it
// takes something (the start scene's windows, from "GameBegin"'s host as
// its file names them, on the same windows' canvas: that scene starts the
// boot, which a test does not run). The windows are taken from the hosts,
// so that a window added to a host later is opened by every suite that
// walks them, or named below with the reason it is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/challenge_windows.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/daily_task_window.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/guild_dialogs.h"
#include "client/ui/dialogs/key_event_panel.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "client/ui/dialogs/player_info.h"
#include "client/ui/dialogs/protection_windows.h"
#include "client/ui/dialogs/quest_notices.h"
#include "client/ui/dialogs/status_overlays.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "model/guild/guild_records.h"
#include "framework/data/data_storage.h"
#include "framework/engine/localization_manager.h"
#include "framework/foundation/remote_date_time.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/model.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent::HostedTesting {

namespace Model = Vavovi::Model;
using Vavovi::PopUpWindowComponent;
using Vavovi::Functions::Valigns;

// The hosted objects that are no window a player reads, and why.
inline const std::map<std::string, std::string> kHostedNotWindows = {
    {"Door", "the scene's opening door: no text, the tours see it open"},
    {"UiLog", "the developer's log line, empty unless a log is switched on"},
    {"DetailTip", "a tip of a widget, opened by its trigger: the tips' suite reads it over its widget"},
    {"SimpleLogin", "the login panel the start scene's flow shows: the login tours read it"},
    {"FaceBookLogin", "a login panel of a platform the loopback build has not"},
    {"MobLogin", "a login panel of a platform the loopback build has not"},
};

// The keyed texts of a language file of the built-in pack.
inline std::map<std::string, std::string> LanguageTexts(const char* language) {
  std::map<std::string, std::string> texts;
  std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / (std::string(language) + ".json"),
                   std::ios::binary);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto document = Engine::ParseSceneJson(json);
  if (!document) return texts;
  for (const auto& collection : (*document)["DataCollection"].Items())
    for (const auto& row : collection["Data"].Items())
      for (const auto& component : row["Component"].Items())
        if (component.Has("Text")) texts[row["Key"].AsString()] = component["Text"].AsString();
  return texts;
}

// The body of a window: the first image it draws, behind the rest of it
// (its own backdrop left out).
inline const Engine::SceneObject* WindowBody(const Engine::SceneObject& root, const Engine::SceneObject* mask) {
  std::vector<const Engine::SceneObject*> todo{&root};
  while (!todo.empty()) {
    const auto* o = todo.back();
    todo.pop_back();
    // The dimmer and a reward window's full-screen backdrop are not its body.
    if (o == mask || !o->ActiveInHierarchy() || (o != &root && o->Name() == "Backdrop")) continue;
    if (const auto* image = o->GetComponent<Engine::Image>(); image && image->Enabled() && image->DrawnColor().a > 0)
      return o;
    for (int i = o->ChildCount() - 1; i >= 0; --i)
      if (const auto* child = o->GetChild(i)) todo.push_back(child);
  }
  return nullptr;
}

// A window shape the screens are fitted to, in one shipped language.
struct WindowLook {
  int Width, Height;
  const char* Language;
};

inline void PrintTo(const WindowLook& look, std::ostream* os) {
  *os << look.Width << "x" << look.Height << " " << look.Language;
}

// dudod's window and the screens' tests' own, a little wider and a little
// taller than 9:16, 2:3, a tablet, the long phones up to 21:9, a square
// window and a landscape one, each in every shipped language.
inline std::vector<WindowLook> ShapesAndLanguages() {
  std::vector<WindowLook> looks;
  struct Shape {
    int Width, Height;
  };
  for (const Shape shape : {Shape{720, 1280}, Shape{360, 640}, Shape{180, 320}, Shape{720, 1260}, Shape{720, 1300},
                            Shape{1200, 1800}, Shape{720, 1134}, Shape{768, 1024}, Shape{1080, 2340},
                            Shape{1080, 2400}, Shape{1080, 2520}, Shape{1024, 1024}, Shape{1280, 720}})
    for (const char* language : {"en_us", "zh_cn", "zh_tw"}) looks.push_back({shape.Width, shape.Height, language});
  return looks;
}

inline std::string LookName(const ::testing::TestParamInfo<WindowLook>& info) {
  return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height) + "_" + info.param.Language;
}

class HostedWindowsFixture : public PagesTesting::ShippedSceneFixture {
protected:
  void TearDown() override {
    ShippedSceneFixture::TearDown();
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr);
    Vessa::DataStorage::Clear(true);
    Model::Model::CreateCache();
  }
  // The "MainUI" scene in `language` on a window of width x height.
  void Load(const char* language, int width = 720, int height = 1280) {
    language_ = language;
    texts_ = LanguageTexts(language);
    english_ = LanguageTexts("en_us");
    ASSERT_GT(texts_.size(), 100u) << language;
    Vavovi::Zozad::Get().DisableHotpotLostNotice.SetValue(true);
    // The player's language, as the start scene's windows read it before
    // the texts are loaded.
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(&prefs_);
    prefs_.SetString("Language", language);
    // The built-in pack's records and the language's texts, as the data
    // module loads them.
    Vessa::DataStorage::Clear(true);
    for (const std::string& file : {std::string("data.json"), std::string(language) + ".json"}) {
      std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / file, std::ios::binary);
      const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ASSERT_FALSE(json.empty()) << file;
      Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    }
    Model::Model::CreateCache();
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    auto save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 5;
    cache->SetData(save);
    if (width == 720 && height == 1280) {
      ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    } else {
      Engine::SdlSettings settings;
      settings.Offscreen = true;
      settings.Audio = false;
      settings.Width = width;
      settings.Height = height;
      std::string error;
      backend_ = Engine::SdlBackend::Create(settings, &error);
      ASSERT_TRUE(backend_) << error;
      backend_->Attach(*world_);
    }
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }
  // Every window of the scene's hosts, then the start scene's own, with
  // the hosted objects that are no window left out.
  std::vector<Engine::SceneObject*> HostedWindows() {
    std::vector<Engine::SceneObject*> windows;
    const auto hosts = world_->FindAllOfType<Vavovi::DialogHost>(true);
    EXPECT_FALSE(hosts.empty());
    for (const auto* host : hosts) {
      EXPECT_EQ(host->Made().size(), host->Windows.size())
          << Engine::Testing::PathOf(host->GetSceneObject()) << " makes every window it names";
      for (const auto& made : host->Made())
        if (auto* window = made.Get()) windows.push_back(window);
    }
    const auto start = StartSceneWindows();
    EXPECT_FALSE(start.empty()) << "the start scene hosts windows of its own";
    windows.insert(windows.end(), start.begin(), start.end());
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](const Engine::SceneObject* window) {
                                   std::string name = window->Name();
                                   if (const auto clone = name.find("(Clone)"); clone != std::string::npos)
                                     name.erase(clone);
                                   return kHostedNotWindows.count(name) > 0;
                                 }),
                  windows.end());
    return windows;
  }
  // The start scene's hosted windows that "MainUI" does not host, made on
  // its windows' canvas as the start scene's host makes them.
  std::vector<Engine::SceneObject*> StartSceneWindows() {
    std::vector<Engine::SceneObject*> made;
    std::ifstream in(std::filesystem::path(DUDOD_SCENE_FOLDER) / "GameBegin.json", std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto scene = Engine::ParseSceneJson(json);
    EXPECT_TRUE(scene) << "GameBegin.json reads";
    if (!scene) return made;
    std::set<std::string> hosted;
    for (const auto* host : world_->FindAllOfType<Vavovi::DialogHost>(true))
      hosted.insert(host->Windows.begin(), host->Windows.end());
    auto* canvas = world_->Find("DialogCanvas/Dialogs");
    EXPECT_NE(canvas, nullptr);
    if (!canvas) return made;
    std::vector<Engine::SceneValue> todo;
    for (const auto& root : (*scene)["objects"].Items()) todo.push_back(root);
    int hosts = 0;
    while (!todo.empty()) {
      const auto o = todo.back();
      todo.pop_back();
      for (const auto& c : o["components"].Items()) {
        if (c["type"].AsString() != "DialogHost") continue;
        ++hosts;
        for (const auto& name : c["Windows"].Items()) {
          if (hosted.count(name.AsString())) continue;
          auto* window = Engine::InstantiateTemplate(*world_, name.AsString(), canvas);
          EXPECT_NE(window, nullptr) << name.AsString();
          if (window) made.push_back(window);
        }
      }
      for (const auto& child : o["children"].Items()) todo.push_back(child);
    }
    EXPECT_GT(hosts, 0) << "the start scene hosts its windows";
    Frames(2);
    return made;
  }
  std::string Text(const std::string& key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
  }

  // Opens a window with what the game gives it; false when the object is
  // no window this suite knows how to open.
  bool Open(Engine::SceneObject& window) {
    if (auto* ok = window.GetComponent<Vavovi::OkDialog>()) {
      auto vo = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
      vo->Message = Text("ClientText.System_ResourceUpdated");
      ok->Handle(vo);
    } else if (auto* question = window.GetComponent<Vavovi::YesNoDialog>()) {
      auto vo = std::make_shared<Vavovi::ClientModel::YesNoDialogVo>();
      vo->Message = Text("ClientText.System_ResourceUpdated");
      question->Handle(vo);
    } else if (auto* ad = window.GetComponent<Vavovi::WatchAdDialog>()) {
      auto vo = std::make_shared<Vavovi::ClientModel::WatchAdsDialogVo>();
      vo->Message = Text("ClientText.System_ResourceUpdated");
      vo->NormalText = Text("ClientText.ButtonText_Yes");
      vo->AdsText = Text("ClientText.ButtonText_YesAd");
      ad->Handle(vo);
    } else if (auto* common = window.GetComponent<Vavovi::CommonDialogComponent>()) {
      auto vo = std::make_shared<Vavovi::ClientModel::CommonDialogVo>();
      vo->ContentText = Text("ClientText.System_ResourceUpdated");
      vo->ButtonText = Text("ClientText.ButtonText_Yes");
      common->Handle(vo);
    } else if (auto* lock = window.GetComponent<Vavovi::LoadingLockComponent>()) {
      lock->Show();
    } else if (auto* weak = window.GetComponent<Vavovi::SignalWeakComponent>()) {
      weak->Show();
    } else if (window.GetComponent<Vavovi::QuestNoticeTips>()) {
      // A quest of the built-in pack done, as the quest module announces it.
      Vavovi::Zozad::Get().QuestCompleted.Invoke(Vessa::NullableString(std::string("Quest.FirstHarvest")));
    } else if (auto* event = window.GetComponent<Vavovi::KeyEventPanel>()) {
      auto notify = std::make_shared<Vavovi::Protocol::OpenGameSystemNotify>();
      notify->GameSystem = Model::GameSystemEnum::ChallengeCat;
      EXPECT_TRUE(Vavovi::KeyEventPanel::CanGameSystemShow(notify->GameSystem));
      event->OnGameSystemOpened(notify);
    } else if (auto* perfect = window.GetComponent<Vavovi::PerfectProtectDialog>()) {
      perfect->Handle(std::make_shared<Vavovi::ClientModel::PerfectProtectVo>());
    } else if (auto* challenge = window.GetComponent<Vavovi::ChallengeTipsWindowComponent>()) {
      challenge->Handle(Vavovi::ClientModel::ChallengeTipsVo::Empty());
    } else if (auto* protect = window.GetComponent<Vavovi::ProtectCatWindowComponent>()) {
      protect->Handle(Vavovi::ClientModel::ProtectCatVo::Empty());
    } else if (auto* levelUp = window.GetComponent<Vavovi::LevelupComponent>()) {
      // The player's new level, as the level-up notice hands it.
      levelUp->Handle(std::make_shared<Vavovi::ClientModel::CharacterLevelUpVo>());
    } else if (window.GetComponent<Vavovi::PlayerInfoWindow>()) {
      Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::MyPlayerInfoVo::Empty());
    } else if (window.GetComponent<Vavovi::DailyTaskWindow>()) {
      Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::AchievementVo::Empty());
    } else if (window.GetComponent<Vavovi::ChestGetWindowComponent>()) {
      auto reward = std::make_shared<Model::RewardInfo>();
      reward->Gold = 40;
      reward->Diamond = 2;
      auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
      vo->Reward = reward;
      vo->Quality = Model::ChestQuality::Quality1;
      Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestGetVo>(vo);
    } else if (window.GetComponent<Vavovi::GuildDetailDialog>()) {
      auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
      vo->Guild = std::make_shared<Vavovi::GuildModel::GuildData>();
      vo->Guild->Id = Vessa::NullableString("G-2041");
      vo->Guild->Name = Vessa::NullableString("Loopback Cooks");
      Vessa::Rez::RezMapper::Global()->Handle(vo);
    } else if (auto* popUp = window.GetComponent<PopUpWindowComponent>()) {
      popUp->PopUp(true, Valigns::Middle);
    } else {
      return false;
    }
    return true;
  }
  void Close(Engine::SceneObject& window) {
    if (auto* lock = window.GetComponent<Vavovi::LoadingLockComponent>()) lock->Hide();
    if (auto* weak = window.GetComponent<Vavovi::SignalWeakComponent>()) weak->Hide();
    if (auto* popUp = window.GetComponent<PopUpWindowComponent>(); popUp && popUp->IsPoppedUp()) popUp->Close();
    if (auto* manager = world_->FindFirstOfType<Vavovi::WindowManagerComponent>()) manager->ClearPopUpWindows();
    Frames(30);
  }

  std::map<std::string, std::string> texts_, english_;
  const char* language_ = "en_us";
  // Never saved: the file is only named.
  Engine::Preferences prefs_{std::filesystem::path("/nonexistent/dudod-hosted-windows-test/prefs.json")};
};

}  // namespace VavoviScripts::GuiComponent::HostedTesting
