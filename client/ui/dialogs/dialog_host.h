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
// A host may keep its windows on screens of every shape: with FitSize set
// (the room its windows are laid out for, in units of the canvas it lies
// on), it scales itself and so its windows down on a canvas narrower or
// lower than that room, and spans the whole canvas at that scale, so a
// window laid out for the room is drawn whole with the room's margins and
// a window's full-screen parts (its backdrop, the door) still cover the
// screen. It never scales up: a larger canvas leaves more room around the
// windows.
//
// Threads: main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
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
  // The room the windows are laid out for; zero: the host is never scaled.
  Engine::Vector2 FitSize{};

  // The clones made, one per name found, in the list's order.
  const std::vector<Engine::Ref<Engine::SceneObject>>& Made() const { return made_; }

  // The scale that fits FitSize into a canvas of `room` (at most 1; 1
  // without a FitSize or a room).
  static float FitScale(Engine::Vector2 fitSize, Engine::Vector2 room);
  // Fits the host to its parent's rectangle now (the frames do it after a
  // change of the screen).
  void Fit();

  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

protected:
  void OnCreate() override;
  // A desktop window can be resized: the fit follows the canvas.
  void OnLateUpdate() override;

private:
  std::vector<Engine::Ref<Engine::SceneObject>> made_;
  // The parent's size the host was last fitted to.
  Engine::Vector2 fittedRoom_{};
};

}  // namespace Vavovi
