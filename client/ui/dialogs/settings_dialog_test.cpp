// The settings window in a headless scene with its window manager: the
// switches, the language buttons and the scene-dependent log-out and groups.
#include "client/ui/dialogs/settings_dialog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/status_dialogs_test_support_test.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/localization_manager.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "model/battle/replay_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"

namespace Vavovi {
namespace {

using StatusDialogsTesting::StatusDialogsWorld;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::LocalizationManager;

// Records the records the mapper hands to a handler of T.
template <class T>
class SettingsRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  // Each T gets its own descriptor, built at the first call and kept until the program ends, so
  // the returned reference stays valid. The name doesn't contain T: two instantiations would
  // report the same one.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.SettingsRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Keeps the pointer it was handed, in order of arrival, so a test can count the records and
  // check that one is the very object it expects.
  void Handle(const std::shared_ptr<T>& value) override { Got.push_back(value); }
  std::vector<std::shared_ptr<T>> Got;
};

// A game that replays a record: all the battle scene's log-out reads of it.
class SettingsReplaySetup final : public GameSetups::DudodGameSetup {
public:
  // Every answer down to GetPets is empty or zero. The log-out turns on Replay() alone, so nothing
  // here may suggest a level or pets.
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::None; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return nullptr; }
  std::int32_t StepCount() const override { return 0; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  std::string GetDisplayName(Model::PlayerSides) const override { return std::string(); }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 0; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override { return {}; }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return record_; }

private:
  // Made with the setup and never null, so each call of Replay() gives the same record.
  std::shared_ptr<Model::ReplayInfo> record_ = std::make_shared<Model::ReplayInfo>();
};

// Reads one of the window's three visibility values back from the global tree, the place its
// template binds to.
bool SettingsWindowValue(std::string_view path) {
  return Vessa::Rez::RezTree::Global()->GetData<bool>(Vessa::Rez::RezPath(std::string(path)));
}

// A test runs EnterScene, then Open, then Press, and reads the outcome from fired_ (actions, in
// order), loses_ (give-up records) and the buttons' pictures and captions. The tree, Zozad,
// GamePlays and LocalizationManager are shared by the whole process, so SetUp gives every value
// used here a known start and TearDown takes back what would reach the next test.
class SettingsTest : public StatusDialogsWorld {
protected:
  void SetUp() override {
    StatusDialogsWorld::SetUp();
    // A run that died before TearDown may have left a file under the same process id, and its
    // choices must not leak into this one.
    std::filesystem::remove(prefsFile_);
    prefs_ = std::make_unique<Engine::Preferences>(prefsFile_);
    // Only a raw pointer is lent here; prefs_ stays the owner and has to outlive its use by the
    // manager.
    LocalizationManager::SetPreferences(prefs_.get());
    LocalizationManager::Language("en_us");
    // The starting state the tests count on: sound and music on, manual casting off but free to
    // change, both account features off.
    auto& z = Zozad::Get();
    z.SoundEnabled.SetValue(true);
    z.BGMEnabled.SetValue(true);
    z.ManualSkillCasting.SetValue(false);
    z.ManualSkillSettingEnabled.SetValue(true);
    z.SwitchAccountEnabled.SetValue(false);
    z.BindGuestEnabled.SetValue(false);
    // All three begin as true, so a false seen later was written by the window, and a true in a
    // scene without its own rules means that the value was left alone.
    for (auto path : {SettingComponent::LanguageGroupVisiblePath, SettingComponent::AccountGroupVisiblePath,
                      SettingComponent::BindGuestVisiblePath})
      Vessa::Rez::RezTree::Global()->SetData(Vessa::Rez::RezPath(std::string(path)), true);
    // The words the switches look up. The comma that ends the first literal joins the two into one
    // list of records.
    LoadRecords(R"({"Key":"ClientText.ButtonText_On","LocalId":"1","Component":[{"@type":"Vavovi.Model.ClientTextInfo","Text":"On"}]},)"
                R"({"Key":"ClientText.ButtonText_Off","LocalId":"2","Component":[{"@type":"Vavovi.Model.ClientTextInfo","Text":"Off"}]})");
    // Listens to an action and notes its name in fired_ whenever it runs. The lambda holds the
    // bare pointer, so name has to be a string literal or live as long. The registration goes into
    // kept_.
    const auto count = [this](auto& action, const char* name) {
      kept_.push_back(action.AddActionListener(Vessa::Callback<void()>([this, name] { fired_.push_back(name); })));
    };
    count(z.ForceReboot, "reboot");
    count(z.SwitchAccount, "switch account");
    count(z.BindGuest, "bind guest");
    count(z.HandleApplicationQuit, "quit");
    // This action carries a page, and its number goes into the note: page 0 becomes "main scene
    // 0", so going to a wrong page fails the comparison.
    kept_.push_back(z.CloseDoorToMainScene.AddActionListener(Vessa::Callback<void(const Functions::PageId&)>(
        [this](const Functions::PageId& page) { fired_.push_back("main scene " + std::to_string(static_cast<int>(page))); })));
    // Giving up is a record sent through the mapper, not an action, so it needs a handler of its
    // own. The test and the mapper share the recorder.
    loses_ = std::make_shared<SettingsRecorder<ClientModel::LoseVo>>();
    kept_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::LoseVo>(loses_));
  }
  void TearDown() override {
    StatusDialogsWorld::TearDown();
    // A replay set up by one test would otherwise still be playing in the next, where the battle's
    // log-out would leave instead of giving up.
    Game::GamePlays::ResetForTests();
    // The manager lets go of the preferences before they are destroyed, or it would hold a
    // dangling pointer.
    LocalizationManager::SetPreferences(nullptr);
    prefs_.reset();
    std::filesystem::remove(prefsFile_);
  }

  // Loads an empty scene of that name, then builds the window in it.
  void EnterScene(const std::string& name) {
    // The ASSERT macros return from the function they stand in, which is why this helper must
    // return void.
    ASSERT_TRUE(world_->Scenes().AddDescription(R"({"format":1,"name":")" + name + R"(","objects":[]})"));
    ASSERT_TRUE(world_->LoadScene(name));
    std::vector<std::string> warnings;
    const auto mask = Engine::ParseSceneJson(R"({"name":"WindowMask","components":[{"type":"Image"},{"type":"Button"}]})");
    Engine::WorldResources(*world_).AddTemplate("WindowMask", world_->BuildTemplate(*mask, warnings)->GetRef());
    auto* canvas = world_->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world_->CreateUIObject("Setting", canvas);
    window_ = root->AddComponent<PopUpWindowComponent>();
    settings_ = root->AddComponent<SettingComponent>();
    // Makes a child button named n, files it in buttons_ and returns the reference the component's
    // field needs. "Sound" gets a Picture and a Label, "zh_cn" a Picture only, "Close" neither;
    // asking Picture() or Caption() for a part that wasn't built would dereference null.
    const auto button = [&](const std::string& n, bool withPicture, bool withLabel) {
      auto* b = world_->CreateUIObject(n, root)->AddComponent<Engine::Button>();
      if (withPicture) {
        auto* picture = world_->CreateUIObject("Picture", &b->GetSceneObject())->AddComponent<IndexedImage>();
        picture->GetSceneObject().AddComponent<Engine::Image>();
        // Two sprites, because the window picks between image 0 and image 1.
        for (const char* s : {"a", "b"}) {
          auto sprite = std::make_shared<Engine::Sprite>();
          sprite->Name = s;
          picture->sprites.push_back(sprite);
        }
        picture->currentSprite = 0;
      }
      if (withLabel) world_->CreateUIObject("Label", &b->GetSceneObject())->AddComponent<Engine::Text>();
      // The scene owns the button and the map only points at it. Entering a scene again replaces
      // the entry of the same name, so a pointer taken earlier must not be used afterwards.
      buttons_[n] = b;
      return b->GetRefAs<Engine::Button>();
    };
    // All ten fields are filled before the first frame runs, so whatever the components do in the
    // two frames below finds its buttons.
    settings_->CloseButton = button("Close", false, false);
    settings_->LogoutButton = button("Logout", false, false);
    settings_->SoundSwitchButton = button("Sound", true, true);
    settings_->BgmSwitchButton = button("Bgm", true, true);
    settings_->MscSwitchButton = button("Msc", true, true);
    settings_->LangBtn_zh_cn = button("zh_cn", true, false);
    settings_->LangBtn_zh_tw = button("zh_tw", true, false);
    settings_->LangBtn_en_us = button("en_us", true, false);
    settings_->SwitchAccountButton = button("SwitchAccount", false, false);
    settings_->BindGuestButton = button("BindGuest", false, false);
    Frames(2);
  }
  // The image now shown: for a switch 0 is on and 1 is off, for a language 1 marks the one in use.
  // at() throws on a mistyped name where [] would insert a null button.
  int Picture(const std::string& n) const {
    return buttons_.at(n)->GetSceneObject().GetComponentInChildren<IndexedImage>(true)->currentSprite;
  }
  std::string Caption(const std::string& n) const {
    return buttons_.at(n)->GetSceneObject().GetComponentInChildren<Engine::Text>(true)->GetText();
  }
  // Sends the record through the framework instead of calling settings_->Handle, so each test also
  // covers the way it reaches the window.
  void Open() { Vessa::Rez::RezBehaviour::Handle(ClientModel::SettingVo::Empty()); }
  void Press(const std::string& n) { buttons_.at(n)->Press(); }

  // The process id keeps test processes that run side by side from sharing one file.
  const std::filesystem::path prefsFile_ =
      std::filesystem::temp_directory_path() / ("settings_dialog_test_" + std::to_string(::getpid()) + ".json");
  std::unique_ptr<Engine::Preferences> prefs_;
  PopUpWindowComponent* window_ = nullptr;
  SettingComponent* settings_ = nullptr;
  std::map<std::string, Engine::Button*> buttons_;
  std::vector<std::string> fired_;
  std::shared_ptr<SettingsRecorder<ClientModel::LoseVo>> loses_;
};

TEST_F(SettingsTest, SwitchesShowAndFlipTheirProperty) {
  // Neither BattleScene nor MainScene, so no rule of a particular scene plays a part.
  EnterScene("Elsewhere");
  Open();
  EXPECT_EQ(Picture("Sound"), 0);
  EXPECT_EQ(Caption("Sound"), "On");
  EXPECT_EQ(Picture("Msc"), 1);
  EXPECT_EQ(Caption("Msc"), "Off");

  struct Case {
    const char* button;
    Vessa::Rez::RezProperty<bool> Zozad::*property;
  };
  const Case cases[] = {{"Sound", &Zozad::SoundEnabled}, {"Bgm", &Zozad::BGMEnabled}, {"Msc", &Zozad::ManualSkillCasting}};
  // Two presses per switch, measured from its own start. Sound goes from on to image 1 and "Off",
  // then back to image 0; Msc starts off, so it shows image 0 and "On" first and image 1 after.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A reference to the property, not a copy of its value, so Value() after a press reads the new
    // state.
    const auto& property = Zozad::Get().*c.property;
    const bool before = property.Value();
    Press(c.button);
    EXPECT_EQ(property.Value(), !before);
    EXPECT_EQ(Picture(c.button), before ? 1 : 0);
    EXPECT_EQ(Caption(c.button), before ? "Off" : "On");
    Press(c.button);
    EXPECT_EQ(property.Value(), before);
    EXPECT_EQ(Picture(c.button), before ? 0 : 1);
  }
}

TEST_F(SettingsTest, ManualCastingLockedShowsItsStateButCannotBePressed) {
  Zozad::Get().ManualSkillSettingEnabled.SetValue(false);
  Zozad::Get().ManualSkillCasting.SetValue(true);
  EnterScene("Elsewhere");
  Open();
  EXPECT_FALSE(buttons_["Msc"]->Interactable());
  EXPECT_EQ(Picture("Msc"), 0);
  // The button is checked after a second opening, since that is when the window takes up the
  // changed lock.
  Zozad::Get().ManualSkillSettingEnabled.SetValue(true);
  Open();
  EXPECT_TRUE(buttons_["Msc"]->Interactable());
}

TEST_F(SettingsTest, LanguageMarksAndSwitches) {
  struct Case {
    const char* stored;
    int zhCn, zhTw, enUs;
  };
  // At most one mark is set. "jp" has no button here, so all three stay at image 0.
  const Case marks[] = {{"zh_cn", 1, 0, 0}, {"zh_tw", 0, 1, 0}, {"en_us", 0, 0, 1}, {"jp", 0, 0, 0}};
  EnterScene("Elsewhere");
  Open();
  for (const Case& c : marks) {
    SCOPED_TRACE(c.stored);
    // Sets the language behind the window's back, which marks the buttons without a press and so
    // without a restart.
    LocalizationManager::Language(c.stored);
    settings_->UpdateDisplay();
    EXPECT_EQ(Picture("zh_cn"), c.zhCn);
    EXPECT_EQ(Picture("zh_tw"), c.zhTw);
    EXPECT_EQ(Picture("en_us"), c.enUs);
  }

  LocalizationManager::Language("en_us");
  settings_->UpdateDisplay();
  // From here on the log holds only what the presses cause.
  logs_.clear();
  Press("en_us");
  EXPECT_TRUE(fired_.empty()) << "the language in use: no restart";
  EXPECT_FALSE(Logged("Change langauge"));
  // Pressing the language in use must do nothing at all; the next press stores the new one, logs
  // it and asks for one restart, all without waiting for a frame.
  Press("zh_tw");
  EXPECT_EQ(LocalizationManager::Language(), "zh_tw");
  EXPECT_TRUE(Logged("Change langauge : zh_tw"));
  EXPECT_EQ(fired_, std::vector<std::string>{"reboot"});
  EXPECT_EQ(Picture("en_us"), 1) << "the marks are not redrawn before the restart";
}

TEST_F(SettingsTest, AccountButtonsFireTheirActions) {
  EnterScene("Elsewhere");
  Open();
  Press("SwitchAccount");
  Press("BindGuest");
  // Both fire although SetUp turned the two features off: those switches decide what is shown in
  // the main scene, not what a press does.
  EXPECT_EQ(fired_, (std::vector<std::string>{"switch account", "bind guest"}));
}

TEST_F(SettingsTest, BattleSceneHidesTheGroupsAndGivesUpOnTheNextPass) {
  EnterScene("Vavovi");
  // The action is chosen when the record arrives, so a press before the first opening finds none.
  Press("Logout");
  EXPECT_TRUE(fired_.empty() && loses_->Got.empty()) << "no log-out before a record";
  Open();
  EXPECT_TRUE(window_->IsPoppedUp());
  for (auto path : {SettingComponent::LanguageGroupVisiblePath, SettingComponent::AccountGroupVisiblePath,
                    SettingComponent::BindGuestVisiblePath})
    EXPECT_FALSE(SettingsWindowValue(path)) << path;
  for (const char* lang : {"zh_cn", "zh_tw", "en_us"}) EXPECT_FALSE(buttons_[lang]->Interactable()) << lang;

  Press("Logout");
  EXPECT_TRUE(loses_->Got.empty()) << "queued";
  EXPECT_TRUE(window_->IsPoppedUp());
  // The press only queues the give-up, and the record goes out during this frame.
  Frame();
  // Fatal on purpose, because the next line indexes the first element.
  ASSERT_EQ(loses_->Got.size(), 1u);
  EXPECT_EQ(loses_->Got[0], ClientModel::LoseVo::GiveUp());
  // Closing takes several frames; thirty are enough for it to finish.
  Frames(30);
  EXPECT_FALSE(window_->IsPoppedUp());
  EXPECT_TRUE(fired_.empty());
}

// Until the answer to the give-up closes the door the battle goes on under
// the window, which opens again: a second give-up (or leaving of a replay)
// only closes it, so one game ends once.
class SettingsBattleLeftOnce : public SettingsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsBattleLeftOnce, ASecondPressOnlyClosesTheWindow) {
  const bool replaying = GetParam();
  // The game must be in place before the window opens, as the opening settles what the log-out
  // will do.
  if (replaying) Game::GamePlays::SetupLevel(std::make_shared<SettingsReplaySetup>());
  EnterScene("Vavovi");
  // One component lives through all three rounds, and with it the memory that the battle was left.
  // Round 0 gives up or leaves; rounds 1 and 2 may only close.
  for (int press = 0; press < 3; ++press) {
    SCOPED_TRACE(press);
    Open();
    Frames(30);
    ASSERT_TRUE(window_->IsPoppedUp());
    Press("Logout");
    Frame();
    Frames(30);
    EXPECT_FALSE(window_->IsPoppedUp());
  }
  // After three presses a game has sent one give-up and no action, a replay no give-up and one
  // trip to the main scene.
  EXPECT_EQ(loses_->Got.size(), replaying ? 0u : 1u);
  EXPECT_EQ(fired_, replaying ? std::vector<std::string>{"main scene 0"} : std::vector<std::string>{});
}

// Bool() gives false and true: once for a game, once for a replay.
INSTANTIATE_TEST_SUITE_P(GameOrReplay, SettingsBattleLeftOnce, ::testing::Bool());

TEST_F(SettingsTest, BattleSceneLogOutDuringAReplayGoesHome) {
  Game::GamePlays::SetupLevel(std::make_shared<SettingsReplaySetup>());
  // Without this check a setup not taken for a replay would send the test down the give-up path.
  ASSERT_TRUE(Game::GamePlays::IsReplaying());
  EnterScene("Vavovi");
  Open();
  Press("Logout");
  EXPECT_TRUE(fired_.empty()) << "queued";
  Frame();
  EXPECT_EQ(fired_, std::vector<std::string>{"main scene 0"});
  EXPECT_TRUE(loses_->Got.empty());
}

TEST_F(SettingsTest, MainSceneShowsTheGroupsByTheirSwitchesAndQuits) {
  struct Case {
    bool switchAccount, bindGuest;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    // Names the failing case by its two digits, such as "10" for account switching on and guest
    // binding off.
    SCOPED_TRACE(std::to_string(c.switchAccount) + std::to_string(c.bindGuest));
    fired_.clear();
    Zozad::Get().SwitchAccountEnabled.SetValue(c.switchAccount);
    Zozad::Get().BindGuestEnabled.SetValue(c.bindGuest);
    // Each case loads the scene anew and gets a fresh window, so nothing carries over but the
    // shared state.
    EnterScene("MainUI");
    // Switched off beforehand, so finding them on proves that opening in the main scene enables
    // them.
    for (const char* lang : {"zh_cn", "zh_tw", "en_us"}) buttons_[lang]->SetInteractable(false);
    Open();
    EXPECT_TRUE(SettingsWindowValue(SettingComponent::LanguageGroupVisiblePath));
    EXPECT_EQ(SettingsWindowValue(SettingComponent::AccountGroupVisiblePath), c.switchAccount);
    EXPECT_EQ(SettingsWindowValue(SettingComponent::BindGuestVisiblePath), c.bindGuest);
    for (const char* lang : {"zh_cn", "zh_tw", "en_us"}) EXPECT_TRUE(buttons_[lang]->Interactable()) << lang;
    Press("Logout");
    // Checked with no frame in between: quitting happens in the press itself, unlike the battle's
    // queued log-out.
    EXPECT_EQ(fired_, std::vector<std::string>{"quit"});
  }
}

TEST_F(SettingsTest, AnotherSceneKeepsValuesButtonsAndLogOut) {
  EnterScene("Elsewhere");
  // One button is off and the others are on, so a window that set them all either way would be
  // caught.
  buttons_["zh_tw"]->SetInteractable(false);
  Open();
  EXPECT_TRUE(window_->IsPoppedUp());
  for (auto path : {SettingComponent::LanguageGroupVisiblePath, SettingComponent::AccountGroupVisiblePath,
                    SettingComponent::BindGuestVisiblePath})
    EXPECT_TRUE(SettingsWindowValue(path)) << path;
  EXPECT_FALSE(buttons_["zh_tw"]->Interactable());
  EXPECT_TRUE(buttons_["zh_cn"]->Interactable());
  EXPECT_FALSE(settings_->HasLogOutAction());
  Press("Logout");
  // Gives a wrongly queued action the chance to run before the lists are checked.
  Frame();
  EXPECT_TRUE(fired_.empty());
  EXPECT_TRUE(loses_->Got.empty());
}

TEST_F(SettingsTest, CloseButtonClosesAndADestroyedWindowIgnoresItsButtons) {
  EnterScene("Vavovi");
  Open();
  Press("Close");
  Frames(30);
  EXPECT_FALSE(window_->IsPoppedUp());
  // The buttons outlive the component: a press reaches nothing.
  auto* sound = buttons_["Sound"];
  // Taken out of the window first, so that the button stands on its own when the component goes.
  sound->GetSceneObject().SetParent(nullptr);
  // After this settings_ points at a destroyed component and must not be used; the frame that
  // follows lets the removal complete.
  world_->Destroy(settings_);
  Frame();
  const bool before = Zozad::Get().SoundEnabled.Value();
  sound->Press();
  EXPECT_EQ(Zozad::Get().SoundEnabled.Value(), before);
}

}  // namespace
}  // namespace Vavovi
