#pragma once
// Interactive widgets: Button, Toggle and ToggleGroup, InputField, Dropdown.
// They are models and events; the backend draws them from their graphics.
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/graphic.h"

namespace Engine {

// The base of widgets that take the pointer. Interactable false stops its
// events; TargetGraphic is the image it tints.
// The tints of a widget's states, multiplied into its target graphic's
// colour as it is drawn (the usual defaults: a touch darker under the
// pointer, darker still pressed, greyed and half transparent disabled).
struct ColorBlock {
  Color NormalColor{1, 1, 1, 1};
  Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float ColorMultiplier = 1;
};

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class Selectable : public Component {
public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v) {
    interactable_ = v;
    if (!v) pointer_.Pressed = false;
    ApplyStateTint();
  }
  ColorBlock Colors;
  void SetColors(const ColorBlock& c) {
    Colors = c;
    ApplyStateTint();
  }
  // Disabled when not interactable, else pressed, else highlighted while
  // the pointer is over it, else normal.
  SelectionState CurrentSelectionState() const;
  Color StateTint() const;
  // Interactable, active and enabled.
  bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
  Ref<Graphic> TargetGraphic;
  // Image of the target graphic, or null.
  Image* GetTargetImage() const;
  bool IsPressed() const { return pointer_.Pressed; }
  bool IsHovered() const { return pointer_.Hovered; }

  PointerEvents HandledPointerEvents() const override;
  void OnPointerEnter(PointerEventData&) override {
    pointer_.Hovered = true;
    ApplyStateTint();
  }
  void OnPointerExit(PointerEventData&) override {
    pointer_.Hovered = false;
    ApplyStateTint();
  }
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override {
    pointer_.Pressed = false;
    ApplyStateTint();
  }
  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;
  // Sets the target graphic's tint to the current state's.
  void ApplyStateTint();

protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  void OnEnable() override { ApplyStateTint(); }
  // A widget switched off shows its graphic untinted, as before it was
  // ever touched.
  void OnDisable() override {
    pointer_ = {};
    if (Graphic* g = TargetGraphic.Get()) g->SetStateTint(Color::White());
  }

private:
  bool interactable_ = true;
  // Where the pointer is: a clone starts with it nowhere.
  struct PointerState {
    bool Pressed = false;
    bool Hovered = false;
    PointerState() = default;
    PointerState(const PointerState&) {}
    PointerState& operator=(const PointerState&) = default;
  } pointer_;
};

class Button : public ComponentBase<Button, Selectable> {
public:
  std::string_view TypeName() const override { return "Button"; }
  Event<> OnClick;
  PointerEvents HandledPointerEvents() const override;
  void OnPointerClick(PointerEventData&) override;
  // A click from code, with the same checks as one from the pointer.
  void Press();
};

class ToggleGroup;

class Toggle : public ComponentBase<Toggle, Selectable> {
public:
  std::string_view TypeName() const override { return "Toggle"; }
  bool IsOn() const { return isOn_; }
  // Raises OnValueChanged when the value changes; inside a group that does
  // not allow switching off, turning the on toggle off is refused.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Ref<ToggleGroup> Group;
  void SetGroup(ToggleGroup* group);
  // Shown while on.
  Ref<Graphic> Checkmark;
  Event<bool> OnValueChanged;

  PointerEvents HandledPointerEvents() const override;
  void OnPointerClick(PointerEventData&) override;
  static const FieldTable& Fields();

protected:
  void OnEnable() override;

private:
  void Set(bool on, bool notify);
  bool isOn_ = false;
};

// At most one toggle of the group is on; with AllowSwitchOff false, exactly
// one once any has been turned on.
class ToggleGroup : public ComponentBase<ToggleGroup> {
public:
  std::string_view TypeName() const override { return "ToggleGroup"; }
  bool AllowSwitchOff = false;
  // Toggles of the group that are active and enabled, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  static const FieldTable& Fields();

private:
  friend class Toggle;
  void NotifyOn(Toggle& t);
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  std::vector<Ref<Toggle>> toggles_;
};

enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };

// A one-line text entry. A click focuses it; while focused it takes the
// frame's typed text, Backspace deletes, Return ends the edit. Its text is
// drawn on one line: while focused its end and caret stay in the field,
// otherwise what is wider than the field is cut with an ellipsis.
class InputField : public ComponentBase<InputField, Selectable> {
public:
  std::string_view TypeName() const override { return "InputField"; }
  const std::string& GetText() const { return text_; }
  // Cut to CharacterLimit and filtered by ContentType; raises OnValueChanged
  // when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // In UTF-16 units, as the platform's text fields count; 0 for none.
  int CharacterLimit = 0;
  ContentType Content = ContentType::Standard;
  Ref<Text> TextComponent;
  Ref<Graphic> Placeholder;
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  PointerEvents HandledPointerEvents() const override;
  void OnPointerClick(PointerEventData&) override;
  void OnDeselect(PointerEventData&) override;
  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;

protected:
  void OnUpdate() override;
  void OnDisable() override;

private:
  std::string Filter(std::string_view text) const;
  void Set(std::string text, bool notify);
  void ShowCaret(bool on);
  std::string text_;
  bool focused_ = false;
};

struct DropdownOption {
  std::string Text;
  SpritePtr Image;
};

// A choice among options. A click opens the list (IsExpanded): one row per
// option over the whole canvas it stands in, below the dropdown or above it
// where there is no room below, scrolling when it fits neither side. A tap
// on a row chooses that option and closes the list, raising OnValueChanged
// when the value changed; a tap anywhere else closes it. The list lives
// outside the dropdown's own tree, so it draws above the window holding the
// dropdown; it goes when the dropdown is switched off or destroyed.
class Dropdown : public ComponentBase<Dropdown, Selectable> {
public:
  std::string_view TypeName() const override { return "Dropdown"; }
  std::vector<DropdownOption> Options;
  int Value() const { return value_; }
  // Clamped to the options; raises OnValueChanged on a change.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();
  Ref<Text> CaptionText;
  Event<int> OnValueChanged;
  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();
  // Chooses an option of the open list (or from code).
  void SelectOption(int index);
  // The open list's root object, null while closed or without a canvas.
  SceneObject* ShownList() const { return list_.Object.Get(); }
  // The row object of an option in the open list, or null.
  SceneObject* ShownOption(int index) const;

  PointerEvents HandledPointerEvents() const override;
  void OnPointerClick(PointerEventData&) override;
  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;

protected:
  void OnDisable() override;

private:
  void Set(int v, bool notify);
  void BuildList(SceneObject& canvasRoot);
  int value_ = 0;
  bool expanded_ = false;
  // The open list belongs to this dropdown alone: a clone starts closed.
  struct ListState {
    Ref<SceneObject> Object;
    std::vector<Ref<SceneObject>> Rows;
    ListState() = default;
    ListState(const ListState&) {}
    ListState& operator=(const ListState&) { return *this; }
  } list_;
};

}  // namespace Engine
