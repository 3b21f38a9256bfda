/*
 * Resolves component types by name and walks scene objects for components that match such a type.
 * A table shared by the process, built when first needed and guarded by its own mutex, maps names
 * to ComponentType values. FindComponentType hands out copies, so the searches run without the
 * lock. The searches rest on ComponentType::Matches and skip components already destroyed; the
 * world-wide ones go through Collect, whose order FindObjectsWithComponent depends on.
 */
#include "platform/engine/type_lookup.h"

#include <map>
#include <mutex>

#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/collision.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Engine {

namespace {
struct TypeTable {
  std::mutex lock;
  // The transparent comparator lets FindComponentType search with a string_view without building a
  // std::string first.
  std::map<std::string, ComponentType, std::less<>> types;
  TypeTable() {
    // Each entry is keyed by the type's own name, so key and Name() cannot differ. No lock is
    // taken here: a function-local static is initialised by one thread while others wait.
    for (ComponentType t :
         {ComponentType::Of<Transform>("Transform"), ComponentType::Of<RectTransform>("RectTransform"),
          ComponentType::Of<Camera>("Camera"), ComponentType::Of<Canvas>("Canvas"),
          ComponentType::Of<Graphic>("Graphic"), ComponentType::Of<Text>("Text"), ComponentType::Of<Image>("Image"),
          ComponentType::Of<SpriteRenderer>("SpriteRenderer"), ComponentType::Of<Selectable>("Selectable"),
          ComponentType::Of<Button>("Button"), ComponentType::Of<Toggle>("Toggle"),
          ComponentType::Of<ToggleGroup>("ToggleGroup"), ComponentType::Of<InputField>("InputField"),
          ComponentType::Of<Dropdown>("Dropdown"), ComponentType::Of<LayoutGroupBase>("LayoutGroupBase"),
          ComponentType::Of<LayoutGroup>("LayoutGroup"), ComponentType::Of<GridLayoutGroup>("GridLayoutGroup"),
          ComponentType::Of<ScrollArea>("ScrollArea"), ComponentType::Of<AudioSource>("AudioSource"),
          ComponentType::Of<ParticleEmitter>("ParticleEmitter"), ComponentType::Of<Collider2D>("Collider2D")})
      types.insert_or_assign(t.Name(), t);
  }
};
TypeTable& Table() {
  static TypeTable t;  // made on first use
  return t;
}

// Appends an object's own matches together, before those of its children. An inactive object ends
// the descent for its whole subtree unless inactive ones are wanted.
void Collect(const SceneObject& obj, const ComponentType& type, bool includeInactive, std::vector<Component*>& out) {
  if (!includeInactive && !obj.ActiveInHierarchy()) return;
  for (Component* c : GetComponents(obj, type)) out.push_back(c);
  for (int i = 0; i < obj.ChildCount(); ++i) Collect(*obj.GetChild(i), type, includeInactive, out);
}
}  // namespace

ComponentType ComponentType::Named(std::string name) { return ComponentType(std::move(name), nullptr); }

// A type made by Named has no test and falls back to an exact comparison of type names, so derived
// classes do not match it.
bool ComponentType::Matches(const Component& c) const { return test_ ? test_(c) : c.TypeName() == name_; }

void RegisterComponentType(ComponentType type) {
  TypeTable& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  // A second registration under the same name replaces the first; copies handed out earlier keep
  // the old test.
  t.types.insert_or_assign(type.Name(), type);
}

ComponentType FindComponentType(std::string_view name) {
  TypeTable& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.types.find(name);
  // The result is copied while the lock is still held, so a later registration cannot change it
  // under the caller.
  return it == t.types.end() ? ComponentType::Named(std::string(name)) : it->second;
}

Component* GetComponent(const SceneObject& obj, const ComponentType& type) {
  for (auto& c : obj.Components())
    if (!c->IsDestroyed() && type.Matches(*c)) return c.get();
  return nullptr;
}

std::vector<Component*> GetComponents(const SceneObject& obj, const ComponentType& type) {
  std::vector<Component*> out;
  for (auto& c : obj.Components())
    if (!c->IsDestroyed() && type.Matches(*c)) out.push_back(c.get());
  return out;
}

Component* GetComponentInChildren(const SceneObject& obj, const ComponentType& type, bool includeInactive) {
  // The starting object is checked too: a search from an inactive one gives null unless
  // includeInactive is set.
  if (!includeInactive && !obj.ActiveInHierarchy()) return nullptr;
  if (auto* c = GetComponent(obj, type)) return c;
  for (int i = 0; i < obj.ChildCount(); ++i)
    if (auto* c = GetComponentInChildren(*obj.GetChild(i), type, includeInactive)) return c;
  return nullptr;
}

std::vector<Component*> FindObjectsOfType(const World& world, const ComponentType& type, bool includeInactive) {
  std::vector<Component*> out;
  for (auto* s : world.LoadedScenes())
    for (auto* r : s->Roots()) Collect(*r, type, includeInactive, out);
  return out;
}

std::vector<SceneObject*> FindObjectsWithComponent(const World& world, const ComponentType& type,
                                                   bool includeInactive) {
  std::vector<SceneObject*> out;
  // Comparing with the last entry alone is enough, because Collect keeps one object's matches
  // adjacent: components on A, A, B give A, B.
  for (Component* c : FindObjectsOfType(world, type, includeInactive))
    if (out.empty() || out.back() != &c->GetSceneObject()) out.push_back(&c->GetSceneObject());
  return out;
}

}  // namespace Engine
