#pragma once
// Scenes: a named set of root objects. Scenes are built by name from scene
// descriptions (JSON files in data/scenes/, format in docs/engine.md).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/fwd.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sprite.h"

namespace Engine {

class Scene {
public:
  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  SceneObject* GetRoot(int index) const;
  std::vector<SceneObject*> Roots() const;

private:
  friend class World;
  friend class SceneObject;
  explicit Scene(std::string name) : name_(std::move(name)) {}
  std::string name_;
  bool loaded_ = true;
  // Being torn down (a scene load, the world's end): objects made in it
  // meanwhile go in the same teardown.
  bool unloading_ = false;
  std::vector<std::shared_ptr<SceneObject>> roots_;
};

// What a component's LoadProperties may ask while a scene is built:
// references to other objects of the same scene by slash path from a root.
class SceneLoadContext {
public:
  explicit SceneLoadContext(World& world) : world_(world) {}
  World& GetWorld() const { return world_; }
  // "Canvas/Panel/Button": the object at that path from a root of the scene
  // being built; null when there is none. A string value or {"ref": path}.
  SceneObject* ResolveObject(const SceneValue& value) const;
  template <class T>
  T* ResolveComponent(const SceneValue& value) const {
    SceneObject* o = ResolveObject(value);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // A sprite by name from the world's resources.
  SpritePtr ResolveSprite(const SceneValue& value) const;
  void AddRoot(SceneObject* root) { roots_.push_back(root); }
  // The roots built so far, in file order.
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  // Problems found while building (unknown component types, bad refs); the
  // scene still loads.
  std::vector<std::string> Warnings;

private:
  World& world_;
  std::vector<SceneObject*> roots_;
};

// The world's named art; the same for every scene.
Resources& WorldResources(World& world);

// Component factories by the type names scene descriptions use.
class ComponentRegistry {
public:
  using Factory = std::function<std::shared_ptr<Component>()>;
  ComponentRegistry();  // registers the engine's own components
  void Register(std::string typeName, Factory f) { factories_[std::move(typeName)] = std::move(f); }
  template <class T>
  void Register(std::string typeName) {
    Register(std::move(typeName), [] { return std::make_shared<T>(); });
  }
  std::shared_ptr<Component> Create(std::string_view typeName) const;
  bool Has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }

private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// Scene descriptions by name: registered from text, or read from a folder of
// "<name>.json" files on first use.
class SceneLibrary {
public:
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& Folder() const { return folder_; }
  // Parses and stores a description under its "name"; false with a reason
  // on bad text.
  bool AddDescription(std::string_view json, std::string* error = nullptr);
  // The description, loading "<folder>/<name>.json" when not yet known;
  // null when there is none or it does not parse. Names with path
  // separators or dots at the start are refused, so a name from outside
  // input cannot reach outside the folder.
  const SceneValue* Get(std::string_view name, std::string* error = nullptr);
  static bool IsSafeName(std::string_view name);

private:
  std::filesystem::path folder_;
  std::map<std::string, SceneValue, std::less<>> descriptions_;
};

// An asynchronous scene load: completes on a later frame.
class SceneLoadOperation {
public:
  const std::string& SceneName() const { return sceneName_; }
  bool IsDone() const { return done_; }
  // 0 when requested, 0.9 while waiting to be activated, 1 when done.
  float Progress() const { return progress_; }
  // False when the description was missing: the old scene stays.
  bool Succeeded() const { return succeeded_; }
  Event<SceneLoadOperation&> Completed;

private:
  friend class World;
  std::string sceneName_;
  bool done_ = false;
  bool succeeded_ = false;
  float progress_ = 0;
  int framesLeft_ = 2;
};

}  // namespace Engine
