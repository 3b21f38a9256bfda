#include "client/ui/dialogs/dialog_host.h"

#include "platform/engine/fields.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace Vavovi {

const Engine::FieldTable& DialogHost::Fields() {
  using C = DialogHost;
  using Engine::Field;
  using Engine::Key;
  static const Engine::FieldTable table({
      Field("Windows", &C::Windows),
      Key("Settings", Engine::FieldKind::Settings),
  });
  return table;
}

void DialogHost::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext&) {
  // Kept whole: each window's part is read as its components load it.
  if (props.Has("Settings")) Settings = props["Settings"];
}

void DialogHost::OnCreate() {
  // A copy of the host (a cloned scene part) makes its own windows.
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
