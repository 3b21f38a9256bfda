/*
 * Runs the tappable UI widgets: a base that turns pointer and interactable state into a tint, and
 * on it a button, a toggle with its group, a one-line text field and a dropdown. Taps arrive as
 * OnPointer calls, pass an interactable check, and end in an event or a value change. The Set
 * methods drop an unchanged value, store a new one, update the linked graphics and then notify, so
 * listeners read settled state. Links between objects are Ref handles, tested at use because the
 * target may be gone. LoadProperties handles the scene keys that need more than a plain copy.
 */
#include "platform/engine/selectable.h"

#include <algorithm>

#include "platform/engine/fields.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/layout.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Engine {

// --- Selectable --------------------------------------------------------------

Image* Selectable::GetTargetImage() const { return dynamic_cast<Image*>(TargetGraphic.Get()); }

PointerEvents Selectable::HandledPointerEvents() const {
  return PointerEvents::Enter | PointerEvents::Exit | PointerEvents::Down | PointerEvents::Up;
}

// The tint is reapplied even when the press is refused; the state is then worked out from the
// flags as they stand.
void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pointer_.Pressed = true;
  ApplyStateTint();
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats hovered. A
// widget that is both hovered and pressed therefore shows the pressed colour.
SelectionState Selectable::CurrentSelectionState() const {
  if (!interactable_) return SelectionState::Disabled;
  if (pointer_.Pressed) return SelectionState::Pressed;
  if (pointer_.Hovered) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Scales the state's colour by the multiplier and clamps each channel, alpha included, to 0..1.
// With a multiplier of 2, a channel of 0.3 becomes 0.6 and one of 0.6 stops at 1. The comparisons
// are arranged so that NaN ends up as 0.
Color Selectable::StateTint() const {
  Color c;
  switch (CurrentSelectionState()) {
    case SelectionState::Normal: c = Colors.NormalColor; break;
    case SelectionState::Highlighted: c = Colors.HighlightedColor; break;
    case SelectionState::Pressed: c = Colors.PressedColor; break;
    case SelectionState::Disabled: c = Colors.DisabledColor; break;
  }
  auto clamp = [](float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; };
  float m = Colors.ColorMultiplier;
  return {clamp(c.r * m), clamp(c.g * m), clamp(c.b * m), clamp(c.a * m)};
}

void Selectable::ApplyStateTint() {
  if (!IsActiveAndEnabled()) return;
  if (Graphic* g = TargetGraphic.Get()) g->SetStateTint(StateTint());
}

// The table is built on the first call and shared by all instances. A Field is bound to a member,
// while a Key such as "colors" has no member here and is read by hand in LoadProperties.
const FieldTable& Selectable::Fields() {
  static const FieldTable table({
      Field("interactable", &Selectable::interactable_),
      Key("colors", FieldKind::Settings),
      Field("targetGraphic", &Selectable::TargetGraphic).Optional(),
  });
  return table;
}

void Selectable::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  // Each colour passes its current value as the fallback, so scene data may name just the states
  // it wants to change.
  const SceneValue& colors = props["colors"];
  Colors.NormalColor = colors["normal"].AsColor(Colors.NormalColor);
  Colors.HighlightedColor = colors["highlighted"].AsColor(Colors.HighlightedColor);
  Colors.PressedColor = colors["pressed"].AsColor(Colors.PressedColor);
  Colors.DisabledColor = colors["disabled"].AsColor(Colors.DisabledColor);
  Colors.ColorMultiplier = colors["multiplier"].AsFloat(Colors.ColorMultiplier);
  (void)ctx;
  // A widget without a named target tints the graphic on its own object.
  if (!TargetGraphic)
    if (auto* g = GetSceneObject().GetComponent<Graphic>()) TargetGraphic = g->GetRefAs<Graphic>();
}

// --- Button ------------------------------------------------------------------

PointerEvents Button::HandledPointerEvents() const {
  return Selectable::HandledPointerEvents() | PointerEvents::Click;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// The interactable check is here and not in OnPointerClick, so a direct call is refused in the
// same way as a tap.
void Button::Press() {
  if (!IsInteractable()) return;
  OnClick.Invoke();
}

// --- Toggle ------------------------------------------------------------------

PointerEvents Toggle::HandledPointerEvents() const {
  return Selectable::HandledPointerEvents() | PointerEvents::Click;
}

// Only the tap path checks IsInteractable; SetIsOn called from code still changes a toggle that
// the user cannot tap.
void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// With A on and B tapped in one group, B stores true and shows its checkmark, NotifyOn(B) turns A
// off and A's listeners hear false, and then B's listeners hear true. The early return on an
// unchanged value ends repeated calls. The state must be stored before the group is told, since
// the group looks at IsOn of its members.
void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = Group.Get();
  if (!on && g && !g->AllowSwitchOff && IsActiveAndEnabled()) {
    // The on toggle of a group that must keep one on stays on, unless
    // another is on as well.
    bool otherOn = false;
    for (auto* t : g->ActiveToggles()) otherOn = otherOn || (t != this && t->isOn_);
    if (!otherOn) return;
  }
  isOn_ = on;
  if (auto* c = Checkmark.Get()) c->GetSceneObject().SetActive(on);
  if (on && g) g->NotifyOn(*this);
  if (notify) OnValueChanged.Invoke(on);
}

// Group must be assigned before the new group is told, because ActiveToggles skips a toggle whose
// Group is a different one. A toggle that arrives already on turns the new group's other active
// toggles off. Null just leaves the old group.
void Toggle::SetGroup(ToggleGroup* group) {
  if (auto* old = Group.Get()) old->Unregister(*this);
  Group = group ? group->GetRefAs<ToggleGroup>() : Ref<ToggleGroup>();
  if (group) {
    group->Register(*this);
    if (isOn_) group->NotifyOn(*this);
  }
}

// A group loaded from the scene sets the handle alone, so the toggle joins the group's list here.
// Enabling again is harmless, as Register ignores a toggle it already holds.
void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (auto* g = Group.Get()) g->Register(*this);
}

const FieldTable& Toggle::Fields() {
  static const FieldTable table(Selectable::Fields(), {
      Field("isOn", &Toggle::isOn_),
      Field("graphic", &Toggle::Checkmark).Optional(),
      Field("group", &Toggle::Group).Optional(),
  });
  return table;
}

// Filters the list to toggles that are alive, active and still point back at this group, so a
// stale entry has no say in the keep-one rule. The result is a separate vector, so a listener that
// registers or unregisters a toggle does not disturb a caller's loop.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (auto* t = r.Get(); t && t->IsActiveAndEnabled() && t->Group.Get() == this) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto* t : ActiveToggles())
    if (t->IsOn()) return true;
  return false;
}

// The keep-one rule is lifted for the loop; otherwise the last toggle still on would refuse to go
// off in Toggle::Set. The previous setting is put back afterwards.
void ToggleGroup::SetAllTogglesOff() {
  bool keep = AllowSwitchOff;
  AllowSwitchOff = true;
  for (auto* t : ActiveToggles()) t->SetIsOn(false);
  AllowSwitchOff = keep;
}

// Called after `on` has stored its new state. The others go off through SetIsOn, so their
// listeners are told even when `on` itself was set without notifying. Switching off never calls
// back into NotifyOn, so this does not recurse.
void ToggleGroup::NotifyOn(Toggle& on) {
  for (auto* t : ActiveToggles())
    if (t != &on && t->IsOn()) {
      // Turning the others off must not be refused by the keep-one rule.
      bool keep = AllowSwitchOff;
      AllowSwitchOff = true;
      t->SetIsOn(false);
      AllowSwitchOff = keep;
    }
}

// Keeps each toggle in the list once, and sweeps out handles of destroyed toggles before adding,
// so the list does not grow with dead entries.
void ToggleGroup::Register(Toggle& t) {
  for (auto& r : toggles_)
    if (r.Get() == &t) return;
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  toggles_.push_back(t.GetRefAs<Toggle>());
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

const FieldTable& ToggleGroup::Fields() {
  static const FieldTable table({Field("allowSwitchOff", &ToggleGroup::AllowSwitchOff)});
  return table;
}

// --- InputField --------------------------------------------------------------

namespace {
// UTF-16 units of the code point starting with this lead byte.
int Utf16UnitsOfLead(unsigned char c) { return c >= 0xF0 ? 2 : 1; }
// Byte length of a UTF-8 sequence, judged by its first byte. It is at least 1, so the loop in
// Filter always moves forward.
std::size_t Utf8Length(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;  // a stray continuation byte counts alone
}
}  // namespace

PointerEvents InputField::HandledPointerEvents() const {
  return Selectable::HandledPointerEvents() | PointerEvents::Click | PointerEvents::Select | PointerEvents::Deselect;
}

// Keeps the characters the content type allows, a whole code point at a time, so a multi-byte
// character is never split by the limit. For decimals "-1.5.2" becomes "-1.52": the second point
// is dropped and the rest goes on. A minus counts only as the first character kept.
std::string InputField::Filter(std::string_view in) const {
  std::string out;
  int units = 0;
  for (std::size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    // A sequence cut short at the end of the input is limited to the bytes that are there.
    std::size_t len = std::min(Utf8Length(c), in.size() - i);
    bool ok = true;
    switch (Content) {
      case ContentType::IntegerNumber:
        ok = (c >= '0' && c <= '9') || (c == '-' && out.empty());
        break;
      case ContentType::DecimalNumber:
        ok = (c >= '0' && c <= '9') || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
        break;
      case ContentType::Alphanumeric:
        ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        break;
      default:
        ok = c >= 0x20 && c != 0x7f;  // no control characters in a one-line field
    }
    if (ok) {
      int u = Utf16UnitsOfLead(c);
      // The limit counts UTF-16 units, so a four-byte character costs 2. With a limit of 3, "ab"
      // followed by such a character stops at "ab", and nothing after it is taken even if it would
      // fit. Zero or less means no limit.
      if (CharacterLimit > 0 && units + u > CharacterLimit) break;
      units += u;
      out.append(in.substr(i, len));
    }
    i += len;
  }
  return out;
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

// Compares the filtered text, not the raw input, with the current one, so typing a refused
// character changes nothing and raises no event.
void InputField::Set(std::string text, bool notify) {
  std::string f = Filter(text);
  if (f == text_) return;
  text_ = std::move(f);
  if (auto* t = TextComponent.Get()) {
    // What was typed shows as typed: markup in it is text, not style; and
    // on one line, cut at the field when it is wider.
    t->RichText = false;
    t->HorizontalOverflow = HorizontalWrapMode::Overflow;
    t->VerticalOverflow = VerticalWrapMode::Truncate;
    // Only the label gets the stars: "abc" shows as "***", while text_ and the listeners have the
    // real text.
    t->SetText(Content == ContentType::Password ? std::string(text_.size(), '*') : text_);
  }
  if (auto* p = Placeholder.Get()) p->GetSceneObject().SetActive(text_.empty());
  if (notify) OnValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
  ShowCaret(true);
}

// The focus flag is cleared before OnEndEdit, so a listener that deactivates the field again
// returns at once and the event is raised once per edit.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  ShowCaret(false);
  OnEndEdit.Invoke(text_);
}

// Set writes these overflow modes only when the text changes, so a field focused before any edit
// needs them set here as well.
void InputField::ShowCaret(bool on) {
  if (auto* t = TextComponent.Get()) {
    t->HorizontalOverflow = HorizontalWrapMode::Overflow;
    t->VerticalOverflow = VerticalWrapMode::Truncate;
    t->EditCaret = on;
  }
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect(PointerEventData&) { DeactivateInputField(); }

// Drops the focus directly and not through DeactivateInputField, so disabling a field in mid-edit
// does not raise OnEndEdit.
void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
  ShowCaret(false);
}

// Works on a copy and hands it to Set once, so a backspace and typed characters in the same frame
// give one change event.
void InputField::OnUpdate() {
  if (!focused_) return;
  Input& in = GetWorld().GetInput();
  std::string t = text_;
  if (in.GetKeyDown(KeyCode::Backspace) && !t.empty()) {
    // Remove the last code point, not just its last byte.
    std::size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    t.erase(i);
  }
  t += in.InputString();
  if (t != text_) Set(std::move(t), true);
  // Return is handled last, so characters typed in the same frame are already in the text that
  // OnEndEdit reports.
  if (in.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

const FieldTable& InputField::Fields() {
  static const FieldTable table(Selectable::Fields(), {
      Field("characterLimit", &InputField::CharacterLimit),
      Field("contentType", &InputField::Content,
            {{"Standard", ContentType::Standard},
             {"IntegerNumber", ContentType::IntegerNumber},
             {"DecimalNumber", ContentType::DecimalNumber},
             {"Alphanumeric", ContentType::Alphanumeric},
             {"Password", ContentType::Password}}),
      Field("textComponent", &InputField::TextComponent).Optional(),
      Field("placeholder", &InputField::Placeholder).Optional(),
      // Filtered by the limit and the content type, so read after them.
      Key("text", FieldKind::Text),
  });
  return table;
}

void InputField::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  Selectable::LoadProperties(props, ctx);
  // A missing key leaves the text alone. Loaded text passes the same filter as typing but raises
  // no event.
  if (const SceneValue& text = props["text"]; !text.IsNull()) text_ = Filter(text.AsString(text_));
}

// --- Dropdown ----------------------------------------------------------------

PointerEvents Dropdown::HandledPointerEvents() const {
  return Selectable::HandledPointerEvents() | PointerEvents::Click;
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (expanded_ || !IsInteractable() || Options.empty()) return;
  expanded_ = true;
  // The outermost canvas: a list inside an inner one would be drawn under
  // whatever the outer canvas puts after it.
  SceneObject* canvasRoot = nullptr;
  // Walks all the way to the root without stopping at a match, so the last canvas found is the
  // outermost.
  for (SceneObject* o = &GetSceneObject(); o; o = o->Parent())
    if (o->GetComponent<Canvas>() && o->GetRectTransform()) canvasRoot = o;
  if (canvasRoot) BuildList(*canvasRoot);
}

// May be called when nothing is open. The handles are dropped first, so ShownOption returns null
// from here on even though the objects live a little longer.
void Dropdown::Hide() {
  expanded_ = false;
  SceneObject* list = list_.Object.Get();
  list_.Object = {};
  list_.Rows.clear();
  if (!list || list->IsPendingDestroy()) return;
  // Gone from the screen and from taps at once, though destruction waits
  // for the engine's safe point.
  list->SetActive(false);
  GetWorld().Destroy(list);
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

// Rows are stored in option order, so the index is that of the option. Null when the index is out
// of range or the list is closed.
SceneObject* Dropdown::ShownOption(int index) const {
  if (index < 0 || index >= static_cast<int>(list_.Rows.size())) return nullptr;
  return list_.Rows[static_cast<std::size_t>(index)].Get();
}

namespace {
void Stretch(RectTransform& r) {
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
}
// A rectangle across its parent's width, hanging from its parent's top.
void TopRow(RectTransform& r, float top, float height) {
  // With the pivot on the top edge, the anchored position places that edge; y runs up, so a
  // distance down from the top is negative.
  r.SetAnchorMin({0, 1});
  r.SetAnchorMax({1, 1});
  r.SetPivot({0.5f, 1});
  r.SetSizeDelta({0, height});
  r.SetAnchoredPosition({0, -top});
}
}  // namespace

// Builds a full-canvas list holding the blocker and then the options panel, which holds the
// content and its rows. The blocker must be made before the panel: later siblings lie on top, so
// the rows stay above it.
void Dropdown::BuildList(SceneObject& canvasRoot) {
  World& world = GetWorld();
  const int layer = GetSceneObject().Layer();
  const auto make = [&](const char* name, SceneObject* parent) {
    SceneObject* o = world.CreateUIObject(name, parent);
    o->SetLayer(layer);
    return o;
  };
  // Each listener holds a handle: a tap after the dropdown is gone does
  // nothing.
  const Ref<Dropdown> self = GetRefAs<Dropdown>();

  // Last child of the canvas, so it draws over everything in it.
  SceneObject* list = make("Dropdown List", &canvasRoot);
  RectTransform& listRect = *list->GetRectTransform();
  Stretch(listRect);
  list_.Object = list->GetRef();

  // Takes every tap outside the rows; invisible, but a hit catcher.
  SceneObject* blocker = make("Blocker", list);
  Stretch(*blocker->GetRectTransform());
  blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
  blocker->AddComponent<Button>()->OnClick.Add([self] {
    if (auto* d = self.Get()) d->Hide();
  });

  const Rect area = listRect.GetRect();
  // Both rectangles are in the list's own space, so the room above and below can be had by
  // subtraction. Without a rectangle of its own, the dropdown counts as a point at the centre of
  // the area.
  const Rect box = GetSceneObject().GetRectTransform()
                       ? GetSceneObject().GetRectTransform()->GetBoundsRelativeTo(list->GetTransform())
                       : Rect(area.Center().x, area.Center().y, 0, 0);
  const float rowHeight = box.height > 1 ? box.height : 40;
  const int n = static_cast<int>(Options.size());
  const float full = rowHeight * static_cast<float>(n);
  const float below = std::max(0.0f, box.yMin() - area.yMin());
  const float above = std::max(0.0f, area.yMax() - box.yMax());
  // Opens downwards when everything fits below, or when it fits on neither side and below is at
  // least as roomy. With rows of 40, 100 below and 460 above: 2 options (80) open down, 10 (400)
  // open up in full, and 20 (800) open up, cut to 460 and scrolled.
  const bool down = full <= below || (full > above && below >= above);
  const float height = std::min(full, down ? below : above);

  SceneObject* panel = make("Options", list);
  RectTransform& panelRect = *panel->GetRectTransform();
  // The pivot is on the edge that touches the dropdown, so the panel grows away from it whatever
  // its height.
  panelRect.SetPivot({0.5f, down ? 1.0f : 0.0f});
  panelRect.SetSizeDelta({box.width, height});
  panelRect.SetAnchoredPosition({box.Center().x - area.Center().x, (down ? box.yMin() : box.yMax()) - area.Center().y});
  panel->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.25f, 1});

  SceneObject* content = make("Content", panel);
  RectTransform& contentRect = *content->GetRectTransform();
  TopRow(contentRect, 0, full);
  // Scrolls only when the rows do not all fit, which also keeps the clamp's upper bound above
  // zero. With 800 of rows in a height of 460, option 5 at 40 per row gives an offset of 200,
  // while option 15 would give 600 and is held at 340.
  if (height < full) {
    auto* scroll = panel->AddComponent<ScrollArea>();
    scroll->Horizontal = false;
    scroll->Content = contentRect.GetRefAs<RectTransform>();
    scroll->Viewport = panelRect.GetRefAs<RectTransform>();
    // The chosen option in view, as near the top as the list allows.
    contentRect.SetAnchoredPosition({0, std::clamp(rowHeight * static_cast<float>(value_), 0.0f, full - height)});
  }

  const Text* caption = CaptionText.Get();
  const Graphic* face = TargetGraphic.Get();
  const Color rowColor = face ? face->GetColor() : Color::White();
  // The chosen row is the same colour darkened by a fifth, with its alpha unchanged.
  const Color chosenColor{rowColor.r * 0.8f, rowColor.g * 0.8f, rowColor.b * 0.8f, rowColor.a};
  list_.Rows.clear();
  for (int i = 0; i < n; ++i) {
    SceneObject* row = make("Item", content);
    row->SetName("Item " + std::to_string(i));
    // A hair apart, so neighbouring rows read as separate.
    TopRow(*row->GetRectTransform(), rowHeight * static_cast<float>(i) + 1, rowHeight - 2);
    row->AddComponent<Image>()->SetColor(i == value_ ? chosenColor : rowColor);
    row->AddComponent<Button>()->OnClick.Add([self, i] {
      if (auto* d = self.Get()) d->SelectOption(i);
    });
    SceneObject* label = make("Text", row);
    Stretch(*label->GetRectTransform());
    auto* text = label->AddComponent<Text>();
    // The label covers the whole row, so it must not catch the taps meant for the row's button.
    text->RaycastTarget = false;
    if (caption) {
      text->Font = caption->Font;
      text->FontSize = caption->FontSize;
      text->Alignment = caption->Alignment;
      text->SetColor(caption->GetColor());
    } else {
      text->Alignment = TextAnchor::MiddleCenter;
      text->SetColor({0, 0, 0, 1});
    }
    text->HorizontalOverflow = HorizontalWrapMode::Overflow;
    text->VerticalOverflow = VerticalWrapMode::Truncate;
    text->BestFit = true;
    text->SetText(Options[static_cast<std::size_t>(i)].Text);
    list_.Rows.push_back(row->GetRef());
  }
}

// Closes the list before the value changes, so listeners find the dropdown closed. Choosing the
// current option still closes it but raises no event. This runs inside a click on one of the
// list's own rows, which is why Hide's deferred destruction matters.
void Dropdown::SelectOption(int index) {
  Hide();
  SetValue(index);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

// Clamps to the options: with three of them, 7 becomes 2, and if 2 was already chosen nothing is
// raised. The empty case is handled apart because std::clamp needs a lower bound no greater than
// the upper.
void Dropdown::Set(int v, bool notify) {
  int n = static_cast<int>(Options.size());
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) OnValueChanged.Invoke(value_);
}

// The range is checked again because Options may have changed since value_ was clamped; an index
// with no option clears the caption.
void Dropdown::RefreshShownValue() {
  auto* t = CaptionText.Get();
  if (!t) return;
  int n = static_cast<int>(Options.size());
  t->SetText(value_ >= 0 && value_ < n ? Options[static_cast<std::size_t>(value_)].Text : std::string());
}

const FieldTable& Dropdown::Fields() {
  static const FieldTable table(Selectable::Fields(), {
      // Each a text, or {"text", "image"}.
      Key("options", FieldKind::List, FieldKind::Settings),
      Field("captionText", &Dropdown::CaptionText).Optional(),
      // Clamped to the options, so read after them.
      Key("value", FieldKind::Integer),
  });
  return table;
}

void Dropdown::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  Selectable::LoadProperties(props, ctx);
  for (const SceneValue& o : props["options"].Items())
    Options.push_back({o.IsString() ? o.AsString() : o["text"].AsString(""), ctx.ResolveSprite(o["image"])});
  // Runs after the options are read, since the loaded value is clamped to their number. The
  // caption is refreshed directly, so loading raises no change event.
  int n = static_cast<int>(Options.size());
  value_ = n == 0 ? 0 : std::clamp(props["value"].AsInt(0), 0, n - 1);
  RefreshShownValue();
}

}  // namespace Engine
