// Every window the shipped scenes' dialog hosts make, opened on the
// "MainUI" scene in each shipped language as the player meets it, with what
// the game hands it where it takes something (the start scene's windows,
// from "GameBegin"'s host as its file names them, on the same windows'
// canvas: that scene starts the boot, which a test does not run). Its body
// is seen, and every text it shows is seen, reads in the language of the
// run (never a text key, never another language's text) and is drawn at 16
// pixels or more of the 720 x 1280 screen. The windows are taken from the
// hosts, so that a window added to a host later is opened here too, or
// named below with the reason it is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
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

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vavovi::PopUpWindowComponent;
using Vavovi::Functions::Valigns;

// The smallest text a player reads, in pixels of the 720 x 1280 screen.
constexpr float kSmallestReadText = 16.f;

// The hosted objects that are no window a player reads, and why.
const std::map<std::string, std::string> kHostedNotWindows = {
    {"Door", "the scene's opening door: no text, the tours see it open"},
    {"UiLog", "the developer's log line, empty unless a log is switched on"},
    {"DetailTip", "a tip of a widget, opened by its trigger: the tips' suite reads it over its widget"},
    {"SimpleLogin", "the login panel the start scene's flow shows: the login tours read it"},
    {"FaceBookLogin", "a login panel of a platform the loopback build has not"},
    {"MobLogin", "a login panel of a platform the loopback build has not"},
};

// The languages' own names, which the settings window offers in their own
// words whatever the language of the run.
const std::set<std::string> kLanguageNames = {"English", "简体中文", "繁體中文"};

// The keyed texts of a language file of the built-in pack.
std::map<std::string, std::string> LanguageTexts(const char* language) {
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

// Whether a text holds a CJK ideograph or CJK punctuation.
bool HoldsCjk(const std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xE3 && c <= 0xE9) return true;  // the lead bytes of U+3000..U+9FFF
    if (c == 0xEF && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBC) return true;  // fullwidth forms
  }
  return false;
}

// The body of a window: the first image it draws, behind the rest of it
// (its own backdrop left out).
const Engine::SceneObject* WindowBody(const Engine::SceneObject& root, const Engine::SceneObject* mask) {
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

class HostedWindowsScene : public PagesTesting::ShippedSceneFixture,
                           public ::testing::WithParamInterface<const char*> {
protected:
  void TearDown() override {
    ShippedSceneFixture::TearDown();
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr);
    Vessa::DataStorage::Clear(true);
    Model::Model::CreateCache();
  }
  void Load() {
    const char* language = GetParam();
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
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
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

  // What a player reads of an open window: its body and each text it shows.
  void ExpectRead(const Engine::SceneObject& window) {
    const auto* popUp = window.GetComponent<PopUpWindowComponent>();
    const auto* body = WindowBody(window, popUp ? popUp->MaskBG.Get() : nullptr);
    ASSERT_NE(body, nullptr) << "the window draws a body";
    // A body is a picture or a plate of colour: it lies on the screen and
    // the window is what is drawn at its middle.
    const Engine::Rect box = Engine::Testing::SeenBounds(*world_, *body);
    const Engine::Rect screen{0, 0, static_cast<float>(world_->ScreenWidth()),
                              static_cast<float>(world_->ScreenHeight())};
    const Engine::Rect on = Engine::Intersect(box, screen);
    EXPECT_GE(on.width * on.height, Engine::Testing::kSeenShare * box.width * box.height)
        << Engine::Testing::PathOf(*body) << " lies on the screen";
    const auto* top = Engine::Testing::TopmostDrawnAt(*world_, on.Center());
    bool within = false;
    for (const auto* o = top; o; o = o->Parent()) within = within || o == &window;
    EXPECT_TRUE(within) << Engine::Testing::PathOf(*body) << " is covered at its middle by "
                        << (top ? Engine::Testing::PathOf(*top) : std::string("nothing"));
    std::set<std::string> keys;
    for (const auto& [key, text] : texts_) keys.insert(key);
    std::set<std::string> mine, english;
    for (const auto& [key, text] : texts_) mine.insert(text);
    for (const auto& [key, text] : english_)
      if (Text(key) != text) english.insert(text);
    const bool chinese = std::string(GetParam()) != "en_us";
    std::vector<Engine::Text*> labels;
    window.GetComponentsInChildren<Engine::Text>(labels);
    const float scale = 1280.f / static_cast<float>(world_->ScreenHeight());
    int read = 0;
    for (const auto* label : labels) {
      const std::string shown = label->DisplayedText();
      if (!label->IsActiveAndEnabled() || shown.empty() || !(label->DrawnColor().a > 0)) continue;
      if (shown.find_first_not_of(" \t\n") == std::string::npos) continue;
      ++read;
      const auto& object = label->GetSceneObject();
      SCOPED_TRACE(Engine::Testing::PathOf(object) + " \"" + shown + "\"");
      EXPECT_SEEN(*world_, &object);
      EXPECT_EQ(shown.find("ClientText."), std::string::npos) << "a text key, not its text";
      EXPECT_EQ(keys.count(shown), 0u) << "a text key, not its text";
      // A language's own name reads in that language in every run.
      if (chinese) {
        EXPECT_FALSE(english.count(shown) && !mine.count(shown) && !kLanguageNames.count(shown))
            << "an English text in a Chinese run";
      } else {
        EXPECT_FALSE(HoldsCjk(shown) && !mine.count(shown) && !kLanguageNames.count(shown))
            << "a Chinese text in an English run";
      }
      const Engine::SdlRenderer::DrawnText* drawn = nullptr;
      for (const auto& d : backend_->Drawing().DrawnTexts())
        if (d.Object == object.InstanceId()) drawn = &d;
      ASSERT_NE(drawn, nullptr) << "the text is drawn";
      EXPECT_GE(static_cast<float>(drawn->PixelSize) * scale, kSmallestReadText)
          << "drawn at " << drawn->PixelSize << " px";
    }
    read_ += read;
    EXPECT_GT(read, 0) << "the window says something";
  }

  std::map<std::string, std::string> texts_, english_;
  int read_ = 0;
  // Never saved: the file is only named.
  Engine::Preferences prefs_{std::filesystem::path("/nonexistent/dudod-hosted-windows-test/prefs.json")};
};

// Each hosted window opened alone over the scene, read, and closed.
TEST_P(HostedWindowsScene, EveryHostedWindowShowsItsBodyAndItsTextsReadableInTheRunsLanguage) {
  ASSERT_NO_FATAL_FAILURE(Load());
  std::vector<Engine::SceneObject*> windows;
  const auto hosts = world_->FindAllOfType<Vavovi::DialogHost>(true);
  ASSERT_FALSE(hosts.empty());
  for (const auto* host : hosts) {
    EXPECT_EQ(host->Made().size(), host->Windows.size())
        << Engine::Testing::PathOf(host->GetSceneObject()) << " makes every window it names";
    for (const auto& made : host->Made())
      if (auto* window = made.Get()) windows.push_back(window);
  }
  const auto start = StartSceneWindows();
  EXPECT_FALSE(start.empty()) << "the start scene hosts windows of its own";
  windows.insert(windows.end(), start.begin(), start.end());
  int opened = 0;
  for (auto* window : windows) {
    SCOPED_TRACE(Engine::Testing::PathOf(*window));
    std::string name = window->Name();
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    if (kHostedNotWindows.count(name)) continue;
    ASSERT_TRUE(Open(*window)) << "a hosted window this suite cannot open: open it here, or name it with a reason";
    // Past every window's and banner's opening.
    Seconds(40, 0.05);
    ++opened;
    ExpectRead(*window);
    Keep("DUDOD_HOSTED_WINDOW_SCREENSHOT");
    Close(*window);
  }
  EXPECT_GE(opened, 40);
  EXPECT_GT(read_, 0) << "the windows show texts";
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, HostedWindowsScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
