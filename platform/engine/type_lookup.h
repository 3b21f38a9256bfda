#pragma once
// Components and objects looked up by a type known only at run time: a
// script or a data file names a component type, or framework code holds a
// type value rather than a C++ type. A ComponentType matches a component of
// that type or of any type derived from it, as GetComponent<T> does.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/fwd.h"

namespace Engine {

class ComponentType {
public:
  template <class T>
  static ComponentType Of(std::string name) {
    return ComponentType(std::move(name), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  }
  // Matches components whose TypeName() is exactly `name` (a type nobody
  // registered: no derived types are known for it).
  static ComponentType Named(std::string name);

  const std::string& Name() const { return name_; }
  bool Matches(const Component& c) const;

private:
  using Test = bool (*)(const Component&);
  ComponentType(std::string name, Test test) : name_(std::move(name)), test_(test) {}
  std::string name_;
  Test test_ = nullptr;
};

// The engine's own component types (and whatever code registers) by the
// names scene descriptions use, bases included ("Graphic", "Selectable",
// "Transform").
void RegisterComponentType(ComponentType type);
// The registered type of that name, or ComponentType::Named(name).
ComponentType FindComponentType(std::string_view name);

Component* GetComponent(const SceneObject& obj, const ComponentType& type);
std::vector<Component*> GetComponents(const SceneObject& obj, const ComponentType& type);
// Depth first from obj, in child order; inactive objects only when asked.
Component* GetComponentInChildren(const SceneObject& obj, const ComponentType& type, bool includeInactive = false);
// Every such component in the loaded scenes (active scene first, then the
// kept objects; depth first in child order).
std::vector<Component*> FindObjectsOfType(const World& world, const ComponentType& type,
                                          bool includeInactive = false);
// The objects that carry one, in the same order, each once.
std::vector<SceneObject*> FindObjectsWithComponent(const World& world, const ComponentType& type,
                                                   bool includeInactive = false);

}  // namespace Engine
