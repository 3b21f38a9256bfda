#pragma once
// Reading the hands', rows' and defender stick's settings from a scene
// description: object and component references by path, numbers, and a
// side by its name ("MySide", "DefenderSide"). A missing key or a value of
// the wrong kind keeps what the field held.
#include <string_view>

#include "model/pets/board_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"

namespace Vavovi::Game {

class SceneFields {
public:
  SceneFields(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) : props_(props), ctx_(ctx) {}

  void Object(const char* key, Engine::Ref<Engine::SceneObject>& field) const {
    if (!props_.Has(key)) return;
    if (Engine::SceneObject* o = ctx_.ResolveObject(props_[key])) field = o->GetRef();
  }
  template <class T>
  void Component(const char* key, Engine::Ref<T>& field) const {
    if (!props_.Has(key)) return;
    if (T* c = ctx_.ResolveComponent<T>(props_[key])) field = c->template GetRefAs<T>();
  }
  void Number(const char* key, float& field) const {
    if (props_.Has(key)) field = props_[key].AsFloat(field);
  }
  void Side(const char* key, Model::PlayerSides& field) const {
    if (!props_.Has(key) || !props_[key].IsString()) return;
    const std::string_view name = props_[key].AsString();
    if (name == "MySide") field = Model::PlayerSides::MySide;
    else if (name == "DefenderSide") field = Model::PlayerSides::DefenderSide;
  }

private:
  const Engine::SceneValue& props_;
  Engine::SceneLoadContext& ctx_;
};

}  // namespace Vavovi::Game
