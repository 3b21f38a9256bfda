#include "client/ui/dialogs/dialog_host.h"

#include <algorithm>

#include "platform/engine/fields.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi {

const Engine::FieldTable& DialogHost::Fields() {
  using C = DialogHost;
  using Engine::Field;
  using Engine::Key;
  static const Engine::FieldTable table({
      Field("Windows", &C::Windows),
      Key("Settings", Engine::FieldKind::Settings),
      Field("FitSize", &C::FitSize).Optional(),
  });
  return table;
}

void DialogHost::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext&) {
  // Kept whole: each window's part is read as its components load it.
  if (props.Has("Settings")) Settings = props["Settings"];
}

float DialogHost::FitScale(Engine::Vector2 fitSize, Engine::Vector2 room) {
  float scale = 1;
  if (fitSize.x > 0 && room.x > 0) scale = std::min(scale, room.x / fitSize.x);
  if (fitSize.y > 0 && room.y > 0) scale = std::min(scale, room.y / fitSize.y);
  return scale;
}

void DialogHost::Fit() {
  if (!(FitSize.x > 0) && !(FitSize.y > 0)) return;
  auto* rect = GetSceneObject().GetRectTransform();
  const Engine::SceneObject* parent = GetSceneObject().Parent();
  const Engine::RectTransform* parentRect = parent ? parent->GetRectTransform() : nullptr;
  if (!rect || !parentRect) return;
  const Engine::Rect r = parentRect->GetRect();
  const Engine::Vector2 room{r.width, r.height};
  // A canvas without an area (a window shrunk to nothing) has no room to
  // fit to: the last fit stays.
  if (!(room.x > 0) || !(room.y > 0)) return;
  fittedRoom_ = room;
  const float scale = FitScale(FitSize, room);
  // Stretched over the parent and grown by the inverse of the scale, so
  // that at the scale it spans the parent exactly, centred on it.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({room.x / scale - room.x, room.y / scale - room.y});
  rect->SetLocalScale({scale, scale, 1});
}

void DialogHost::OnLateUpdate() {
  if (!(FitSize.x > 0) && !(FitSize.y > 0)) return;
  const Engine::SceneObject* parent = GetSceneObject().Parent();
  const Engine::RectTransform* parentRect = parent ? parent->GetRectTransform() : nullptr;
  if (!parentRect) return;
  const Engine::Rect r = parentRect->GetRect();
  if (r.width != fittedRoom_.x || r.height != fittedRoom_.y) Fit();
}

void DialogHost::OnCreate() {
  // A copy of the host (a cloned scene part) makes its own windows.
  Fit();
  made_.clear();
  for (const auto& name : Windows) {
    auto* window = Engine::InstantiateTemplate(GetWorld(), name, &GetSceneObject());
    if (!window) {
      Engine::LogWarning("DialogHost : no window template \"" + name + "\" is loaded");
      continue;
    }
    made_.push_back(window->GetRef());
    if (!Settings.IsObject() || !Settings.Has(name)) continue;
    Engine::SceneLoadContext ctx(GetWorld());
    for (const auto& [type, props] : Settings[name].Members()) {
      bool found = false;
      for (const auto& c : window->Components())
        if (c->TypeName() == type) {
          // As a scene load reads a component: its declared keys, then its own.
          if (const Engine::FieldTable* table = c->DeclaredFields()) table->Load(*c, props, ctx);
          c->LoadProperties(props, ctx);
          found = true;
        }
      if (!found) Engine::LogWarning("DialogHost : the window \"" + name + "\" has no \"" + type + "\"");
    }
  }
}

}  // namespace Vavovi
