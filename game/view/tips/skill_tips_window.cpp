#include "game/view/tips/skill_tips_window.h"

#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

void SkillTipsWindow::OnCreate() {
  // Closed until the first pop-up.
  GetSceneObject().SetActive(false);
}

void SkillTipsWindow::PopUp(Engine::Vector2 position, bool closeOnClickOutside) {
  // A window on a canvas is placed by its anchors; one in the world by its
  // local position.
  if (Engine::RectTransform* rect = GetSceneObject().GetRectTransform()) rect->SetAnchoredPosition(position);
  else GetTransform().SetLocalPosition({position.x, position.y, GetTransform().LocalPosition().z});
  closeOnClickOutside_ = closeOnClickOutside;
  skipPress_ = GetWorld().GetInput().PointerDown();
  open_ = true;
  GetSceneObject().SetActive(true);
}

void SkillTipsWindow::Close() {
  if (!open_) return;
  open_ = false;
  GetSceneObject().SetActive(false);
  // A handler may open the window again or destroy it: the event is raised
  // last, on a snapshot of its subscribers.
  closed_.Raise();
}

bool SkillTipsWindow::PressedOnSelf() const {
  const Engine::Input& input = GetWorld().GetInput();
  for (Engine::SceneObject* hit = input.RaycastTop(input.PointerPosition()); hit; hit = hit->Parent())
    if (hit == &GetSceneObject()) return true;
  return false;
}

void SkillTipsWindow::OnUpdate() {
  if (!open_ || !closeOnClickOutside_) return;
  if (!GetWorld().GetInput().PointerDown()) return;
  if (skipPress_) {
    skipPress_ = false;
    return;
  }
  if (!PressedOnSelf()) Close();
}

}  // namespace Vavovi::Game
