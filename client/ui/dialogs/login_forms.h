#pragma once
// The three social login forms of the loading screen. None talks to a
// server: "Bootstrap.Actions.ShowSocialLoginDialog" shows them (the
// messenger form only in the MobShare mode), and a button hides its form
// and then fires one account action. All hidden at start. Main thread only.
// (The password form lives with the loading scene, client/entry.)
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Vavovi {

// Sign in again by starting the boot; hidden whenever the boot holds no
// password form ("Gui.Panel.LoginDialog" null).
class SimpleLoginComponent final : public Engine::ComponentBase<SimpleLoginComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "SimpleLoginComponent"; }
  SimpleLoginComponent() = default;

  Engine::Ref<Engine::Button> LoginButton;
  Engine::Ref<Engine::Text> LoginButtonText;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

// The social network's login, or a guest account bound to the device.
class FaceBookLoginComponent final : public Engine::ComponentBase<FaceBookLoginComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "FaceBookLoginComponent"; }
  FaceBookLoginComponent() = default;

  Engine::Ref<Engine::Button> FacebookLoginButton;
  Engine::Ref<Engine::Button> GuestLoginButton;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

// The messenger login (also to upgrade a named account) or a guest account.
// Every button acts only in the MobShare mode; the guest button only where
// a device account exists: Android, the Windows editor, and this desktop
// player, where the share SDK is absent and the guest login is the way in.
class MobLoginComponent final : public Engine::ComponentBase<MobLoginComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "MobLoginComponent"; }
  MobLoginComponent() = default;

  Engine::Ref<Engine::Button> WeChatLoginButton;
  Engine::Ref<Engine::Button> GuestLoginButton;
  Engine::Ref<Engine::SceneObject> UpgradePanelGroup;
  Engine::Ref<Engine::Button> NormalLoginButton;
  Engine::Ref<Engine::Button> UpgradeLoginButton;
  Engine::Ref<Engine::Text> UpgradePlayerNameText;

  static constexpr std::string_view ChannelId = "wechat";

  // Whether the guest button acts on the running world's platform.
  static bool GuestLoginAvailable();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void MessengerLogin();
  void GuestLogin();
  void UpgradeLogin();
};

}  // namespace Vavovi
