#pragma once
// Opens the scene's tooltip panel (ToolTipComponent) for a widget: on a
// press, below the widget (AnchorTo) or at the pointer; on selection, at the
// widget's position; a deselection hides it. The text is `text`, or the
// client text stored under BindKey in the configuration data.
//
// Threads: main thread only.
#include <string>
#include <string_view>

#include "framework/foundation/text.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace Vessa::Extensions::Tessel {

class TooltipTrigger : public Engine::ComponentBase<TooltipTrigger> {
public:
  std::string_view TypeName() const override { return "TooltipTrigger"; }

  // Shown as it is when not empty.
  NullableString text;
  // Key of the client text record shown when `text` is empty.
  NullableString BindKey;
  bool TriggerEnabled = true;
  // A press places the panel below this widget rather than at the pointer.
  bool AnchorTo = true;
  float XOffSet = 0;

  // The full name of the client text record, looked up in the type registry
  // at run time (the record belongs to the model, above this layer); its
  // first field "Text" is the text.
  static constexpr std::string_view ClientTextTypeName = "Vavovi.Model.ClientTextInfo";

  // Opens the tooltip below this widget, for screens that open it from code.
  void ShowToolTip();
  // Opens the tooltip below `rect` with this trigger's XOffSet; the
  // argument offset is not used (screens rely on the field). Nothing unless
  // TriggerEnabled.
  void StartHover(Engine::RectTransform* rect, float xOffSet);
  // Opens the tooltip at a screen point. Nothing unless TriggerEnabled.
  void StartHover(Engine::Vector3 position);
  void StopHover();
  // Never fails: a missing key or record gives a warning and a placeholder
  // ("[NoBindKey]", "[<key>]").
  std::string GetText() const;

  Engine::PointerEvents HandledPointerEvents() const override;
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnSelect(Engine::PointerEventData& data) override;
  void OnDeselect(Engine::PointerEventData& data) override;

  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;
};

}  // namespace Vessa::Extensions::Tessel
