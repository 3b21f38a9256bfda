/*
 * Places canvas rectangles and manages scene objects for scrolling lists. The rectangle methods
 * first turn a RectTransform into a centre and half-extents in canvas space, then work out a
 * position or a shift from these numbers and write it back as the anchored position. The object
 * methods read an object's name, world height or parent and then return it or switch its active
 * state, parent or sibling place.
 */
#include "client/texts/scene_helpers.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace Vavovi::Client {

using Engine::Vector2;

Vector2 MathScreenHelper::GetBoundsOffset(const Bounds& bounds, UGUISide side) {
  const float ex = bounds.extents.x, ey = bounds.extents.y;
  switch (side) {
    case UGUISide::Bottom: return {0, ey};
    case UGUISide::BottomLeft: return {ex, ey};
    case UGUISide::BottomRight: return {-ex, ey};
    case UGUISide::Left: return {ex, 0};
    case UGUISide::Right: return {-ex, 0};
    case UGUISide::Top: return {0, -ey};
    case UGUISide::TopLeft: return {ex, -ey};
    case UGUISide::TopRight: return {-ex, -ey};
  }
  return {0, 0};
}

Bounds MathScreenHelper::GetBounds(const Engine::RectTransform& rect, const Engine::Transform& canvas) {
  const Engine::Rect r = rect.GetBoundsRelativeTo(canvas);
  const Vector2 c = r.Center();
  // Half the size, since Bounds holds half-extents; z stays 0 because the placement is flat.
  return {{c.x, c.y, 0}, {r.width * 0.5f, r.height * 0.5f, 0}};
}

void MathScreenHelper::AnchorTo(Engine::RectTransform* src, UGUISide srcSide, const Engine::RectTransform* tar,
                                UGUISide tarSide, const Engine::Transform& canvas) {
  if (!src || !tar || tar == src) return;
  const Bounds srcBounds = GetBounds(*src, canvas);
  const Bounds tarBounds = GetBounds(*tar, canvas);
  const Vector2 srcOffset = GetBoundsOffset(srcBounds, srcSide);
  const Vector2 tarOffset = GetBoundsOffset(tarBounds, tarSide);
  // The target's centre minus its offset is the target's side point, and adding the source's
  // offset gives the source's new centre. For a 10 wide source put with its Left on the Right of a
  // 20 wide target at 0 this is 0 + 10 + 5 = 15, so its left edge is at 10.
  src->SetAnchoredPosition(Vector2{tarBounds.center.x, tarBounds.center.y} - tarOffset + srcOffset);
}

bool MathScreenHelper::SetUIArea(Engine::RectTransform& target, const Engine::Rect& area,
                                 const Engine::Transform& canvas) {
  const Bounds b = GetBounds(target, canvas);
  // The lower edge is tested first, so a target that sticks out on both sides is aligned to the
  // lower limit. With limits -50 and 50, centre 45 and half-size 10, the upper edge 55 gives a
  // shift of -5.
  const auto shift = [](float areaMin, float areaHalf, float c, float e) {
    if (areaMin > c - e) return std::fabs(c - e - areaMin);
    if (c + e > areaHalf) return -std::fabs(c + e - areaHalf);
    return 0.0f;
  };
  const float dx = shift(area.x, area.width * 0.5f, b.center.x, b.extents.x);
  const float dy = shift(area.y, area.height * 0.5f, b.center.y, b.extents.y);
  target.SetAnchoredPosition(target.AnchoredPosition() + Vector2{dx, dy});
  return dx != 0 || dy != 0;
}

namespace {

void CollectActive(Engine::SceneObject& obj, std::string_view name, std::vector<Engine::SceneObject*>& out) {
  for (int i = 0; i < obj.ChildCount(); ++i) {
    Engine::SceneObject* child = obj.GetChild(i);
    // An inactive child is skipped with its whole subtree.
    if (!child || !child->ActiveInHierarchy()) continue;
    // Noted before descending, so a matching parent precedes its own children in out.
    if (child->Name() == name) out.push_back(child);
    CollectActive(*child, name, out);
  }
}

}  // namespace

Engine::SceneObject* GameObjectHelper::GetGameObject(Engine::SceneObject& obj, std::string_view name) {
  if (obj.Name() == name) return &obj;
  std::vector<Engine::SceneObject*> found;
  CollectActive(obj, name, found);
  if (found.empty()) {
    Engine::LogError("not find name:" + std::string(name));
    return nullptr;
  }
  for (std::size_t i = 1; i < found.size(); ++i) Engine::LogError("obj[]");
  return found.front();
}

void GameObjectHelper::ScrollSetActive(Engine::SceneObject& obj, float minY, float maxY,
                                       const std::function<void()>& onVisible,
                                       const std::function<void()>& onInvisible) {
  const float y = obj.GetTransform().Position().y;
  const bool inside = y > minY && y < maxY;
  // The active flag doubles as the memory of the last state, so a callback runs once per crossing
  // and not on each call.
  if (inside == obj.ActiveSelf()) return;
  obj.SetActive(inside);
  if (inside && onVisible) onVisible();
  if (!inside && onInvisible) onInvisible();
}

void GameObjectHelper::ScrollSetParent(Engine::SceneObject& obj, Engine::SceneObject& parent, float minY, float maxY) {
  const float y = obj.GetTransform().Position().y;
  if (y > minY && y < maxY) {
    if (obj.Parent() != &parent) obj.SetParent(&parent, false);
  } else if (obj.Parent() == &parent) {
    obj.SetParent(nullptr, true);
  }
}

void GameObjectHelper::SendToBack(Engine::SceneObject& obj) {
  if (obj.Parent()) obj.SetAsFirstSibling();
}

void GameObjectHelper::BringToFront(Engine::SceneObject& obj) {
  if (obj.Parent()) obj.SetAsLastSibling();
}

}  // namespace Vavovi::Client
