#pragma once
// Reading object and template references from a scene description: a name
// of the world's templates (a pack's "templates" entry) is a template,
// otherwise the value is a path to an object of the scene being built.
#include <vector>

#include "platform/engine/handle.h"

namespace Engine {
class SceneObject;
class SceneValue;
class SceneLoadContext;
}  // namespace Engine

namespace Vavovi {

// Null when the value names nothing.
Engine::Ref<Engine::SceneObject> ResolveObjectOrTemplate(const Engine::SceneValue& value,
                                                         Engine::SceneLoadContext& ctx);
// Each item of an array; unresolved items are left out.
std::vector<Engine::Ref<Engine::SceneObject>> ResolveObjectsOrTemplates(const Engine::SceneValue& value,
                                                                        Engine::SceneLoadContext& ctx);

}  // namespace Vavovi
