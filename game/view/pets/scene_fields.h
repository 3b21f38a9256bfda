#pragma once
// Reading the hands', rows' and defender stick's settings from a scene
// description: object and component references by path, numbers, and a
// side by its name ("MySide", "DefenderSide"), under the scene's contract.
// A reference the scene leaves out is named by the load unless the
// component declared it optional (ctx.Optional), one that names nothing is
// named too; a number or side left out keeps the field's default, one of
// the wrong kind keeps it and is named. Either way the field keeps what it
// held.
//
// A template field may also name a template of the world's resources (a
// pack's "templates" entry, kept across scene loads), which is how the
// battle scene reaches a tile that another scene's pack brought.
#include <string_view>

#include "model/pets/board_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sprite.h"

namespace Vavovi::Game {

class SceneFields {
public:
  SceneFields(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) : props_(props), ctx_(ctx) {}

  void Object(const char* key, Engine::Ref<Engine::SceneObject>& field) const {
    if (!ctx_.Given(props_, key)) return;
    if (Engine::SceneObject* o = ctx_.ResolveObject(props_[key])) field = o->GetRef();
  }
  // A path of the scene being built first, so a scene's own object keeps
  // winning; else a world template of that name. Neither keeps the field.
  void ObjectOrTemplate(const char* key, Engine::Ref<Engine::SceneObject>& field) const {
    if (!ctx_.Given(props_, key)) return;
    const Engine::SceneValue& value = props_[key];
    if (Engine::SceneObject* o = ctx_.FindObject(value)) {
      field = o->GetRef();
      return;
    }
    if (value.IsString() && !value.AsString().empty())
      if (Engine::SceneObject* t = Engine::WorldResources(ctx_.GetWorld()).FindTemplate(value.AsString())) {
        field = t->GetRef();
        return;
      }
    ctx_.ResolveObject(value);  // neither: the load names it
  }
  template <class T>
  void Component(const char* key, Engine::Ref<T>& field) const {
    if (!ctx_.Given(props_, key)) return;
    if (T* c = ctx_.ResolveComponent<T>(props_[key])) field = c->template GetRefAs<T>();
  }
  void Number(const char* key, float& field) const {
    if (!props_.Has(key)) return;
    const Engine::SceneValue& value = props_[key];
    if (value.IsNumber()) field = value.AsFloat(field);
    else ctx_.Refuse(value, "is no number");
  }
  void Side(const char* key, Model::PlayerSides& field) const {
    if (!props_.Has(key)) return;
    const Engine::SceneValue& value = props_[key];
    const std::string_view name = value.IsString() ? std::string_view(value.AsString()) : std::string_view();
    if (name == "MySide") field = Model::PlayerSides::MySide;
    else if (name == "DefenderSide") field = Model::PlayerSides::DefenderSide;
    else ctx_.Refuse(value, "names no side (\"MySide\" or \"DefenderSide\")");
  }

private:
  const Engine::SceneValue& props_;
  Engine::SceneLoadContext& ctx_;
};

}  // namespace Vavovi::Game
