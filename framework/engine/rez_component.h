#pragma once
// Declarative bindings: a RezComponent on a scene object carries an
// identifier, class names and binding texts. At its start it registers its
// object in tree-held collections by identifier and class, makes the
// object's active and interactable state follow switch entries in the tree,
// turns button clicks into tree actions, and binds properties of the object
// or its children (active, enabled, text, color, click) to tree paths or to
// expressions over tree values. Every tree listener it adds carries its Tag
// ("view" by default), so a scene change can drop them all at once.
//
// A binding text is "target:value": the target a dotted list of child names
// ending in the property; the value a tree path, or '@' and an expression
// (expression_engine.h gives the forms).
//
// Threads: main thread only; ButtonClick handlers may be added and removed
// from any thread.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/expression_engine.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/engine/tessel_rez_collection.h"
#include "framework/foundation/event.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "platform/engine/selectable.h"

namespace Engine {
class ComponentRegistry;
}

namespace Vessa::Extensions::Tessel {

// Gives the binding components that point at it a private tree and an
// identifier prefix.
class RezTreeComponent final : public Engine::ComponentBase<RezTreeComponent> {
public:
  std::string_view TypeName() const override { return "RezTreeComponent"; }
  RezTreeComponent() = default;
  // A clone has a private tree of its own.
  RezTreeComponent(const RezTreeComponent&) = delete;

  std::string Id;
  const std::shared_ptr<Rez::RezTree>& Tree() const { return tree_; }
  // The evaluator over the private tree, made once.
  ExpressionEngine& GetExpressionEngine();
  static const Engine::FieldTable& Fields();

private:
  std::shared_ptr<Rez::RezTree> tree_ = std::make_shared<Rez::RezTree>();
  std::unique_ptr<ExpressionEngine> exprEngine_;
};

// A record without content, for view-object properties that need only presence.
class EmptyVo final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  static const std::shared_ptr<EmptyVo>& Empty();
};

struct ExpressionFunctions {
  static bool GetBool(const Boxed& obj, bool defaultValue) {
    const bool* b = obj.TryGet<bool>();
    return b ? *b : defaultValue;
  }
};

class RezComponent final : public Engine::ComponentBase<RezComponent, Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "RezComponent"; }
  // Not registered in the mapper under its type: a scene holds many, and
  // they are found through their collections.
  RezComponent() : Engine::ComponentBase<RezComponent, Rez::RezBehaviour>(false) {}
  // A clone parses its binds afresh.
  RezComponent(const RezComponent&) = delete;

  std::string Id;
  std::string Class;
  std::string Tag = "view";
  Engine::Ref<RezTreeComponent> Tree;
  bool AutoActiveBind = true;
  bool AutoEnabledBind = true;
  std::vector<std::string> Binds;

  static const Rez::RezPath& TesselRezBasePath();
  static const Rez::RezPath& TesselRezIdPath();
  static const Rez::RezPath& TesselRezClassPath();
  static const Rez::RezPath& TesselRezClassEnablePath();
  static const Rez::RezPath& TesselRezIdEnablePath();
  static const Rez::RezPath& TesselRezClassActivePath();
  static const Rez::RezPath& TesselRezIdActivePath();
  static const Rez::RezPath& TesselRezAllButtons();
  static constexpr char SplitterCode = ':';
  static constexpr char SplitterName = '.';

  void ParseBinds();
  // Removes the object from the collections the parse added it to (under the
  // identifier and classes of that parse, whatever Id and Class hold now),
  // releases every registration (tree listeners and the click handlers the
  // parse put on the widgets).
  void ClearBinds();
  void UpdateBinds() {
    ClearBinds();
    ParseBinds();
  }
  std::vector<std::string> GetClasses() const;
  bool GetIsActive() const;
  bool GetIsEnabled() const;
  ExpressionEngine& GetExpression();

  // Switches on the global tree; an empty identifier or class does nothing.
  static void SetActiveById(std::string_view id, bool active);
  static void UnsetActiveById(std::string_view id);
  static void SetActiveByClass(std::string_view className, bool enabled);
  static void SetEnableById(std::string_view id, bool enabled);
  static void UnsetEnableById(std::string_view id);
  static void SetEnableByClass(std::string_view className, bool enabled);

  static std::vector<Engine::SceneObject*> GetObjectsById(std::string_view id);
  static std::vector<Engine::SceneObject*> GetObjectsByClass(std::string_view className);
  template <class T>
  static std::vector<T*> GetComponentsById(std::string_view id) {
    return ComponentsOf<T>(id.empty() ? std::vector<Engine::SceneObject*>() : GetObjectsById(id));
  }
  template <class T>
  static std::vector<T*> GetComponentsByClass(std::string_view className) {
    return ComponentsOf<T>(className.empty() ? std::vector<Engine::SceneObject*>() : GetObjectsByClass(className));
  }
  static std::vector<Engine::Button*> GetAllButtons();

  // Raised with the component's identifier when a button or toggle of a
  // component with an identifier is clicked or changed.
  static void AddButtonClick(Callback<void(const std::string&)> handler);
  static void RemoveButtonClick(const Callback<void(const std::string&)>& handler);

  // An evaluator whose "get"(path) and "getBool"(path, default) read `tree`.
  static std::unique_ptr<ExpressionEngine> CreateExpressionEngine(std::shared_ptr<Rez::RezTree> tree);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  template <class T>
  static std::vector<T*> ComponentsOf(const std::vector<Engine::SceneObject*>& objs) {
    std::vector<T*> out;
    for (auto* o : objs)
      if (auto* c = o->GetComponent<T>()) out.push_back(c);
    return out;
  }
  void ParseBind(const std::string& entry);
  void AddTo(const Rez::RezPath& path, Engine::SceneObject& obj);
  void ParseClass();
  void AddNormalCode(Engine::SceneObject* obj, const std::string& property, const Rez::RezPath& path);
  void AddExpression(Engine::SceneObject* obj, const std::string& property, const std::string& expression);
  void BindAutomatic(const Rez::RezPath& idBase, const Rez::RezPath& classBase, bool active);
  void RaiseButtonClick() const;

  std::shared_ptr<Rez::RezTree> tree_;
  std::vector<std::string> classes_;  // set semantics, in the order found
  bool customActive_ = false;
  bool customEnable_ = false;
  // The identifier before the tree component's prefix, so a second parse
  // prefixes it once only.
  std::string baseId_;
  std::string prefixedId_;
  bool prefixed_ = false;
  // Handlers the parse added to the object's own widgets, removed by ClearBinds.
  std::vector<std::function<void()>> widgetHandlers_;
  // The collections the parse added the object to, left by ClearBinds.
  std::vector<Rez::RezPath> addedTo_;
};

// Registers the framework's scene components by their description names
// ("RezComponent", "RezTreeComponent", "TesselRezSingleton", "MonitorComponent").
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry);

}  // namespace Vessa::Extensions::Tessel
