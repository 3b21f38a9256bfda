#include "framework/engine/tooltip_trigger.h"

#include <exception>
#include <optional>

#include "framework/engine/engine_log.h"
#include "framework/engine/tooltip_component.h"
#include "framework/foundation/boxed.h"
#include "framework/data/data_storage.h"
#include "framework/types/object_type.h"
#include "platform/engine/fields.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"

namespace Vessa::Extensions::Tessel {

namespace {
// The client text stored under `key`; none when the record type is not
// registered or no record is stored. Through the registry's field access, so
// this layer needs no header of the model.
std::optional<std::string> FindClientText(std::string_view key) {
  TypeInfo* info = ObjectType::GetTypeInfo(TooltipTrigger::ClientTextTypeName);
  if (!info || !info->IsClass()) return std::nullopt;
  Boxed record;
  try {
    record = DataStorage::GetObject(key, &info->Type());
  } catch (const std::exception&) {
    // A data factory or resolver that fails is the same as no record here:
    // the tooltip shows its placeholder rather than failing the press.
    return std::nullopt;
  }
  if (record.IsNull()) return std::nullopt;
  Boxed value = ObjectType::GetProperty(record, "Text");
  const std::string* s = value.TryGet<std::string>();
  return s ? *s : std::string();
}

ToolTipComponent* Panel() {
  auto* panel = ToolTipComponent::Instance();
  if (!panel) EngineLog::LogWarning("TooltipTrigger : the scene has no ToolTipComponent.");
  return panel;
}
}  // namespace

std::string TooltipTrigger::GetText() const {
  if (!IsNullOrEmpty(text)) return *text;
  if (IsNullOrEmpty(BindKey)) {
    EngineLog::LogWarning("BindKey not set.");
    return "[NoBindKey]";
  }
  if (auto found = FindClientText(*BindKey)) return *found;
  EngineLog::LogWarning("ClientTextInfo not found : " + *BindKey);
  return "[" + *BindKey + "]";
}

void TooltipTrigger::StartHover(Engine::RectTransform* rect, float /*xOffSet*/) {
  if (!TriggerEnabled) return;
  if (auto* panel = Panel()) panel->ShowTooltip(GetText(), rect, TooltipSide::Bottom, XOffSet);
}

void TooltipTrigger::StartHover(Engine::Vector3 position) {
  if (!TriggerEnabled) return;
  if (auto* panel = Panel()) panel->ShowTooltip(GetText(), position);
}

void TooltipTrigger::StopHover() {
  if (auto* panel = ToolTipComponent::Instance()) panel->HideTooltip();
}

void TooltipTrigger::ShowToolTip() { StartHover(GetSceneObject().GetRectTransform(), XOffSet); }

Engine::PointerEvents TooltipTrigger::HandledPointerEvents() const {
  // Enter and exit do nothing here; taking them would only keep them from
  // the widget's ancestors, since an event goes to the nearest handler.
  return Engine::PointerEvents::Down | Engine::PointerEvents::Select | Engine::PointerEvents::Deselect;
}

void TooltipTrigger::OnPointerDown(Engine::PointerEventData& data) {
  if (AnchorTo) StartHover(GetSceneObject().GetRectTransform(), XOffSet);
  else StartHover(Engine::Vector3{data.Position.x + XOffSet, data.Position.y, 0});
}

void TooltipTrigger::OnSelect(Engine::PointerEventData&) { StartHover(GetTransform().Position()); }

void TooltipTrigger::OnDeselect(Engine::PointerEventData&) { StopHover(); }

const Engine::FieldTable& TooltipTrigger::Fields() {
  static const Engine::FieldTable table({
      // Null until given.
      Engine::Key("text", Engine::FieldKind::Text),
      Engine::Key("BindKey", Engine::FieldKind::Text),
      Engine::Field("TriggerEnabled", &TooltipTrigger::TriggerEnabled),
      Engine::Field("AnchorTo", &TooltipTrigger::AnchorTo),
      Engine::Field("XOffSet", &TooltipTrigger::XOffSet),
  });
  return table;
}

void TooltipTrigger::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext&) {
  if (props["text"].IsString()) text = props["text"].AsString();
  if (props["BindKey"].IsString()) BindKey = props["BindKey"].AsString();
}

}  // namespace Vessa::Extensions::Tessel
