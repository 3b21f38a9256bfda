#pragma once
// The settings window: sound, music and manual casting switches, the three
// languages, a log-out button whose action and caption depend on the scene
// (give up or leave the battle in "Vavovi", quit in "MainUI"), and the two account
// buttons. It stores nothing itself: each switch writes its tree property,
// whose setter keeps the preference. The window's template binds the three
// "SettingWindow." values to the groups they show, and its panel stacks its
// rows: as it opens the panel takes the height of the rows shown, so a
// hidden group leaves no empty band. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class FieldTable;
}
namespace Vavovi::ClientModel {
struct SettingVo;
}

namespace Vavovi {

class PopUpWindowComponent;

class SettingComponent final : public Engine::ComponentBase<SettingComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "SettingComponent"; }
  SettingComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  SettingComponent(const SettingComponent&) = delete;

  Engine::Ref<Engine::Button> CloseButton;
  Engine::Ref<Engine::Button> LogoutButton;
  Engine::Ref<Engine::Button> SoundSwitchButton;
  Engine::Ref<Engine::Button> BgmSwitchButton;
  Engine::Ref<Engine::Button> MscSwitchButton;
  Engine::Ref<Engine::Button> LangBtn_zh_cn;
  Engine::Ref<Engine::Button> LangBtn_zh_tw;
  Engine::Ref<Engine::Button> LangBtn_en_us;
  Engine::Ref<Engine::Button> SwitchAccountButton;
  Engine::Ref<Engine::Button> BindGuestButton;

  // The tree values the window's own bindings read.
  static constexpr std::string_view LanguageGroupVisiblePath = "SettingWindow.LanguageGroupVisible";
  static constexpr std::string_view AccountGroupVisiblePath = "SettingWindow.AccountGroupVisible";
  static constexpr std::string_view BindGuestVisiblePath = "SettingWindow.BindGuestVisible";
  // The scenes with their own log-out.
  static constexpr std::string_view BattleScene = "Vavovi";
  static constexpr std::string_view MainScene = "MainUI";
  // What the log-out button reads in each: the battle's gives the level up
  // (a replay's only leaves it), the main scene's logs out and quits.
  static constexpr std::string_view GiveUpCaption = "ClientText.ButtonText_GiveUp";
  static constexpr std::string_view LeaveReplayCaption = "ClientText.ButtonText_Exit";
  static constexpr std::string_view LogOutCaption = "ClientText.ButtonText_LogOut";

  void Handle(const std::shared_ptr<ClientModel::SettingVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void UpdateDisplay();
  // On: image 0 and "ButtonText_On"; off: image 1 and "ButtonText_Off".
  void UpdateButtonStatus(Engine::Button* button, bool status);
  void UpdateLanguageStatus();
  void HandleSwitchLanguage(const std::string& lang);

  bool HasLogOutAction() const { return static_cast<bool>(_logOutHandle); }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  PopUpWindowComponent* Window() const;
  void Subscribe(const Engine::Ref<Engine::Button>& button, void (SettingComponent::*press)());
  void PressClose();
  void PressLogOut();
  void PressSound();
  void PressBgm();
  void PressMsc();
  void PressZhCn();
  void PressZhTw();
  void PressEnUs();
  void PressSwitchAccount();
  void PressBindGuest();
  void SetLanguageButtonsInteractable(bool interactable);
  // The log-out button's caption follows its action.
  void CaptionLogOut(std::string_view key);
  // The panel closes up around the groups the scene shows.
  void FitPanel();

  std::function<void()> _logOutHandle;
  // The battle was given up or left: one window lives in each scene, so
  // this holds for the battle's scene.
  bool _battleLeft = false;
};

}  // namespace Vavovi
