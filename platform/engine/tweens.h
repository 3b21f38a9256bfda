#pragma once
// Tween shortcuts on engine objects: moves, scales, rotations, fades and
// colours, fill amounts, float tweens, shakes and delayed calls. Each one is
// registered with the target's world and tied to the target, so it dies
// with it and TweenManager::Kill(object) stops it.
#include <functional>
#include <memory>

#include "platform/engine/tween.h"

namespace Engine {

class Graphic;
class Image;
class SpriteRenderer;

namespace Tweens {

using Vector3Tween = std::shared_ptr<ValueTween<Vector3>>;
using Vector2Tween = std::shared_ptr<ValueTween<Vector2>>;
using FloatTween = std::shared_ptr<ValueTween<float>>;
using ColorTween = std::shared_ptr<ValueTween<Color>>;

// World position; SetRelative makes `end` an offset.
Vector3Tween Move(Transform& t, Vector3 end, float duration);
Vector3Tween MoveLocal(Transform& t, Vector3 end, float duration);
// One axis of the world or local position, the others left as they are
// each frame.
FloatTween MoveX(Transform& t, float end, float duration);
FloatTween MoveY(Transform& t, float end, float duration);
FloatTween MoveLocalX(Transform& t, float end, float duration);
FloatTween MoveLocalY(Transform& t, float end, float duration);
Vector2Tween MoveAnchored(RectTransform& t, Vector2 end, float duration);
Vector3Tween Scale(Transform& t, Vector3 end, float duration);
Vector3Tween Scale(Transform& t, float end, float duration);
FloatTween Rotate(Transform& t, float endDegrees, float duration);
ColorTween ColorTo(Graphic& g, Color end, float duration);
FloatTween Fade(Graphic& g, float endAlpha, float duration);
ColorTween ColorTo(SpriteRenderer& s, Color end, float duration);
FloatTween Fade(SpriteRenderer& s, float endAlpha, float duration);
FloatTween FillAmount(Image& i, float end, float duration);
// A float from a getter to an end value through a setter, in `world`.
FloatTween To(World& world, std::function<float()> getter, std::function<void(const float&)> setter, float end,
              float duration);
// A float from `from` to `to`; onUpdate gets each value.
FloatTween Float(World& world, float from, float to, float duration, std::function<void(float)> onUpdate);
// Shakes around the current position; strength in world units per axis.
std::shared_ptr<ShakeTween> ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                          float randomness = 90, bool fadeOut = true);
std::shared_ptr<ShakeTween> ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                          float randomness = 90, bool fadeOut = true);
std::shared_ptr<ShakeTween> ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                       float randomness = 90, bool fadeOut = true);
// Shakes the rotation about z around the current one; strength in degrees.
std::shared_ptr<ShakeTween> ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                                          float randomness = 90, bool fadeOut = true);
std::shared_ptr<Tween> DelayedCall(World& world, float delay, std::function<void()> callback, bool unscaled = false);
std::shared_ptr<Sequence> CreateSequence(World& world);

}  // namespace Tweens
}  // namespace Engine
