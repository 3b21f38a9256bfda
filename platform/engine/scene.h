#pragma once
// Scenes: a named set of root objects. Scenes are built by name from scene
// descriptions (JSON files in data/scenes/, format in docs/engine.md).
#include <filesystem>
#include <functional>
#include <initializer_list>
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
//
// It also keeps the contract between a scene and its components. Each
// reference or sprite a component resolves while the loader watches it is
// required unless the component declares its key optional (`Optional`);
// once the component has read its settings, the load warns of every
// required key the scene leaves out, of every given reference or sprite
// that resolves to nothing, and of every key the scene gives that the
// component did not read.
class SceneLoadContext {
public:
  explicit SceneLoadContext(World& world) : world_(world) {}
  World& GetWorld() const { return world_; }
  // "Canvas/Panel/Button": the object at that path from a root of the scene
  // being built; null when there is none. A string value or {"ref": path}.
  SceneObject* ResolveObject(const SceneValue& value) const;
  template <class T>
  T* ResolveComponent(const SceneValue& value) const {
    SceneObject* o = FindObject(value);
    T* c = o ? o->GetComponent<T>() : nullptr;
    NoteUse(value, c != nullptr, o ? "has no such component" : nullptr);
    return c;
  }
  // The object at that path, as ResolveObject, without counting as a
  // reference asked for: for a value that may name something else first.
  SceneObject* FindObject(const SceneValue& value) const;
  // A path of the scene being built first, so a scene's own object keeps
  // winning; else a world template of that name (a pack's "templates"
  // entry, kept across scene loads). Neither counts as a reference that
  // names nothing.
  SceneObject* ResolveObjectOrTemplate(const SceneValue& value) const;
  // A sprite by name from the world's resources.
  SpritePtr ResolveSprite(const SceneValue& value) const;
  // Whether the scene gives `key`, for a reference read only when given:
  // one left out counts as a reference asked for and not there.
  bool Given(const SceneValue& props, std::string_view key) const;
  // Keys of the component being loaded that its scene may leave out; a
  // given one must still resolve.
  void Optional(std::initializer_list<std::string_view> keys) const;
  // A setting the scene gives that the component cannot take (a number
  // where a name belongs, a name outside its list): the load names it and
  // `why` ("is no number").
  void Refuse(const SceneValue& value, const char* why) const { NoteUse(value, false, why); }
  void AddRoot(SceneObject* root) { roots_.push_back(root); }
  // The roots built so far, in file order.
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  // Problems found while building (unknown component types, bad refs); the
  // scene still loads.
  std::vector<std::string> Warnings;

  // The loader's side: reads one component's settings under watch and
  // adds what breaks the contract to Warnings.
  void LoadComponent(Component& component, const SceneValue& props);

private:
  struct Use {
    std::string key;
    std::string given;  // the value as written, "" when left out
    bool resolved;
    const char* why;  // for a given value that did not resolve
  };
  void NoteUse(const SceneValue& value, bool resolved, const char* why) const;

  World& world_;
  std::vector<SceneObject*> roots_;
  // What the component being loaded asked; empty between components.
  mutable std::vector<Use> uses_;
  mutable std::vector<std::string> optional_;
  bool watching_ = false;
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
  // Every registered type name, sorted.
  std::vector<std::string> TypeNames() const;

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
