/*
 * Turns scene values into object handles; a string is tried as a template name first, so a
 * template hides a scene object that the same text would reach.
 */
#include "client/app/helpers/scene_refs.h"

#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Vavovi {

Engine::Ref<Engine::SceneObject> ResolveObjectOrTemplate(const Engine::SceneValue& value,
                                                         Engine::SceneLoadContext& ctx) {
  if (value.IsString())
    if (auto* t = Engine::WorldResources(ctx.GetWorld()).FindTemplate(value.AsString())) return t->GetRef();
  if (auto* o = ctx.ResolveObject(value)) return o->GetRef();
  return {};
}

std::vector<Engine::Ref<Engine::SceneObject>> ResolveObjectsOrTemplates(const Engine::SceneValue& value,
                                                                        Engine::SceneLoadContext& ctx) {
  std::vector<Engine::Ref<Engine::SceneObject>> out;
  // Left-out items close the gap: three items with an unknown second give two handles, so
  // positions need not match the array's.
  for (const auto& item : value.Items())
    if (auto r = ResolveObjectOrTemplate(item, ctx)) out.push_back(r);
  return out;
}

}  // namespace Vavovi
