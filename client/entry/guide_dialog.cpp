/*
 * Turns records from the mapper into what the tutorial bubble shows. Messages and sequence lines
 * both end in LayoutAndOpen, which sets buttons, sides and window for the closing mode; taps and
 * the timed close both end in CloseAndRunCallback, which runs okCallBack_ once. A sequence uses
 * that same path by storing Advance as okCallBack_, so closing one line opens the next. Since the
 * timed close acts on whatever is on show, new content has to kill a pending one first.
 */
#include "client/entry/guide_dialog.h"

#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/function_context.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/selectable.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using Functions::TutorialDialogModes;

// Forwards the records the mapper hands over while the dialog lives.
template <class T>
class DialogHandler final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  using Method = void (GuideDialog::*)(const std::shared_ptr<T>&);
  // Takes a member function pointer so that one template serves all three record types, and an
  // engine reference so that the handler does not depend on the dialog's lifetime.
  DialogHandler(GuideDialog& dialog, Method method) : dialog_(dialog.GetRefAs<GuideDialog>()), method_(method) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.GuideDialogHandler"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& value) override {
    // The reference yields null once the dialog is gone; the record is then dropped.
    if (auto* d = dialog_.Get()) (d->*method_)(value);
  }

private:
  Engine::Ref<GuideDialog> dialog_;
  Method method_;
};

// Changes x alone; y and z stay as the scene laid them out. A null object is ignored.
void SetLocalX(Engine::SceneObject* obj, float x) {
  if (!obj) return;
  auto p = obj->GetTransform().LocalPosition();
  p.x = x;
  obj->GetTransform().SetLocalPosition(p);
}

}  // namespace

void GuideDialog::OnStart() {
  RezBehaviour::OnStart();
  ProvideHandler<ClientModel::TutorialMessageVo>(
      std::make_shared<DialogHandler<ClientModel::TutorialMessageVo>>(*this, &GuideDialog::ShowMessage));
  ProvideHandler<ClientModel::DialogSequenceVo>(
      std::make_shared<DialogHandler<ClientModel::DialogSequenceVo>>(*this, &GuideDialog::PlaySequence));
  ProvideHandler<ClientModel::SetupMaskVo>(
      std::make_shared<DialogHandler<ClientModel::SetupMaskVo>>(*this, &GuideDialog::SetupMask));
  // The buttons may outlive the dialog, so their handlers hold a reference that can turn null, not
  // a bare this.
  Engine::Ref<GuideDialog> self = GetRefAs<GuideDialog>();
  auto tap = [self] {
    if (auto* d = self.Get()) d->OnTap();
  };
  // The returned ids are kept because OnDestroy needs them to remove these handlers again.
  if (auto* b = ConfirmButton.Get()) confirmClick_ = b->OnClick.Add(tap);
  if (auto* b = BGButton.Get()) bgClick_ = b->OnClick.Add(tap);
}

void GuideDialog::OnDestroy() {
  // Comes first so that the delayed close cannot fire into a dialog being torn down.
  KillPendingClose();
  if (auto* b = ConfirmButton.Get()) b->OnClick.Remove(confirmClick_);
  if (auto* b = BGButton.Get()) b->OnClick.Remove(bgClick_);
  RezBehaviour::OnDestroy();
}

PopUpWindowComponent* GuideDialog::Window() const { return GetComponent<PopUpWindowComponent>(); }

// tween_ keeps its pointer after the delayed call has run, so the pointer alone does not tell
// whether a close is still due.
bool GuideDialog::HasPendingClose() const { return tween_ && tween_->IsActive(); }

void GuideDialog::KillPendingClose() {
  if (tween_) tween_->Kill(false);
  tween_.reset();
}

// The loop counts upward over the live child list, so it relies on Destroy leaving the children in
// place until later; if they were detached at once, every second one would be skipped.
void GuideDialog::ClearIllustration() {
  auto* space = TutorialImgSpace.Get();
  if (!space) return;
  for (int i = 0; i < space->ChildCount(); ++i) GetWorld().Destroy(space->GetChild(i));
}

void GuideDialog::ShowMessage(const std::shared_ptr<ClientModel::TutorialMessageVo>& msg) {
  // A null record changes nothing: the message on show and its pending close stay.
  if (!msg) return;
  KillPendingClose();
  ClearIllustration();
  mode_ = msg->Mode;
  // A message ends a running sequence. Replacing okCallBack_ below also removes the sequence's
  // Advance, so the next tap belongs to this message.
  sequence_.reset();
  sequenceIndex_ = 0;
  okCallBack_ = msg->CallBack;
  if (msg->ImgId != Functions::TutorialImgId::None) {
    if (auto* c = Character.Get()) c->SetActive(false);
    if (auto* m = Message.Get()) m->SetText(msg->Message.value_or(std::string()));
    if (auto* space = TutorialImgSpace.Get()) {
      space->SetActive(true);
      // The resource path is built from the enum value's name, so renaming a TutorialImgId value
      // changes which resource is asked for. A value without a name gives just "Tutorial/".
      const auto* name = Vessa::TypeOf<Functions::TutorialImgId>().FindEnumValue(static_cast<std::int64_t>(msg->ImgId));
      const std::string path = "Tutorial/" + std::string(name ? name->Name : std::string_view());
      if (auto product = Vessa::Rez::RezMapper::Global()->Produce<GameObjectResource>(path))
        if (auto* picture = product->Object.Get()) {
          picture->GetTransform().SetLocalPosition({0, 0, 0});
          picture->SetParent(space, false);
        }
    }
    // An illustration is laid out with the left-hand positions; the message's RightSideMode is not
    // consulted here.
    LayoutAndOpen(msg->Align, msg->Mode, false);
    return;
  }
  ShowCharacterMessage(msg->Message, msg->Character, msg->Align, msg->Mode, msg->RightSideMode);
}

void GuideDialog::ShowCharacterMessage(const Vessa::NullableString& text, Functions::TutorialCharacterTypes character,
                                       Functions::Valigns align, TutorialDialogModes mode, bool rightSide) {
  // The enum's number is used directly as the image index, so the order of the speaker images must
  // match TutorialCharacterTypes.
  if (auto* c = Character.Get()) {
    c->SetActive(true);
    if (auto* indexed = c->GetComponent<Vessa::Extensions::Tessel::IndexedImage>())
      indexed->UpdateIndex(static_cast<int>(character));
  }
  if (auto* space = TutorialImgSpace.Get()) space->SetActive(false);
  if (auto* m = Message.Get()) m->SetText(text.value_or(std::string()));
  LayoutAndOpen(align, mode, rightSide);
}

void GuideDialog::LayoutAndOpen(Functions::Valigns align, TutorialDialogModes mode, bool rightSide) {
  auto* confirm = ConfirmButton.Get();
  auto* bg = BGButton.Get();
  // Both buttons go off first, so each mode below switches on just the one it needs and nothing
  // remains from the previous message.
  if (confirm) confirm->GetSceneObject().SetActive(false);
  if (bg) bg->GetSceneObject().SetActive(false);
  SetLocalX(Character.Get(), rightSide ? CharacterRightPosition : CharacterLeftPosition);
  SetLocalX(Message ? &Message->GetSceneObject() : nullptr, rightSide ? TextRightPosition : TextLeftPosition);
  // Undoes the 0.8 alpha that an earlier delayed tip may have left.
  if (auto* b = Background.Get()) b->SetColor(Engine::Color::White());
  auto* window = Window();
  switch (mode) {
    case TutorialDialogModes::FullScreenClose:
      if (bg) bg->GetSceneObject().SetActive(true);
      if (window) window->PopUp(true, align);
      break;
    case TutorialDialogModes::ConfirmButton:
      if (confirm) confirm->GetSceneObject().SetActive(true);
      if (window) window->PopUp(true, align);
      break;
    case TutorialDialogModes::Tips:
      if (bg) bg->GetSceneObject().SetActive(true);
      if (window) window->PopUpTips(align, false);
      break;
    // Neither button is switched on, so the tip stays until something else replaces or closes it.
    case TutorialDialogModes::TipsNoClose:
      if (window) window->PopUpTips(align, false);
      break;
    case TutorialDialogModes::TipsDelayClose:
    case TutorialDialogModes::TipsDelayCloseFast: {
      if (window) window->PopUpTips(align, false);
      if (auto* b = Background.Get()) b->SetColor({1, 1, 1, 0.8f});
      // No button is active in these two modes, so the timer does the closing: after 3 seconds, or
      // 1.5 for the fast one.
      const float delay = mode == TutorialDialogModes::TipsDelayClose ? 3.0f : 1.5f;
      Engine::Ref<GuideDialog> self = GetRefAs<GuideDialog>();
      // Real time: the board may have stopped the game's clock meanwhile.
      tween_ = GetWorld().Tweens().DelayedCall(
          delay,
          [self] {
            if (auto* d = self.Get()) d->CloseAndRunCallback();
          },
          true);
      tween_->SetTarget(GetRef());
      break;
    }
  }
}

// The order matters. The callback may open the next line or set a new okCallBack_, as Advance
// does, so the window is closed and the member emptied beforehand; doing either afterwards would
// undo the callback's work. A second call finds no callback and just closes the window.
void GuideDialog::CloseAndRunCallback() {
  if (auto* window = Window()) window->Close();
  auto callback = std::move(okCallBack_);
  okCallBack_ = nullptr;
  if (callback) callback();
}

void GuideDialog::OnTap() {
  // This mode gives the tap no effect at all, so the callback stays stored.
  if (mode_ == TutorialDialogModes::TipsNoClose) return;
  if (mode_ != TutorialDialogModes::Tips) Zozad::Get().TutorialHoldOn.Invoke(0.1f);
  CloseAndRunCallback();
}

void GuideDialog::PlaySequence(const std::shared_ptr<ClientModel::DialogSequenceVo>& vo) {
  KillPendingClose();
  if (!vo || !vo->Dialog || vo->Dialog->Dialogs.empty()) {
    // With nothing to show, the caller is still told, but through the action queue and not inside
    // this call.
    if (vo && vo->CallBack) Vessa::QueuedAction::Do(vo->CallBack);
    return;
  }
  ClearIllustration();
  // ShowLine passes the mode to the layout without storing it, while OnTap reads mode_. Left at
  // TipsNoClose from an earlier tip, it would make every tap on the sequence go unheard.
  mode_ = TutorialDialogModes::FullScreenClose;
  sequence_ = vo->Dialog;
  sequenceIndex_ = 0;
  sequenceOkCallBack_ = vo->CallBack;
  okCallBack_ = Vessa::Callback<void()>([self = GetRefAs<GuideDialog>()] {
    if (auto* d = self.Get()) d->Advance();
  });
  ShowLine(0);
}

void GuideDialog::ShowLine(std::int32_t index) {
  // Covers a sequence that has ended as well as an index outside its lines; the index is tested
  // for negative values before the cast to unsigned.
  if (!sequence_ || index < 0 || static_cast<std::size_t>(index) >= sequence_->Dialogs.size()) return;
  const auto& item = sequence_->Dialogs[static_cast<std::size_t>(index)];
  if (!item) return;
  ShowCharacterMessage(item->Dialog, item->Character, item->VAlign, TutorialDialogModes::FullScreenClose,
                       item->RightSideMode);
}

void GuideDialog::Advance() {
  if (!sequence_) return;
  ++sequenceIndex_;
  if (static_cast<std::size_t>(sequenceIndex_) < sequence_->Dialogs.size()) {
    // CloseAndRunCallback emptied okCallBack_ before calling here, so it must be set again for
    // each further line.
    okCallBack_ = Vessa::Callback<void()>([self = GetRefAs<GuideDialog>()] {
      if (auto* d = self.Get()) d->Advance();
    });
    ShowLine(sequenceIndex_);
    return;
  }
  // Everything is moved into locals and the members cleared before the callback runs, so the
  // callback can start another message or sequence without having it wiped here.
  auto finished = std::move(sequence_);
  auto callback = std::move(sequenceOkCallBack_);
  okCallBack_ = nullptr;
  sequence_.reset();
  sequenceOkCallBack_ = nullptr;
  if (callback) callback();
  // Sent after the callback, with the finished sequence as its value.
  Zozad::Get().DoControllerAction.Invoke(std::make_shared<Vessa::FunctionContext>(
      std::string(Functions::GuiTypes::DialogSequenceOK), Vessa::Boxed(finished)));
}

void GuideDialog::SetupMask(const std::shared_ptr<ClientModel::SetupMaskVo>& vo) {
  // The mask is independent of the text: mode, sequence and pending close are left alone.
  if (!vo) return;
  if (auto* window = Window()) window->SetupMask(vo->Circle, vo->X, vo->Y, vo->Size);
}

// The tween is let go, not killed, because the copied pointer may refer to the original's tween.
void GuideDialog::RemapReferences(const Engine::CloneMap&) {
  // A copy starts idle: the original's pending close, callbacks and
  // sequence stay the original's.
  tween_.reset();
  okCallBack_ = nullptr;
  sequence_.reset();
  sequenceIndex_ = 0;
  sequenceOkCallBack_ = nullptr;
  // These ids name the original's registrations; the copy gets its own in OnStart.
  confirmClick_ = bgClick_ = 0;
}

const Engine::FieldTable& GuideDialog::Fields() {
  using C = GuideDialog;
  using Engine::Field;
  // Built on the first call and then shared; it holds member pointers, so one table fits every
  // dialog.
  static const Engine::FieldTable table({
      Field("background", &C::Background),
      Field("character", &C::Character),
      Field("tutorialImgSpace", &C::TutorialImgSpace),
      Field("message", &C::Message),
      Field("confirmButton", &C::ConfirmButton),
      Field("bgButton", &C::BGButton),
      Field("characterLeftPosition", &C::CharacterLeftPosition),
      Field("characterRightPosition", &C::CharacterRightPosition),
      Field("textLeftPosition", &C::TextLeftPosition),
      Field("textRightPosition", &C::TextRightPosition),
  });
  return table;
}

}  // namespace Vavovi
