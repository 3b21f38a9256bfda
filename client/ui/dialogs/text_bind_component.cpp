/*
 * Puts stored client texts on labels and wires up a few small widgets for value bars, halos and
 * buttons. A text binding first remembers its label's own text and size, then queues a pass that
 * looks up the record under its key. Texts taken from a record all go through Show, which sizes
 * the label from the remembered size and marks the binding as written; the red markers for a
 * missing key or record bypass it. The queued pass gives way to that mark and to a label whose
 * text has changed. The widgets skip scene references that are absent, and the two button
 * components add a click listener at their start.
 */
#include "client/ui/dialogs/text_bind_component.h"

#include <cmath>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "framework/data/data_storage.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "game/view/effects/effect_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"

namespace Vavovi {

namespace {

constexpr Engine::Color kTextBindMarkerRed{1, 0, 0, 1};

// A number is cast as it stands, with no range check, so a value outside the three targets can end
// up in BindTarget. An unknown name, or a value that is neither number nor string, leaves the kept
// target in place.
Model::TextBindTarget TextBindTargetFromScene(const Engine::SceneValue& v, Model::TextBindTarget kept) {
  if (v.IsNumber()) return static_cast<Model::TextBindTarget>(v.AsInt());
  if (v.IsString()) {
    const std::string& name = v.AsString();
    if (name == "Text") return Model::TextBindTarget::Text;
    if (name == "Description") return Model::TextBindTarget::Description;
    if (name == "Brief") return Model::TextBindTarget::Brief;
  }
  return kept;
}

// The selected text formatted; another target shows the empty string.
std::string TextBindFormattedText(const Model::ClientTextInfo& info, Model::TextBindTarget target,
                          std::span<const Vessa::FormatArg> args) {
  switch (target) {
    case Model::TextBindTarget::Text: return info.GetTextFormat(args);
    case Model::TextBindTarget::Description: return info.GetDescriptionFormat(args);
    case Model::TextBindTarget::Brief: return info.GetBriefFormat(args);
  }
  return std::string();
}

}  // namespace

// ---- TextBindComponent ----------------------------------------------------------

const Engine::FieldTable& TextBindComponent::Fields() {
  using C = TextBindComponent;
  using Engine::Field;
  using Engine::Key;
  static const Engine::FieldTable table({
      Field("BindKey", &C::BindKey),
      Key("BindTarget", {"Text", "Description", "Brief"}),
  });
  return table;
}

// The target may also be given as its number, which no row reads.
void TextBindComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext&) {
  if (props.Has("BindTarget")) BindTarget = TextBindTargetFromScene(props["BindTarget"], BindTarget);
}

// Returns null while the object has no text component. That miss is not remembered, so a label
// added later is found by the next call.
Engine::Text* TextBindComponent::Label() const {
  if (auto* label = _label.Ref.Get()) return label;
  auto* label = GetComponent<Engine::Text>();
  if (label) _label.Ref = label->GetRefAs<Engine::Text>();
  return label;
}

void TextBindComponent::TakeOrigin() {
  // Only the first label found counts. Taking the origin again after a write would record the
  // bound text and an already scaled size as the label's own.
  if (_originTaken) return;
  if (const auto* label = Label()) {
    _originText = label->GetText();
    _originSize = label->FontSize;
    _originTaken = true;
  }
}

void TextBindComponent::OnCreate() { TakeOrigin(); }

void TextBindComponent::OnStart() {
  // The queued action holds a handle, not this, because the component may be destroyed before the
  // queue runs; the handle then reads null and the pass does nothing.
  const Engine::Ref<TextBindComponent> self = GetRefAs<TextBindComponent>();
  // A text set by code before the queue pass (a dialog's Handle in the same
  // tick) wins over the binding.
  Vessa::QueuedAction::Do([self] {
    if (auto* me = self.Get()) me->BindNow();
  });
}

void TextBindComponent::BindNow() {
  TakeOrigin();
  const auto* label = Label();
  // Two checks are needed: _written catches texts that came through Show, even one equal to the
  // first text, while the comparison catches a text set directly on the label. A marker also
  // changes the text, so a second pass does not repeat it or its warning.
  if (!_written && label && label->GetText() == _originText) UpdateText();
}

// Does not look at _written, so an explicit call replaces a text handed over earlier with the one
// the key names.
void TextBindComponent::UpdateText() {
  TakeOrigin();
  auto* label = Label();
  if (BindKey.empty()) {
    if (label) {
      label->SetText("[NoBindKey]");
      label->SetColor(kTextBindMarkerRed);
    }
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("BindKey not set.")));
    return;
  }
  if (const auto info = Vessa::DataStorage::GetObject<Model::ClientTextInfo>(BindKey)) {
    UpdateClientTextInfo(*info);
    return;
  }
  if (label) {
    label->SetText("[" + BindKey + "]");
    label->SetColor(kTextBindMarkerRed);
    // Cut toward zero: an origin size of 30 gives 30 × 0.4 = 12. The marker for an empty key
    // leaves the size alone.
    label->FontSize = static_cast<int>(static_cast<float>(_originSize) * MissingSizeRate);
  }
  Vessa::Logs::LogWarning(Vessa::Boxed("ClientTextInfo not found : " + BindKey));
}

void TextBindComponent::Show(std::string text, const Model::ClientTextInfo& info) {
  // Must come before SetText. While the object has never been active, OnCreate has not taken the
  // origin yet, and the new text would be remembered as the label's own.
  TakeOrigin();
  auto* label = Label();
  if (!label) return;
  // Set only once a label is there to write on; a call without one leaves the queued pass free to
  // bind.
  _written = true;
  label->SetText(std::move(text));
  label->FontSize = info.GetFontSize(_originSize);
}

void TextBindComponent::UpdateClientTextInfo(const Model::ClientTextInfo& info) {
  // A record that yields no text for the target empties the label and does not show a marker.
  Show(info.GetBindText(BindTarget).value_or(std::string()), info);
}

void TextBindComponent::UpdateClientTextInfo(Model::TextBindTarget target, const Model::ClientTextInfo& info) {
  // The target is stored, not just used for this write, so later calls without a target,
  // UpdateText included, keep showing the same part of the record.
  BindTarget = target;
  UpdateClientTextInfo(info);
}

void TextBindComponent::UpdateClientTextInfoFormat(const Model::ClientTextInfo& info,
                                                   std::span<const Vessa::FormatArg> args) {
  Show(TextBindFormattedText(info, BindTarget, args), info);
}

void TextBindComponent::UpdateClientTextInfoFormat(Model::TextBindTarget target, const Model::ClientTextInfo& info,
                                                   std::span<const Vessa::FormatArg> args) {
  BindTarget = target;
  UpdateClientTextInfoFormat(info, args);
}

// ---- ValueProgressComponent -------------------------------------------------------

const Engine::FieldTable& ValueProgressComponent::Fields() {
  using C = ValueProgressComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Icon", &C::Icon),
      Field("Progress", &C::Progress),
      Field("ProgressFull", &C::ProgressFull),
      Field("Text", &C::Text),
  });
  return table;
}

void ValueProgressComponent::SetIcon(int index) {
  auto* icon = Icon.Get();
  if (!icon) return;
  if (index < 1) {
    icon->GetSceneObject().SetActive(false);
    return;
  }
  // An earlier index below 1 may have switched the object off, so it is switched on again before
  // the sprite changes.
  icon->GetSceneObject().SetActive(true);
  icon->UpdateIndex(index);
}

void ValueProgressComponent::SetText(std::string_view text) {
  if (auto* digits = Text.Get()) digits->UpdateText(std::string(text));
}

void ValueProgressComponent::SetTextColor(Engine::Color color) {
  if (auto* digits = Text.Get()) digits->UpdateColor(color);
}

void ValueProgressComponent::SetProgress(float progress) {
  if (auto* bar = Progress.Get()) {
    bar->GetSceneObject().SetActive(true);
    // NaN is replaced by 0 beforehand because it compares false with both ends of a range; other
    // values are passed on as they are, and the image limits them.
    bar->SetFillAmount(std::isnan(progress) ? 0.0f : progress);
  }
  if (auto* full = ProgressFull.Get()) full->GetSceneObject().SetActive(false);
}

// The bar keeps its last fill amount while hidden; SetProgress sets a new one when it brings the
// bar back.
void ValueProgressComponent::SetProgressFull() {
  if (auto* bar = Progress.Get()) bar->GetSceneObject().SetActive(false);
  if (auto* full = ProgressFull.Get()) full->GetSceneObject().SetActive(true);
}

// ---- HaloEffect -------------------------------------------------------------------

void HaloEffect::Play() {
  GetSceneObject().SetActive(true);
  Game::EffectHelper::RotationEffect(GetSceneObject().GetTransform(), true);
}

void HaloEffect::Stop() {
  Game::EffectHelper::RotationEffect(GetSceneObject().GetTransform(), false);
  GetSceneObject().SetActive(false);
}

// ---- NormalButtonClick --------------------------------------------------------------

void NormalButtonClick::OnStart() {
  auto* button = GetComponent<Engine::Button>();
  if (!button) return;
  // Captures nothing of this component: the sound stays with the button for
  // its whole life, as the click it belongs to.
  button->OnClick.Add([] { Zozad::Get().PlayClick.Invoke(); });
}

// ---- WindowCloseButton --------------------------------------------------------------

void WindowCloseButton::OnStart() {
  auto* button = GetComponent<Engine::Button>();
  if (!button) return;
  // The handle reads null once this component is gone; the window is looked
  // up at the click, so a button moved to another window closes that one.
  button->OnClick.Add([self = GetRefAs<WindowCloseButton>()] {
    auto* me = self.Get();
    if (!me) return;
    // With no pop-up window above the button the look-up gives null and the click does nothing.
    if (auto* window = me->GetSceneObject().GetComponentInParent<PopUpWindowComponent>()) window->Close();
  });
}

}  // namespace Vavovi
