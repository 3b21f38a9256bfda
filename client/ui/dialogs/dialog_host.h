#pragma once
// The windows a scene shows, listed once: each name in Windows is a
// template of the built-in packs ("Dialogs/OkDialog", ...) that the host
// clones under its own object when it is created, before anything of the
// scene starts, keeping the template's local placement. So every scene
// that shows a dialog shares one description of it.
//
// A scene may give a window settings of its own (the door starts open in
// one scene and closed in another): Settings maps a template name to
// component type names and their settings, read by the clone's components
// of those types after it is made and before it starts.
//
// A name no loaded pack holds is skipped with one warning naming it, and
// the rest of the list is still made: a scene may list a window whose pack
// arrives later.
//
// Threads: main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_value.h"

namespace Vavovi {

class DialogHost final : public Engine::ComponentBase<DialogHost> {
public:
  std::string_view TypeName() const override { return "DialogHost"; }

  // Template names, in the order the windows are made (later ones draw on
  // top of earlier ones).
  std::vector<std::string> Windows;
  // {"Dialogs/Door": {"DoorComponent": {"IsOpen": true}}}.
  Engine::SceneValue Settings;

  // The clones made, one per name found, in the list's order.
  const std::vector<Engine::Ref<Engine::SceneObject>>& Made() const { return made_; }

  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

protected:
  void OnCreate() override;

private:
  std::vector<Engine::Ref<Engine::SceneObject>> made_;
};

}  // namespace Vavovi
