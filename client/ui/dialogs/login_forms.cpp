/*
 * Runs three login forms that share one life: each wires its listeners and captions when it
 * starts, hides itself, and appears on the social-login signal. Pressing a login button hides the
 * form and then raises the signal on Zozad that carries the login on; the forms do no login work
 * themselves. Listeners reach a form through a handle, so one that fires after the form is gone
 * does nothing. The third form also checks the login mode before it shows or acts.
 */
#include "client/ui/dialogs/login_forms.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/internal_localization.h"
#include "client/viewobjects/login_vos.h"
#include "framework/reactive/disposable_action.h"
#include "framework/reactive/rez_tree.h"
#include "platform/engine/application.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

// A click listener that ends with the form: the button may outlive it.
template <class C>
std::shared_ptr<Vessa::IDisposable> OnFormClick(C& form, const Engine::Ref<Engine::Button>& button,
                                                std::function<void(C&)> press) {
  // An unset button gives a null listener, which the callers add to their list unchecked; the form
  // then simply has no reaction for that button.
  auto* b = button.Get();
  if (!b) return nullptr;
  // The handle is resolved at each click. A captured reference to the form would dangle if the
  // button outlived it.
  const Engine::Ref<C> self = form.template GetRefAs<C>();
  const auto id = b->OnClick.Add([self, press = std::move(press)] {
    if (auto* me = self.Get()) press(*me);
  });
  // Removes just this one handler by its id. The button is looked up again because it may have
  // been destroyed before the form lets go of its listeners.
  return std::make_shared<Vessa::Rez::DisposableAction>([button, id] {
    if (auto* still = button.Get()) still->OnClick.Remove(id);
  });
}

void LoginAddEmptyInfoLine() { Zozad::Get().AddUiLog.Invoke(Vessa::LogMessageType::Info, std::string()); }

// Read anew on each call, so a change of mode counts from the next signal or press.
bool LoginInMobShare() { return OpSettings::GetLoginMode() == LoginMode::MobShare; }

// Shows the form on the social-login signal, with the empty log line.
template <class C>
std::shared_ptr<Vessa::IDisposable> ShowOnSocialLogin(C& form, std::function<void(C&)> show) {
  const Engine::Ref<C> self = form.template GetRefAs<C>();
  // The listener has to keep working while the form is inactive, since this signal is what brings
  // a hidden form back.
  return Zozad::Get().ShowSocialLoginDialog.AddActionListener(Vessa::Callback<void()>([self, show = std::move(show)] {
    if (auto* me = self.Get()) show(*me);
  }));
}

void LoginShowForm(Engine::Component& form) {
  form.GetSceneObject().SetActive(true);
  LoginAddEmptyInfoLine();
}

void LoginHideForm(Engine::Component& form) { form.GetSceneObject().SetActive(false); }

// The caption of a form's button (its label), in the built-in texts: the
// forms show before the configuration's texts are read.
void CaptionFormButton(const Engine::Ref<Engine::Button>& button, std::string text) {
  // A missing button or a button without a text is passed over, so a form can leave out parts of
  // its layout.
  auto* b = button.Get();
  if (!b) return;
  if (auto* label = b->GetSceneObject().GetComponentInChildren<Engine::Text>(true)) label->SetText(std::move(text));
}

}  // namespace

// ---- SimpleLoginComponent -------------------------------------------------------------

const Engine::FieldTable& SimpleLoginComponent::Fields() {
  using C = SimpleLoginComponent;
  using Engine::Field;
  // Built on the first call and kept for the life of the program, so the reference handed out
  // stays valid.
  static const Engine::FieldTable table({
      Field("LoginButton", &C::LoginButton),
      Field("LoginButtonText", &C::LoginButtonText),
  });
  return table;
}

void SimpleLoginComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  Listeners += ShowOnSocialLogin<SimpleLoginComponent>(*this, [](SimpleLoginComponent& me) { LoginShowForm(me); });
  auto& z = Zozad::Get();
  const Engine::Ref<SimpleLoginComponent> self = GetRefAs<SimpleLoginComponent>();
  // Works in one direction only: a cleared record hides the form, but a new record does not show
  // it. Showing is left to the social-login signal.
  Listeners += z.LoginDialog.Tree()->AddDataListener<std::shared_ptr<ClientModel::LoginDialogVo>>(
      z.LoginDialog.Path(), [self](const std::shared_ptr<ClientModel::LoginDialogVo>& vo) {
        if (auto* me = self.Get(); me && !vo) LoginHideForm(*me);
      });
  // The observation delivers the value present now once.
  if (!z.LoginDialog.Value()) LoginHideForm(*this);
  // The form is hidden before the signal is raised. If a listener shows the form again during the
  // call, that showing stands; in the other order the hide would undo it.
  Listeners += OnFormClick<SimpleLoginComponent>(*this, LoginButton, [](SimpleLoginComponent& me) {
    LoginHideForm(me);
    Zozad::Get().StartBoot.Invoke();
  });
  if (auto* caption = LoginButtonText.Get()) caption->SetText(Client::InternalLocalization::ButtonText_Login());
  // Comes last, so the form begins hidden whatever the lines above did.
  LoginHideForm(*this);
}

// ---- FaceBookLoginComponent -------------------------------------------------------------

const Engine::FieldTable& FaceBookLoginComponent::Fields() {
  using C = FaceBookLoginComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("FacebookLoginButton", &C::FacebookLoginButton),
      Field("GuestLoginButton", &C::GuestLoginButton),
  });
  return table;
}

// Unlike MobLoginComponent, this form shows on the signal in every login mode. Its two buttons
// differ only in the signal they raise after hiding the form.
void FaceBookLoginComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  Listeners += ShowOnSocialLogin<FaceBookLoginComponent>(*this, [](FaceBookLoginComponent& me) { LoginShowForm(me); });
  Listeners += OnFormClick<FaceBookLoginComponent>(*this, FacebookLoginButton, [](FaceBookLoginComponent& me) {
    LoginHideForm(me);
    Zozad::Get().AccountFaceBookLogin.Invoke();
  });
  Listeners += OnFormClick<FaceBookLoginComponent>(*this, GuestLoginButton, [](FaceBookLoginComponent& me) {
    LoginHideForm(me);
    Zozad::Get().AccountAndroidMachineCodeLogin.Invoke();
  });
  CaptionFormButton(FacebookLoginButton, Client::InternalLocalization::ButtonText_Facebook());
  CaptionFormButton(GuestLoginButton, Client::InternalLocalization::ButtonText_Guest());
  LoginHideForm(*this);
}

// ---- MobLoginComponent ---------------------------------------------------------------------

const Engine::FieldTable& MobLoginComponent::Fields() {
  using C = MobLoginComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("WeChatLoginButton", &C::WeChatLoginButton),
      Field("GuestLoginButton", &C::GuestLoginButton),
      Field("UpgradePanelGroup", &C::UpgradePanelGroup),
      Field("NormalLoginButton", &C::NormalLoginButton),
      Field("UpgradeLoginButton", &C::UpgradeLoginButton),
      Field("UpgradePlayerNameText", &C::UpgradePlayerNameText),
  });
  return table;
}

// Answers by platform: true for Android, the editor and the Linux player, false for the rest.
// Without a current world there is no platform to ask, and the answer is false too.
bool MobLoginComponent::GuestLoginAvailable() {
  Engine::World* world = Engine::World::Current();
  if (!world) return false;
  switch (world->Application().Device.Platform) {
    case Engine::RuntimePlatform::Android:
    case Engine::RuntimePlatform::Editor:
    // The desktop player has no share SDK: a messenger login fails back into
    // this form, and without the guest login the player has no way in.
    case Engine::RuntimePlatform::LinuxPlayer: return true;
    default: return false;
  }
}

void MobLoginComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  // In any other login mode the signal leaves the form as it is, without even the empty log line.
  Listeners += ShowOnSocialLogin<MobLoginComponent>(*this, [](MobLoginComponent& me) {
    if (!LoginInMobShare()) return;
    me.GetSceneObject().SetActive(true);
    for (const auto* ref : {&me.WeChatLoginButton, &me.GuestLoginButton})
      if (auto* b = ref->Get()) b->GetSceneObject().SetActive(true);
    // The group is put away at each showing, so the form comes up with its two basic buttons and
    // not with the upgrade choice.
    if (const auto group = me.UpgradePanelGroup.Lock()) group->SetActive(false);
    LoginAddEmptyInfoLine();
  });
  // The messenger button and the new-account button share one handler, because both log in without
  // a name to keep. Only the upgrade button passes a name on.
  Listeners += OnFormClick<MobLoginComponent>(*this, WeChatLoginButton, [](MobLoginComponent& me) { me.MessengerLogin(); });
  Listeners += OnFormClick<MobLoginComponent>(*this, NormalLoginButton, [](MobLoginComponent& me) { me.MessengerLogin(); });
  Listeners += OnFormClick<MobLoginComponent>(*this, GuestLoginButton, [](MobLoginComponent& me) { me.GuestLogin(); });
  Listeners += OnFormClick<MobLoginComponent>(*this, UpgradeLoginButton, [](MobLoginComponent& me) { me.UpgradeLogin(); });
  CaptionFormButton(WeChatLoginButton, Client::InternalLocalization::ButtonText_Messenger());
  CaptionFormButton(GuestLoginButton, Client::InternalLocalization::ButtonText_Guest());
  CaptionFormButton(NormalLoginButton, Client::InternalLocalization::ButtonText_NewAccount());
  CaptionFormButton(UpgradeLoginButton, Client::InternalLocalization::ButtonText_KeepAccount());
  if (const auto group = UpgradePanelGroup.Lock()) group->SetActive(false);
  LoginHideForm(*this);
}

void MobLoginComponent::MessengerLogin() {
  // Checked again at the press, as the mode may have changed since the form was shown. A refused
  // press leaves the form open.
  if (!LoginInMobShare()) return;
  LoginHideForm(*this);
  // The empty optional marks a login without an existing player name; UpgradeLogin fills the same
  // argument.
  Zozad::Get().AccountMobLogin.Invoke(std::string(ChannelId), std::nullopt);
}

void MobLoginComponent::GuestLogin() {
  // Both checks come before the hide, so on a platform without guest login the player keeps the
  // form and its other button.
  if (!LoginInMobShare() || !GuestLoginAvailable()) return;
  LoginHideForm(*this);
  Zozad::Get().AccountAndroidMachineCodeLogin.Invoke();
}

void MobLoginComponent::UpgradeLogin() {
  if (!LoginInMobShare()) return;
  const auto* label = UpgradePlayerNameText.Get();
  // Without a name there is no account to keep, so the press is ignored and the form stays up.
  if (!label || label->GetText().empty()) return;
  // The name is copied before the form is hidden and the signal raised, so a change to the label
  // on the way cannot alter what is sent.
  const std::string name = label->GetText();
  LoginHideForm(*this);
  Zozad::Get().AccountMobLogin.Invoke(std::string(ChannelId), name);
}

}  // namespace Vavovi
