/*
 * Indexes a list of templates by object name on first use and answers lookups from that index. The
 * map holds positions in a second list, not templates, so a replaced template leaves the order of
 * names unchanged.
 */
#include "client/app/helpers/prefab_library_component.h"

#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace Vavovi {

void PrefabLibraryComponent::Inititialize() {
  if (built_) return;
  built_ = true;
  for (const auto& ref : PrefabLibrary) {
    auto* t = ref.Get();
    if (!t) continue;
    auto it = index_.find(t->Name());
    if (it == index_.end()) {
      index_.emplace(t->Name(), byFirstName_.size());
      byFirstName_.push_back(ref);
    } else {
      // For templates named A, B, A the list ends as the third template, then B, with A still at 0
      // and B at 1.
      byFirstName_[it->second] = ref;
    }
  }
}

Engine::SceneObject* PrefabLibraryComponent::GetPrefab(std::string_view name) {
  Inititialize();
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : byFirstName_[it->second].Get();
}

std::vector<Engine::SceneObject*> PrefabLibraryComponent::Prefabs() {
  Inititialize();
  std::vector<Engine::SceneObject*> out;
  for (const auto& ref : byFirstName_)
    if (auto* t = ref.Get()) out.push_back(t);
  return out;
}

const Engine::FieldTable& PrefabLibraryComponent::Fields() {
  // Each a template by that name first, then a path.
  static const Engine::FieldTable table(
      {Engine::TemplateFirst("prefabLibrary", &PrefabLibraryComponent::PrefabLibrary).Required()});
  return table;
}

}  // namespace Vavovi
