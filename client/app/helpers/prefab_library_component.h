#pragma once
// A library of object templates looked up by object name. Scenes and the
// effect-actor manager find effect templates through it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Vavovi {

class PrefabLibraryComponent : public Engine::ComponentBase<PrefabLibraryComponent> {
public:
  std::string_view TypeName() const override { return "PrefabLibraryComponent"; }

  // The templates of this library, in list order.
  std::vector<Engine::Ref<Engine::SceneObject>> PrefabLibrary;

  // The template whose object name is name, or null; builds the index first
  // when it is not built yet.
  Engine::SceneObject* GetPrefab(std::string_view name);
  // One template per distinct name, in the order the names first came; a
  // later template of a name stands in the earlier one's place.
  std::vector<Engine::SceneObject*> Prefabs();
  // Builds the name index once from PrefabLibrary; later calls (and later
  // changes of the list) change nothing.
  void Inititialize();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override { Inititialize(); }

private:
  bool built_ = false;
  std::vector<Engine::Ref<Engine::SceneObject>> byFirstName_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace Vavovi
