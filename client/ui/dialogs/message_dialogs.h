#pragma once
// The general message dialogs: the OK box, the yes/no question, the boot's
// notice without a window, the choice between a plain and an ad-backed
// action, and the reconnect box. Each sits on the root object of its window
// next to the window's PopUpWindowComponent (the notice has none), answers
// its record through the mapper from its start on, and hands a record's
// callback out at most once: a button first closes the window, then takes
// the record out, then runs the callback.
//
// Every dialog opens in the middle, whatever the record's Align says. A
// record that arrives while the window is open replaces the kept one and
// the texts; the window stays where it is and the first record's callbacks
// never run. A window closed by anything else (a forced pop-up of its
// layer, "Gui.ClosePopupWindows", a mask click) runs no callback and keeps
// the record until the next one replaces it.
//
// Threads: main thread only.
#include <memory>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class FieldTable;
class Text;
}  // namespace Engine

namespace Vavovi::ClientModel {
struct CommonDialogVo;
struct OkDialogVo;
struct WatchAdsDialogVo;
struct YesNoDialogVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi {

class PopUpWindowComponent;

class OkDialog final : public Engine::ComponentBase<OkDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "OkDialog"; }
  OkDialog() = default;
  // A clone starts from a fresh dialog given the declared fields: no record
  // or callback of the template's.
  OkDialog(const OkDialog&) = delete;

  Engine::Ref<Engine::Text> MessageText;
  Engine::Ref<Engine::Button> OkButton;

  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  // The kept record, taken out: a record is handed out once.
  std::shared_ptr<ClientModel::OkDialogVo> GetVo();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void PressOk();
  std::shared_ptr<ClientModel::OkDialogVo> _vo;
  Engine::Ref<PopUpWindowComponent> _window;
};

class YesNoDialog final : public Engine::ComponentBase<YesNoDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "YesNoDialog"; }
  YesNoDialog() = default;
  // A clone starts from a fresh dialog given the declared fields: no record
  // or callback of the template's.
  YesNoDialog(const YesNoDialog&) = delete;

  Engine::Ref<Engine::Text> MessageText;
  Engine::Ref<Engine::Button> YesButton;
  // Shown instead of YesButton for a record with Ads; it plays no ad: what
  // the ad variant means is the caller's OnYes.
  Engine::Ref<Engine::Button> AdYesButton;
  Engine::Ref<Engine::Button> NoButton;

  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  std::shared_ptr<ClientModel::YesNoDialogVo> GetVo();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void Answer(bool yes);
  std::shared_ptr<ClientModel::YesNoDialogVo> _vo;
  Engine::Ref<PopUpWindowComponent> _window;
};

// The boot's notice: no pop-up window, no mask, no layer; it shows by
// activating its own object, which its start deactivates.
class CommonDialogComponent final : public Engine::ComponentBase<CommonDialogComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CommonDialogComponent"; }
  CommonDialogComponent() = default;
  // A clone starts from a fresh dialog given the declared fields: no record
  // or callback of the template's.
  CommonDialogComponent(const CommonDialogComponent&) = delete;

  Engine::Ref<Engine::Button> UpdateBtn;
  Engine::Ref<Engine::Text> BtnText;
  Engine::Ref<Engine::Text> Content;

  void Handle(const std::shared_ptr<ClientModel::CommonDialogVo>& vo);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void Press();
  Vessa::Callback<void()> _okHandle;
};

// The plain button can appear late: its delay runs as a tween on its own
// transform, so that killing that transform's tweens (a new record, any
// answer) cancels it.
class WatchAdDialog final : public Engine::ComponentBase<WatchAdDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "WatchAdDialog"; }
  WatchAdDialog() = default;
  // A clone starts from a fresh dialog given the declared fields: no record
  // or callback of the template's.
  WatchAdDialog(const WatchAdDialog&) = delete;

  Engine::Ref<Engine::Text> MessageText;
  Engine::Ref<Engine::Text> NormalText;
  Engine::Ref<Engine::Text> AdsText;
  Engine::Ref<Engine::Button> NormalButton;
  Engine::Ref<Engine::Button> AdsButton;
  Engine::Ref<Engine::Button> CloseButton;

  void Handle(const std::shared_ptr<ClientModel::WatchAdsDialogVo>& vo);
  std::shared_ptr<ClientModel::WatchAdsDialogVo> GetVo();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void KillNormalButtonTweens();
  void Answer(bool ads);
  void PressClose();
  std::shared_ptr<ClientModel::WatchAdsDialogVo> _vo;
  Engine::Ref<PopUpWindowComponent> _window;
};

// Registers no handler and nothing opens it yet. Relogin fires
// "GameConnection.Actions.ForceReboot" and leaves the window to the scene
// that the reboot loads; retry closes the window and runs the kept yes
// callback.
class ReconnectDialog final : public Engine::ComponentBase<ReconnectDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ReconnectDialog"; }
  ReconnectDialog() = default;
  // A clone starts from a fresh dialog given the declared fields: no record
  // or callback of the template's.
  ReconnectDialog(const ReconnectDialog&) = delete;

  Engine::Ref<Engine::Button> RetryBtn;
  Engine::Ref<Engine::Button> ReloginBtn;

  // Keeps both callbacks and opens the window forced.
  void SetupDialog(Vessa::Callback<void()> yesCallBack, Vessa::Callback<void()> noCallBack);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void Retry();
  Vessa::Callback<void()> _yesCallback;
  Vessa::Callback<void()> _noCallback;
  Engine::Ref<PopUpWindowComponent> _window;
};

}  // namespace Vavovi
