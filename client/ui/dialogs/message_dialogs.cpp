#include "client/ui/dialogs/message_dialogs.h"

#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/dialog_vos.h"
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
using DialogFrame::Resolve;
using Functions::Valigns;

// The window beside the dialog, fetched each time: the scene may have
// none, and then the dialog only keeps its record.
PopUpWindowComponent* DialogWindowOf(const Engine::Component& dialog) {
  return dialog.GetComponent<PopUpWindowComponent>();
}

bool PopUpDialogWindow(const Engine::Component& dialog, bool forceClearOthers) {
  auto* window = DialogWindowOf(dialog);
  return window && window->PopUp(forceClearOthers, Valigns::Middle);
}

void CloseDialogWindow(const Engine::Component& dialog) {
  if (auto* window = DialogWindowOf(dialog)) window->Close();
}

void RunDialogCallback(const Vessa::Callback<void()>& action) {
  if (action) action();
}

}  // namespace

// ---- OkDialog -----------------------------------------------------------------

OkDialog::OkDialog(const OkDialog& o)
    : Engine::ComponentBase<OkDialog, Vessa::Rez::RezBehaviour>(o), MessageText(o.MessageText), OkButton(o.OkButton) {}

void OkDialog::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  MessageText = Resolve(props, "MessageText", ctx, MessageText);
  OkButton = Resolve(props, "OkButton", ctx, OkButton);
}

void OkDialog::RemapReferences(const Engine::CloneMap& map) {
  MessageText = map.Remap(MessageText);
  OkButton = map.Remap(OkButton);
}

void OkDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::OkDialogVo>(*this);
  const auto self = GetRefAs<OkDialog>();
  ListenButton(*this, OkButton.Get(), "OkButton", [self] {
    if (auto* me = self.Get()) me->PressOk();
  });
}

void OkDialog::Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) {
  if (!vo) return;
  _vo = vo;
  DialogFrame::SetText(MessageText, vo->Message);
  PopUpDialogWindow(*this, vo->ForceClose);
  DialogFrame::RaiseShown(TypeName(), MessageText.Get(), {OkButton.Get()});
}

void OkDialog::Redisplay() {
  if (_vo) DialogFrame::SetText(MessageText, _vo->Message);
}

std::shared_ptr<ClientModel::OkDialogVo> OkDialog::GetVo() { return std::exchange(_vo, nullptr); }

void OkDialog::PressOk() {
  CloseDialogWindow(*this);
  if (auto vo = GetVo()) RunDialogCallback(vo->OnOk);
}

// ---- YesNoDialog --------------------------------------------------------------

YesNoDialog::YesNoDialog(const YesNoDialog& o)
    : Engine::ComponentBase<YesNoDialog, Vessa::Rez::RezBehaviour>(o),
      MessageText(o.MessageText),
      YesButton(o.YesButton),
      AdYesButton(o.AdYesButton),
      NoButton(o.NoButton) {}

void YesNoDialog::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  MessageText = Resolve(props, "MessageText", ctx, MessageText);
  YesButton = Resolve(props, "YesButton", ctx, YesButton);
  AdYesButton = Resolve(props, "AdYesButton", ctx, AdYesButton);
  NoButton = Resolve(props, "NoButton", ctx, NoButton);
}

void YesNoDialog::RemapReferences(const Engine::CloneMap& map) {
  MessageText = map.Remap(MessageText);
  YesButton = map.Remap(YesButton);
  AdYesButton = map.Remap(AdYesButton);
  NoButton = map.Remap(NoButton);
}

void YesNoDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::YesNoDialogVo>(*this);
  DialogFrame::SetShown(AdYesButton, false);
  const auto self = GetRefAs<YesNoDialog>();
  ListenButton(*this, YesButton.Get(), "YesButton", [self] {
    if (auto* me = self.Get()) me->Answer(true);
  });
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
  Redisplay();
  PopUpDialogWindow(*this, vo->ForceClose);
  DialogFrame::RaiseShown(TypeName(), MessageText.Get(), {YesButton.Get(), AdYesButton.Get(), NoButton.Get()});
}

void YesNoDialog::Redisplay() {
  if (!_vo) return;
  DialogFrame::SetText(MessageText, _vo->Message);
  DialogFrame::SetShown(AdYesButton, _vo->Ads);
  DialogFrame::SetShown(YesButton, !_vo->Ads);
}

std::shared_ptr<ClientModel::YesNoDialogVo> YesNoDialog::GetVo() { return std::exchange(_vo, nullptr); }

void YesNoDialog::Answer(bool yes) {
  CloseDialogWindow(*this);
  if (auto vo = GetVo()) RunDialogCallback(yes ? vo->OnYes : vo->OnNo);
}

// ---- CommonDialogComponent ----------------------------------------------------

CommonDialogComponent::CommonDialogComponent(const CommonDialogComponent& o)
    : Engine::ComponentBase<CommonDialogComponent, Vessa::Rez::RezBehaviour>(o),
      UpdateBtn(o.UpdateBtn),
      BtnText(o.BtnText),
      Content(o.Content) {}

void CommonDialogComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  UpdateBtn = Resolve(props, "UpdateBtn", ctx, UpdateBtn);
  BtnText = Resolve(props, "BtnText", ctx, BtnText);
  Content = Resolve(props, "Content", ctx, Content);
}

void CommonDialogComponent::RemapReferences(const Engine::CloneMap& map) {
  UpdateBtn = map.Remap(UpdateBtn);
  BtnText = map.Remap(BtnText);
  Content = map.Remap(Content);
}

void CommonDialogComponent::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::CommonDialogVo>(*this);
  const auto self = GetRefAs<CommonDialogComponent>();
  ListenButton(*this, UpdateBtn.Get(), "UpdateBtn", [self] {
    if (auto* me = self.Get()) me->Press();
  });
  GetSceneObject().SetActive(false);
}

void CommonDialogComponent::Handle(const std::shared_ptr<ClientModel::CommonDialogVo>& vo) {
  if (!vo) return;
  DialogFrame::SetText(Content, vo->ContentText);
  DialogFrame::SetText(BtnText, vo->ButtonText);
  _okHandle = vo->OnClick;
  GetSceneObject().SetActive(true);
  ShownDialog shown;
  shown.Kind = std::string(TypeName());
  shown.Text = Engine::StripRichText(vo->ContentText.value_or(std::string()));
  shown.Captions.push_back(Engine::StripRichText(vo->ButtonText.value_or(std::string())));
  Dialogs::Shown().Invoke(shown);
}

void CommonDialogComponent::Press() {
  GetSceneObject().SetActive(false);
  RunDialogCallback(std::exchange(_okHandle, Vessa::Callback<void()>()));
}

// ---- WatchAdDialog ------------------------------------------------------------

WatchAdDialog::WatchAdDialog(const WatchAdDialog& o)
    : Engine::ComponentBase<WatchAdDialog, Vessa::Rez::RezBehaviour>(o),
      MessageText(o.MessageText),
      NormalText(o.NormalText),
      AdsText(o.AdsText),
      NormalButton(o.NormalButton),
      AdsButton(o.AdsButton),
      CloseButton(o.CloseButton) {}

void WatchAdDialog::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  MessageText = Resolve(props, "MessageText", ctx, MessageText);
  NormalText = Resolve(props, "NormalText", ctx, NormalText);
  AdsText = Resolve(props, "AdsText", ctx, AdsText);
  NormalButton = Resolve(props, "NormalButton", ctx, NormalButton);
  AdsButton = Resolve(props, "AdsButton", ctx, AdsButton);
  CloseButton = Resolve(props, "CloseButton", ctx, CloseButton);
}

void WatchAdDialog::RemapReferences(const Engine::CloneMap& map) {
  MessageText = map.Remap(MessageText);
  NormalText = map.Remap(NormalText);
  AdsText = map.Remap(AdsText);
  NormalButton = map.Remap(NormalButton);
  AdsButton = map.Remap(AdsButton);
  CloseButton = map.Remap(CloseButton);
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
  if (auto* b = NormalButton.Get()) GetWorld().Tweens().Kill(&b->GetSceneObject().GetTransform());
}

void WatchAdDialog::Handle(const std::shared_ptr<ClientModel::WatchAdsDialogVo>& vo) {
  if (!vo) return;
  _vo = vo;
  DialogFrame::SetText(MessageText, vo->Message);
  DialogFrame::SetText(NormalText, vo->NormalText);
  DialogFrame::SetText(AdsText, vo->AdsText);
  PopUpDialogWindow(*this, vo->ForceClose);
  KillNormalButtonTweens();
  if (auto* b = NormalButton.Get()) {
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
            if (auto* shown = button.Get()) shown->GetSceneObject().SetActive(true);
          });
    }
  }
  DialogFrame::RaiseShown(TypeName(), MessageText.Get(), {NormalButton.Get(), AdsButton.Get()});
}

std::shared_ptr<ClientModel::WatchAdsDialogVo> WatchAdDialog::GetVo() { return std::exchange(_vo, nullptr); }

void WatchAdDialog::Answer(bool ads) {
  KillNormalButtonTweens();
  CloseDialogWindow(*this);
  if (auto vo = GetVo()) RunDialogCallback(ads ? vo->OnAds : vo->OnNormal);
}

void WatchAdDialog::PressClose() {
  KillNormalButtonTweens();
  _vo = nullptr;
  CloseDialogWindow(*this);
}

// ---- ReconnectDialog ----------------------------------------------------------

ReconnectDialog::ReconnectDialog(const ReconnectDialog& o)
    : Engine::ComponentBase<ReconnectDialog, Vessa::Rez::RezBehaviour>(o), RetryBtn(o.RetryBtn), ReloginBtn(o.ReloginBtn) {}

void ReconnectDialog::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  RetryBtn = Resolve(props, "RetryBtn", ctx, RetryBtn);
  ReloginBtn = Resolve(props, "ReloginBtn", ctx, ReloginBtn);
}

void ReconnectDialog::RemapReferences(const Engine::CloneMap& map) {
  RetryBtn = map.Remap(RetryBtn);
  ReloginBtn = map.Remap(ReloginBtn);
}

void ReconnectDialog::OnStart() {
  RezBehaviour::OnStart();
  const auto self = GetRefAs<ReconnectDialog>();
  ListenButton(*this, RetryBtn.Get(), "RetryBtn", [self] {
    if (auto* me = self.Get()) me->Retry();
  });
  ListenButton(*this, ReloginBtn.Get(), "ReloginBtn", [] { Zozad::Get().ForceReboot.Invoke(); });
}

void ReconnectDialog::SetupDialog(Vessa::Callback<void()> yesCallBack, Vessa::Callback<void()> noCallBack) {
  _yesCallback = std::move(yesCallBack);
  _noCallback = std::move(noCallBack);
  PopUpDialogWindow(*this, true);
}

void ReconnectDialog::Retry() {
  CloseDialogWindow(*this);
  // Taken out like a record, so a second press while closing runs nothing.
  _noCallback = Vessa::Callback<void()>();
  RunDialogCallback(std::exchange(_yesCallback, Vessa::Callback<void()>()));
}

}  // namespace Vavovi
