// The three social login forms: shown by the social-login signal (the
// messenger form only in its mode), hidden at start and by each press
// before its action, the simple form's following of the password dialog,
// and the messenger form's guest button by platform.
#include "client/ui/dialogs/login_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/internal_localization.h"
#include "client/ui/dialogs/status_dialogs_test_support_test.h"
#include "client/viewobjects/login_vos.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"

namespace Vavovi {
namespace {

using Engine::RuntimePlatform;
using StatusDialogsTesting::StatusDialogsWorld;
using Vessa::NullableString;

// Stands in for the account actions: SetUp listens to each login action and Fire logs it in
// fired_, so a test reads off which logins a press caused and in what order. The listener handles
// go into kept_, inherited from the base fixture.
class LoginFormsTest : public StatusDialogsWorld {
protected:
  // The login mode and the dialog value are global, so they are set before a test builds its form.
  // MobShare is the mode in which the messenger form shows and acts; a test of another mode
  // switches it itself.
  void SetUp() override {
    StatusDialogsWorld::SetUp();
    OpSettings::SetLoginMode(LoginMode::MobShare);
    auto& z = Zozad::Get();
    z.LoginDialog.SetValue(nullptr);
    // The callback keeps the bare pointer to the name, which stays valid because the callers pass
    // string literals.
    const auto record = [this](auto& action, const char* name) {
      kept_.push_back(action.AddActionListener(Vessa::Callback<void()>([this, name] { Fire(name); })));
    };
    record(z.StartBoot, "boot");
    record(z.AccountFaceBookLogin, "facebook");
    record(z.AccountAndroidMachineCodeLogin, "guest");
    // This action carries two nullable strings, so it needs its own listener. A null is spelled
    // out: channel "wechat" without an upgrade name is logged as "mob wechat null", which an empty
    // name would not match.
    kept_.push_back(z.AccountMobLogin.AddActionListener(Vessa::Callback<void(const NullableString&, const NullableString&)>(
        [this](const NullableString& channel, const NullableString& upgrade) {
          Fire("mob " + channel.value_or("null") + " " + upgrade.value_or("null"));
        })));
    kept_.push_back(z.AddUiLog.AddActionListener(Vessa::Callback<void(const Vessa::LogMessageType&, const NullableString&)>(
        [this](const Vessa::LogMessageType& type, const NullableString& text) {
          // Counts Info lines whose text is present but empty; a null text does not count. The
          // tests expect one such line for each signal that shows a form.
          if (type == Vessa::LogMessageType::Info && text && text->empty()) ++emptyInfoLines_;
        })));
  }
  // Mode and dialog value outlive the test's world, so both are put back here or the next test
  // would inherit them.
  void TearDown() override {
    StatusDialogsWorld::TearDown();
    OpSettings::SetLoginMode(OpSettings::DefaultLoginMode);
    Zozad::Get().LoginDialog.SetValue(nullptr);
  }
  // Each action with whether its form was already hidden when it fired.
  void Fire(const std::string& name) {
    // Reads the form's state at the moment the action fires. A form that fired first and hid
    // afterwards would log "boot (form shown)" instead of "boot" and fail the comparison.
    fired_.push_back(name + (form_ && form_->ActiveSelf() ? " (form shown)" : ""));
  }
  // A button with its caption label, as the interface pack builds one.
  Engine::Button* Button(const std::string& name) {
    // The button becomes a child of form_, so form_ must be set before this is called. Call order
    // fixes the indexes in buttons_ and captions_ that the tests rely on.
    auto* object = world_->CreateUIObject(name, form_);
    auto* b = object->AddComponent<Engine::Button>();
    captions_.push_back(world_->CreateUIObject("Label", object)->AddComponent<Engine::Text>());
    buttons_.push_back(b);
    return b;
  }
  // The tests assign the component's references before calling this, so that the start already
  // finds them.
  void Start() {
    form_->SetActive(true);  // whatever the scene's state, the start hides it
    Frames(2);
  }

  // The form under test: the parent for new buttons and the object whose state Fire checks. Fire
  // accepts null here.
  Engine::SceneObject* form_ = nullptr;
  std::vector<Engine::Button*> buttons_;
  std::vector<Engine::Text*> captions_;
  std::vector<std::string> fired_;
  int emptyInfoLines_ = 0;
};

TEST_F(LoginFormsTest, SimpleFormShowsOnSignalHidesOnNullAndBoots) {
  form_ = world_->CreateUIObject("Simple");
  auto* simple = form_->AddComponent<SimpleLoginComponent>();
  simple->LoginButton = Button("Login")->GetRefAs<Engine::Button>();
  // A label of its own, apart from the one Button made, so the check below reads the text written
  // through LoginButtonText.
  auto* caption = world_->CreateUIObject("Caption", form_)->AddComponent<Engine::Text>();
  simple->LoginButtonText = caption->GetRefAs<Engine::Text>();
  Start();
  EXPECT_FALSE(form_->ActiveSelf());
  EXPECT_EQ(caption->GetText(), Client::InternalLocalization::ButtonText_Login());

  auto& z = Zozad::Get();
  z.ShowSocialLoginDialog.Invoke();
  EXPECT_TRUE(form_->ActiveSelf());
  EXPECT_EQ(emptyInfoLines_, 1);
  // Both directions are checked: a new non-null record must leave the shown form alone, and the
  // null after it must hide the form.
  z.LoginDialog.SetValue(std::make_shared<ClientModel::LoginDialogVo>());
  EXPECT_TRUE(form_->ActiveSelf()) << "only a null hides";
  z.LoginDialog.SetValue(nullptr);
  EXPECT_FALSE(form_->ActiveSelf());

  // The null above hid the form, so it is shown again; otherwise the press could not prove that it
  // hides anything.
  z.ShowSocialLoginDialog.Invoke();
  buttons_[0]->Press();
  EXPECT_EQ(fired_, std::vector<std::string>{"boot"});
  EXPECT_FALSE(form_->ActiveSelf());
}

TEST_F(LoginFormsTest, SocialNetworkFormButtonsHideThenFire) {
  form_ = world_->CreateUIObject("Facebook");
  auto* fb = form_->AddComponent<FaceBookLoginComponent>();
  fb->FacebookLoginButton = Button("Facebook")->GetRefAs<Engine::Button>();
  fb->GuestLoginButton = Button("Guest")->GetRefAs<Engine::Button>();
  Start();
  EXPECT_FALSE(form_->ActiveSelf());
  // Buttons are pressed in creation order, which gives "facebook" then "guest". The form is shown
  // anew for each press, hence two empty Info lines at the end.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    Zozad::Get().ShowSocialLoginDialog.Invoke();
    EXPECT_TRUE(form_->ActiveSelf());
    buttons_[i]->Press();
    EXPECT_FALSE(form_->ActiveSelf());
  }
  EXPECT_EQ(fired_, (std::vector<std::string>{"facebook", "guest"}));
  EXPECT_EQ(emptyInfoLines_, 2);
}

// The forms show before the configuration's texts: each button's caption is
// the built-in one of its action (in the default language, English).
TEST_F(LoginFormsTest, EverySocialFormButtonCarriesItsBuiltInCaption) {
  form_ = world_->CreateUIObject("Facebook");
  auto* fb = form_->AddComponent<FaceBookLoginComponent>();
  fb->FacebookLoginButton = Button("Facebook")->GetRefAs<Engine::Button>();
  fb->GuestLoginButton = Button("Guest")->GetRefAs<Engine::Button>();
  Start();
  auto* facebookForm = form_;
  // From here Button attaches to the second form while captions_ keeps growing: two labels from
  // the first form and four from this one make the six compared below.
  form_ = world_->CreateUIObject("Mob");
  // The upgrade panel and the player name stay unset, so this also starts the messenger form
  // without them.
  auto* mob = form_->AddComponent<MobLoginComponent>();
  mob->WeChatLoginButton = Button("WeChat")->GetRefAs<Engine::Button>();
  mob->GuestLoginButton = Button("Guest")->GetRefAs<Engine::Button>();
  mob->NormalLoginButton = Button("Normal")->GetRefAs<Engine::Button>();
  mob->UpgradeLoginButton = Button("UpgradeLogin")->GetRefAs<Engine::Button>();
  Start();
  ASSERT_NE(facebookForm, form_);
  std::vector<std::string> shown;
  for (const auto* caption : captions_) shown.push_back(caption->GetText());
  EXPECT_EQ(shown, (std::vector<std::string>{"Facebook", "Guest", "Messenger", "Guest", "New account", "Keep account"}));
}

class MobFormTest : public LoginFormsTest {
protected:
  // Builds a complete messenger form and starts it, so the caller gets it already hidden. The
  // indexes in buttons_ are 0 WeChat, 1 Guest, 2 Normal and 3 UpgradeLogin.
  MobLoginComponent* MakeMob() {
    form_ = world_->CreateUIObject("Mob");
    auto* mob = form_->AddComponent<MobLoginComponent>();
    mob->WeChatLoginButton = Button("WeChat")->GetRefAs<Engine::Button>();
    mob->GuestLoginButton = Button("Guest")->GetRefAs<Engine::Button>();
    upgrade_ = world_->CreateUIObject("Upgrade", form_);
    mob->UpgradePanelGroup = upgrade_->GetRef();
    // This button and the next are children of the form, not of the upgrade panel, so hiding the
    // panel does not deactivate them.
    mob->NormalLoginButton = Button("Normal")->GetRefAs<Engine::Button>();
    mob->UpgradeLoginButton = Button("UpgradeLogin")->GetRefAs<Engine::Button>();
    name_ = world_->CreateUIObject("Name", upgrade_)->AddComponent<Engine::Text>();
    mob->UpgradePlayerNameText = name_->GetRefAs<Engine::Text>();
    Start();
    return mob;
  }
  Engine::SceneObject* upgrade_ = nullptr;
  Engine::Text* name_ = nullptr;
};

TEST_F(MobFormTest, MessengerFormActsOnlyInItsMode) {
  MakeMob();
  EXPECT_FALSE(form_->ActiveSelf());
  EXPECT_FALSE(upgrade_->ActiveSelf());
  // Android lets the guest button act, so its silence below can come from the mode alone.
  world_->Application().Device.Platform = RuntimePlatform::Android;

  // The mode changes after the form has started, so the form has to consult it at the signal and
  // at the press, not just once at its start.
  OpSettings::SetLoginMode(LoginMode::Password);
  Zozad::Get().ShowSocialLoginDialog.Invoke();
  EXPECT_FALSE(form_->ActiveSelf());
  EXPECT_EQ(emptyInfoLines_, 0);
  // The signal left the form hidden, so it is shown by hand, and a name is filled in so that the
  // upgrade button is not silent merely for want of one. The ignored presses must also leave the
  // form visible.
  form_->SetActive(true);
  name_->SetText("Someone");
  for (auto* b : buttons_) b->Press();
  EXPECT_TRUE(fired_.empty());
  EXPECT_TRUE(form_->ActiveSelf());

  OpSettings::SetLoginMode(LoginMode::MobShare);
  // Puts the form in the wrong state on purpose, with the messenger button hidden and the upgrade
  // panel shown, to prove that the signal restores both.
  form_->SetActive(false);
  buttons_[0]->GetSceneObject().SetActive(false);
  upgrade_->SetActive(true);
  Zozad::Get().ShowSocialLoginDialog.Invoke();
  EXPECT_TRUE(form_->ActiveSelf());
  EXPECT_TRUE(buttons_[0]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(upgrade_->ActiveSelf());
  EXPECT_EQ(emptyInfoLines_, 1);
}

TEST_F(MobFormTest, EachButtonHidesTheFormAndFiresItsLogin) {
  MakeMob();
  world_->Application().Device.Platform = RuntimePlatform::Android;
  struct Case {
    const char* button;
    const char* upgradeName;
    const char* fired;  // null: nothing, and the form stays
  };
  // Normal fires the same login as WeChat, with no upgrade name. UpgradeLogin passes the displayed
  // name as the second argument, and with an empty name it neither fires nor hides the form.
  const Case cases[] = {
      {"WeChat", "", "mob wechat null"},
      {"Normal", "", "mob wechat null"},
      {"Guest", "", "guest"},
      {"UpgradeLogin", "Old Friend", "mob wechat Old Friend"},
      {"UpgradeLogin", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + "/" + c.upgradeName);
    fired_.clear();
    Zozad::Get().ShowSocialLoginDialog.Invoke();
    // Set after the signal, so that nothing done while showing the form can replace the name under
    // test.
    name_->SetText(c.upgradeName);
    for (auto* b : buttons_)
      if (b->GetSceneObject().Name() == c.button) b->Press();
    if (c.fired) {
      EXPECT_EQ(fired_, std::vector<std::string>{c.fired}) << "hidden before the action fires";
      EXPECT_FALSE(form_->ActiveSelf());
    } else {
      EXPECT_TRUE(fired_.empty());
      EXPECT_TRUE(form_->ActiveSelf());
    }
  }
}

// Regression: the guest button acted only on Android and the Windows
// editor, so on the desktop player, where the share SDK is absent and a
// messenger login fails back into this form, the player had no way in.
TEST_F(MobFormTest, GuestButtonByPlatform) {
  MakeMob();
  struct Case {
    RuntimePlatform platform;
    bool acts;
  };
  // Three platforms act and three do not. The editor value stands without regard to its host
  // system, and a Windows player is refused although the editor is accepted.
  const Case cases[] = {{RuntimePlatform::Android, true},       {RuntimePlatform::Editor, true},
                        {RuntimePlatform::LinuxPlayer, true},   {RuntimePlatform::IPhonePlayer, false},
                        {RuntimePlatform::WindowsPlayer, false}, {RuntimePlatform::Headless, false}};
  Engine::Button* guest = buttons_[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    fired_.clear();
    world_->Application().Device.Platform = c.platform;
    Zozad::Get().ShowSocialLoginDialog.Invoke();
    guest->Press();
    EXPECT_EQ(fired_.size(), c.acts ? 1u : 0u);
    // Hiding and firing go together: a refused press leaves the form open, so the player can still
    // choose another button.
    EXPECT_EQ(form_->ActiveSelf(), !c.acts);
  }
}

TEST_F(MobFormTest, ADestroyedFormIgnoresItsButtonsAndSignal) {
  MakeMob();
  world_->Application().Device.Platform = RuntimePlatform::Android;
  auto* wechat = buttons_[0];
  // Detached from the form, the button survives the form's destruction and can still be pressed,
  // which tests the listener the form left on it.
  wechat->GetSceneObject().SetParent(nullptr);
  world_->Destroy(form_);
  // Cleared because Fire would otherwise read the destroyed object if an action did fire.
  form_ = nullptr;
  Frame();
  Zozad::Get().ShowSocialLoginDialog.Invoke();
  wechat->Press();
  EXPECT_TRUE(fired_.empty());
  EXPECT_EQ(emptyInfoLines_, 0);
}

}  // namespace
}  // namespace Vavovi
