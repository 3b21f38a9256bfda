/*
 * Turns dialog records into visible boxes and a button press into one run of the matching
 * callback. At start, four of the dialogs register as the handler for their record type and
 * connect their buttons; the reconnect box is handed its callbacks directly. A record fills the
 * texts, opens the box and is announced to listeners of shown dialogs. A press closes the box,
 * takes the stored callback out and then runs it, in that order, so a callback may open the same
 * dialog again without its new content being wiped.
 */
#include "client/ui/dialogs/message_dialogs.h"

#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/dialog_vos.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using DialogFrame::ListenButton;
using Functions::Valigns;

// The window beside the dialog: the scene may have none, and then the
// dialog only keeps its record. The one found is kept by a handle, which
// reads as absent once that window is destroyed, and then the dialog asks
// its object again (a scene may give it a new one).
PopUpWindowComponent* DialogWindowOf(const Engine::Component& dialog, Engine::Ref<PopUpWindowComponent>& kept) {
  if (auto* window = kept.Get()) return window;
  auto* window = dialog.GetComponent<PopUpWindowComponent>();
  // A failed search stores an empty handle, so the next call searches again and finds a window
  // added in the meantime.
  kept = window ? window->GetRefAs<PopUpWindowComponent>() : Engine::Ref<PopUpWindowComponent>();
  return window;
}

// False means either that there is no window or that the window did not pop up. The dialogs here
// ignore the result and keep their record in both cases.
bool PopUpDialogWindow(const Engine::Component& dialog, Engine::Ref<PopUpWindowComponent>& kept,
                       bool forceClearOthers) {
  auto* window = DialogWindowOf(dialog, kept);
  return window && window->PopUp(forceClearOthers, Valigns::Middle);
}

// Without a window there is nothing to close, and the caller still goes on to run its callback.
void CloseDialogWindow(const Engine::Component& dialog, Engine::Ref<PopUpWindowComponent>& kept) {
  if (auto* window = DialogWindowOf(dialog, kept)) window->Close();
}

// A record may leave an answer without an action; the empty callback is then skipped.
void RunDialogCallback(const Vessa::Callback<void()>& action) {
  if (action) action();
}

}  // namespace

// ---- OkDialog -----------------------------------------------------------------

const Engine::FieldTable& OkDialog::Fields() {
  using C = OkDialog;
  using Engine::Field;
  // Built once, on the first call. A clone receives the fields declared here; the record and the
  // window handle are left out, so a clone starts without them.
  static const Engine::FieldTable table({
      Field("MessageText", &C::MessageText),
      Field("OkButton", &C::OkButton),
  });
  return table;
}

void OkDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::OkDialogVo>(*this);
  // The listener captures a handle, not the bare pointer, so a press that arrives after the dialog
  // is destroyed finds nothing and does nothing.
  const auto self = GetRefAs<OkDialog>();
  ListenButton(*this, OkButton.Get(), "OkButton", [self] {
    if (auto* me = self.Get()) me->PressOk();
  });
}

void OkDialog::Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) {
  // A null record changes nothing: an open window and the record it shows stay as they are.
  if (!vo) return;
  _vo = vo;
  DialogFrame::SetText(MessageText, vo->Message);
  PopUpDialogWindow(*this, _window, vo->ForceClose);
  DialogFrame::RaiseShown(TypeName(), MessageText.Get(), {OkButton.Get()});
}

void OkDialog::Redisplay() {
  // Once an answer has taken the record out there is nothing to draw from, and the last text
  // stays.
  if (_vo) DialogFrame::SetText(MessageText, _vo->Message);
}

std::shared_ptr<ClientModel::OkDialogVo> OkDialog::GetVo() { return std::exchange(_vo, nullptr); }

void OkDialog::PressOk() {
  CloseDialogWindow(*this, _window);
  // The local pointer keeps the record alive while its callback runs, even if that callback
  // destroys this dialog or sends it another record.
  if (auto vo = GetVo()) RunDialogCallback(vo->OnOk);
}

// ---- YesNoDialog --------------------------------------------------------------

const Engine::FieldTable& YesNoDialog::Fields() {
  using C = YesNoDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("MessageText", &C::MessageText),
      Field("YesButton", &C::YesButton),
      Field("AdYesButton", &C::AdYesButton),
      Field("NoButton", &C::NoButton),
  });
  return table;
}

void YesNoDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::YesNoDialogVo>(*this);
  // Until a record asks for the ad variant, the plain yes button is the one on view.
  DialogFrame::SetShown(AdYesButton, false);
  const auto self = GetRefAs<YesNoDialog>();
  ListenButton(*this, YesButton.Get(), "YesButton", [self] {
    if (auto* me = self.Get()) me->Answer(true);
  });
  // Both yes buttons give the same answer; they differ in looks, not in the callback they run.
  ListenButton(*this, AdYesButton.Get(), "AdYesButton", [self] {
    if (auto* me = self.Get()) me->Answer(true);
  });
  ListenButton(*this, NoButton.Get(), "NoButton", [self] {
    if (auto* me = self.Get()) me->Answer(false);
  });
}

void YesNoDialog::Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) {
  if (!vo) return;
  _vo = vo;
  // Draws from the kept record, so it must come after the assignment above, and before the window
  // opens so that no old text shows.
  Redisplay();
  PopUpDialogWindow(*this, _window, vo->ForceClose);
  DialogFrame::RaiseShown(TypeName(), MessageText.Get(), {YesButton.Get(), AdYesButton.Get(), NoButton.Get()});
}

void YesNoDialog::Redisplay() {
  if (!_vo) return;
  DialogFrame::SetText(MessageText, _vo->Message);
  // The two calls are opposites, so one yes button shows at a time: Ads true shows AdYesButton and
  // hides YesButton, false does the reverse.
  DialogFrame::SetShown(AdYesButton, _vo->Ads);
  DialogFrame::SetShown(YesButton, !_vo->Ads);
}

std::shared_ptr<ClientModel::YesNoDialogVo> YesNoDialog::GetVo() { return std::exchange(_vo, nullptr); }

void YesNoDialog::Answer(bool yes) {
  CloseDialogWindow(*this, _window);
  if (auto vo = GetVo()) RunDialogCallback(yes ? vo->OnYes : vo->OnNo);
}

// ---- CommonDialogComponent ----------------------------------------------------

const Engine::FieldTable& CommonDialogComponent::Fields() {
  using C = CommonDialogComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("UpdateBtn", &C::UpdateBtn),
      Field("BtnText", &C::BtnText),
      Field("Content", &C::Content),
  });
  return table;
}

void CommonDialogComponent::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::CommonDialogVo>(*this);
  const auto self = GetRefAs<CommonDialogComponent>();
  ListenButton(*this, UpdateBtn.Get(), "UpdateBtn", [self] {
    if (auto* me = self.Get()) me->Press();
  });
  // Hidden last, once the handler and the button are connected; Handle is what activates the
  // object again.
  GetSceneObject().SetActive(false);
}

void CommonDialogComponent::Handle(const std::shared_ptr<ClientModel::CommonDialogVo>& vo) {
  if (!vo) return;
  DialogFrame::SetText(Content, vo->ContentText);
  DialogFrame::SetText(BtnText, vo->ButtonText);
  // Only the callback is kept, not the record. A notice that arrives before the press replaces it,
  // and the earlier callback never runs.
  _okHandle = vo->OnClick;
  GetSceneObject().SetActive(true);
  // The announcement is built by hand from the record, with rich text tags stripped. A null text
  // becomes an empty string, so there is one caption entry even for a button without text.
  ShownDialog shown;
  shown.Kind = std::string(TypeName());
  shown.Text = Engine::StripRichText(vo->ContentText.value_or(std::string()));
  shown.Captions.push_back(Engine::StripRichText(vo->ButtonText.value_or(std::string())));
  Dialogs::Shown().Invoke(shown);
}

void CommonDialogComponent::Press() {
  // Hiding comes before the callback, and the callback is emptied before it runs. If it shows a
  // further notice, that notice stays visible and keeps its own callback.
  GetSceneObject().SetActive(false);
  RunDialogCallback(std::exchange(_okHandle, Vessa::Callback<void()>()));
}

// ---- WatchAdDialog ------------------------------------------------------------

const Engine::FieldTable& WatchAdDialog::Fields() {
  using C = WatchAdDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("MessageText", &C::MessageText),
      Field("NormalText", &C::NormalText),
      Field("AdsText", &C::AdsText),
      Field("NormalButton", &C::NormalButton),
      Field("AdsButton", &C::AdsButton),
      Field("CloseButton", &C::CloseButton),
  });
  return table;
}

void WatchAdDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::WatchAdsDialogVo>(*this);
  const auto self = GetRefAs<WatchAdDialog>();
  ListenButton(*this, NormalButton.Get(), "NormalButton", [self] {
    if (auto* me = self.Get()) me->Answer(false);
  });
  ListenButton(*this, AdsButton.Get(), "AdsButton", [self] {
    if (auto* me = self.Get()) me->Answer(true);
  });
  ListenButton(*this, CloseButton.Get(), "CloseButton", [self] {
    if (auto* me = self.Get()) me->PressClose();
  });
}

void WatchAdDialog::KillNormalButtonTweens() {
  // Kills whatever tweens run on the button's transform, so an animation of another kind placed on
  // it would end here too.
  if (auto* b = NormalButton.Get()) GetWorld().Tweens().Kill(&b->GetSceneObject().GetTransform());
}

void WatchAdDialog::Handle(const std::shared_ptr<ClientModel::WatchAdsDialogVo>& vo) {
  if (!vo) return;
  _vo = vo;
  DialogFrame::SetText(MessageText, vo->Message);
  DialogFrame::SetText(NormalText, vo->NormalText);
  DialogFrame::SetText(AdsText, vo->AdsText);
  PopUpDialogWindow(*this, _window, vo->ForceClose);
  // The earlier record's delay must go first. With a delay of 5 replaced after 2 seconds by one of
  // 10, the old tween would otherwise show the button 3 seconds into the new wait.
  KillNormalButtonTweens();
  if (auto* b = NormalButton.Get()) {
    // A delay of 0 or less shows the button at once; 1 is the smallest value that hides it and
    // starts the wait.
    if (vo->AdsButtonDelaySec < 1) {
      b->GetSceneObject().SetActive(true);
    } else {
      b->GetSceneObject().SetActive(false);
      // A move by nothing: a delay that dies with the button's transform.
      const auto button = NormalButton;
      Engine::Tweens::MoveLocal(b->GetSceneObject().GetTransform(), Engine::Vector3{},
                                static_cast<float>(vo->AdsButtonDelaySec))
          ->SetRelative()
          .OnComplete([button] {
            // The handle is checked again because the button may be gone by the time the delay
            // ends.
            if (auto* shown = button.Get()) shown->GetSceneObject().SetActive(true);
          });
    }
  }
  DialogFrame::RaiseShown(TypeName(), MessageText.Get(), {NormalButton.Get(), AdsButton.Get()});
}

std::shared_ptr<ClientModel::WatchAdsDialogVo> WatchAdDialog::GetVo() { return std::exchange(_vo, nullptr); }

void WatchAdDialog::Answer(bool ads) {
  // Stops a pending delay, so the plain button is not activated after the dialog has been
  // answered.
  KillNormalButtonTweens();
  CloseDialogWindow(*this, _window);
  if (auto vo = GetVo()) RunDialogCallback(ads ? vo->OnAds : vo->OnNormal);
}

// Closing is not an answer: the record is dropped and neither of its callbacks runs.
void WatchAdDialog::PressClose() {
  KillNormalButtonTweens();
  _vo = nullptr;
  CloseDialogWindow(*this, _window);
}

// ---- ReconnectDialog ----------------------------------------------------------

const Engine::FieldTable& ReconnectDialog::Fields() {
  using C = ReconnectDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("RetryBtn", &C::RetryBtn),
      Field("ReloginBtn", &C::ReloginBtn),
  });
  return table;
}

void ReconnectDialog::OnStart() {
  RezBehaviour::OnStart();
  const auto self = GetRefAs<ReconnectDialog>();
  ListenButton(*this, RetryBtn.Get(), "RetryBtn", [self] {
    if (auto* me = self.Get()) me->Retry();
  });
  // Works through the global signal and needs nothing from the dialog, so no handle is captured.
  // The kept callbacks are left untouched.
  ListenButton(*this, ReloginBtn.Get(), "ReloginBtn", [] { Zozad::Get().ForceReboot.Invoke(); });
}

void ReconnectDialog::SetupDialog(Vessa::Callback<void()> yesCallBack, Vessa::Callback<void()> noCallBack) {
  _yesCallback = std::move(yesCallBack);
  _noCallback = std::move(noCallBack);
  // Passing true asks the window to clear others when it opens. A second setup replaces both
  // callbacks without running the first pair.
  PopUpDialogWindow(*this, _window, true);
}

void ReconnectDialog::Retry() {
  CloseDialogWindow(*this, _window);
  // Taken out like a record, so a second press while closing runs nothing.
  _noCallback = Vessa::Callback<void()>();
  // The member is emptied before the call, so a callback that sets this dialog up again keeps the
  // new pair.
  RunDialogCallback(std::exchange(_yesCallback, Vessa::Callback<void()>()));
}

}  // namespace Vavovi
