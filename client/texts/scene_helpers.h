#pragma once
// Placing user-interface rectangles against each other and inside an area
// (MathScreenHelper), and finding, adding, showing, re-parenting and
// ordering scene objects (GameObjectHelper). Rectangles are measured in the
// canvas's local space. Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Vavovi::Client {

enum class UGUISide : std::int32_t {
  Bottom = 0, BottomLeft = 1, BottomRight = 2, Left = 3, Right = 4, Top = 5, TopLeft = 6, TopRight = 7,
};

// A centre and half-extents.
struct Bounds {
  Engine::Vector3 center;
  Engine::Vector3 extents;
};

class MathScreenHelper {
public:
  MathScreenHelper() = delete;
  // The offset from the side's point of the bounds to their centre; (0, 0)
  // for a value outside the enumeration.
  static Engine::Vector2 GetBoundsOffset(const Bounds& bounds, UGUISide side);
  // The rectangle's bounds in the canvas's local space.
  static Bounds GetBounds(const Engine::RectTransform& rect, const Engine::Transform& canvas);
  // Moves src so that its srcSide point lies on tar's tarSide point; nothing
  // without a target or when the target is src.
  static void AnchorTo(Engine::RectTransform* src, UGUISide srcSide, const Engine::RectTransform* tar, UGUISide tarSide,
                       const Engine::Transform& canvas);
  // Pushes target back inside area, taken as centred on the canvas origin
  // (its right and top limits are half its width and height); whether it
  // moved.
  static bool SetUIArea(Engine::RectTransform& target, const Engine::Rect& area, const Engine::Transform& canvas);
};

class GameObjectHelper {
public:
  GameObjectHelper() = delete;

  template <class T>
  static T* GetOrAddComponent(Engine::SceneObject& obj) {
    if (T* found = obj.GetComponent<T>()) return found;
    return obj.AddComponent<T>();
  }
  template <class T>
  static T* GetOrAddComponent(Engine::Component& obj) {
    if (T* self = dynamic_cast<T*>(&obj)) return self;
    return GetOrAddComponent<T>(obj.GetSceneObject());
  }
  // obj when it bears the name; else the first active object below it
  // (depth first) that does, with "obj[]" logged as an error for each
  // further match; null, with "not find name:" + name logged, when none.
  static Engine::SceneObject* GetGameObject(Engine::SceneObject& obj, std::string_view name);
  // Shown while its world y lies strictly inside the band, hidden
  // otherwise; the callback of a change only, and only when given.
  static void ScrollSetActive(Engine::SceneObject& obj, float minY, float maxY, const std::function<void()>& onVisible,
                              const std::function<void()>& onInvisible);
  // Inside the band: under parent (local values kept) unless already there;
  // outside: when under parent, to the scene root keeping its world place.
  static void ScrollSetParent(Engine::SceneObject& obj, Engine::SceneObject& parent, float minY, float maxY);
  // First (drawn behind) or last (in front) among its siblings; nothing
  // without a parent.
  static void SendToBack(Engine::SceneObject& obj);
  static void BringToFront(Engine::SceneObject& obj);
};

}  // namespace Vavovi::Client
