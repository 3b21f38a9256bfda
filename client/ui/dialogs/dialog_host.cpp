#include "client/ui/dialogs/dialog_host.h"

#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace Vavovi {

void DialogHost::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext&) {
  if (props.Has("Settings")) Settings = props["Settings"];
  if (!props.Has("Windows")) return;
  Windows.clear();
  for (const auto& item : props["Windows"].Items()) Windows.push_back(item.AsString());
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
          c->LoadProperties(props, ctx);
          found = true;
        }
      if (!found) Engine::LogWarning("DialogHost : the window \"" + name + "\" has no \"" + type + "\"");
    }
  }
}

}  // namespace Vavovi
