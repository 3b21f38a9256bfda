#pragma once
// Forward declarations of the engine layer's widely used types.
namespace Engine {
class World;
class Scene;
class SceneObject;
class Component;
class Transform;
class RectTransform;
class Camera;
class Canvas;
class Graphic;
class ScrollArea;
class Input;
class TweenManager;
class Tween;
class EffectRandom;
class SceneValue;
class SceneLoadContext;
class FieldTable;
struct PointerEventData;
}  // namespace Engine
