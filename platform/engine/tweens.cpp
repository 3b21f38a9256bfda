#include "platform/engine/tweens.h"

#include "platform/engine/graphic.h"
#include "platform/engine/world.h"

namespace Engine::Tweens {

namespace {
// Setters go through handles: a tween never writes into a destroyed object,
// even in the frame it dies in.
template <class T, class Target>
std::shared_ptr<ValueTween<T>> Make(Target& target, std::function<T(Target&)> get,
                                    std::function<void(Target&, const T&)> set, T end, float duration) {
  Ref<Target> ref = target.template GetRefAs<Target>();
  auto tw = std::make_shared<ValueTween<T>>(
      [ref, get]() -> T {
        if (auto* t = ref.Get()) return get(*t);
        return T{};
      },
      [ref, set](const T& v) {
        if (auto* t = ref.Get()) set(*t, v);
      },
      end, duration);
  tw->SetTarget(Ref<Component>(target.GetRef()));
  return target.GetWorld().Tweens().Add(tw);
}
// Sets one axis of the world position. The parent's matrix is built once for
// the read and the write (Position and SetPosition would each build it);
// the result is the same.
void SetWorldAxis(Transform& x, int axis, float v) {
  const Transform* parent = x.Parent();
  const Affine2D m = parent ? parent->LocalToWorld() : Affine2D{};
  Vector3 p = parent ? m.Apply(x.LocalPosition()) : x.LocalPosition();
  (axis == 0 ? p.x : p.y) = v;
  x.SetLocalPosition(parent ? m.InverseApply(p) : p);
}
}  // namespace

Vector3Tween Move(Transform& t, Vector3 end, float duration) {
  return Make<Vector3, Transform>(
      t, [](Transform& x) { return x.Position(); }, [](Transform& x, const Vector3& v) { x.SetPosition(v); }, end,
      duration);
}

Vector3Tween MoveLocal(Transform& t, Vector3 end, float duration) {
  return Make<Vector3, Transform>(
      t, [](Transform& x) { return x.LocalPosition(); },
      [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); }, end, duration);
}

FloatTween MoveX(Transform& t, float end, float duration) {
  return Make<float, Transform>(
      t, [](Transform& x) { return x.Position().x; },
      [](Transform& x, const float& v) { SetWorldAxis(x, 0, v); },
      end, duration);
}

FloatTween MoveY(Transform& t, float end, float duration) {
  return Make<float, Transform>(
      t, [](Transform& x) { return x.Position().y; },
      [](Transform& x, const float& v) { SetWorldAxis(x, 1, v); },
      end, duration);
}

FloatTween MoveLocalX(Transform& t, float end, float duration) {
  return Make<float, Transform>(
      t, [](Transform& x) { return x.LocalPosition().x; },
      [](Transform& x, const float& v) {
        Vector3 p = x.LocalPosition();
        p.x = v;
        x.SetLocalPosition(p);
      },
      end, duration);
}

FloatTween MoveLocalY(Transform& t, float end, float duration) {
  return Make<float, Transform>(
      t, [](Transform& x) { return x.LocalPosition().y; },
      [](Transform& x, const float& v) {
        Vector3 p = x.LocalPosition();
        p.y = v;
        x.SetLocalPosition(p);
      },
      end, duration);
}

Vector2Tween MoveAnchored(RectTransform& t, Vector2 end, float duration) {
  return Make<Vector2, RectTransform>(
      t, [](RectTransform& x) { return x.AnchoredPosition(); },
      [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, end, duration);
}

Vector3Tween Scale(Transform& t, Vector3 end, float duration) {
  return Make<Vector3, Transform>(
      t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, const Vector3& v) { x.SetLocalScale(v); },
      end, duration);
}

Vector3Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

FloatTween Rotate(Transform& t, float endDegrees, float duration) {
  return Make<float, Transform>(
      t, [](Transform& x) { return x.LocalRotation(); },
      [](Transform& x, const float& v) { x.SetLocalRotation(v); }, endDegrees, duration);
}

ColorTween ColorTo(Graphic& g, Color end, float duration) {
  return Make<Color, Graphic>(
      g, [](Graphic& x) { return x.GetColor(); }, [](Graphic& x, const Color& c) { x.SetColor(c); }, end,
      duration);
}

FloatTween Fade(Graphic& g, float endAlpha, float duration) {
  return Make<float, Graphic>(
      g, [](Graphic& x) { return x.GetColor().a; },
      [](Graphic& x, const float& a) {
        Color c = x.GetColor();
        c.a = a;
        x.SetColor(c);
      },
      endAlpha, duration);
}

ColorTween ColorTo(SpriteRenderer& s, Color end, float duration) {
  return Make<Color, SpriteRenderer>(
      s, [](SpriteRenderer& x) { return x.GetColor(); },
      [](SpriteRenderer& x, const Color& c) { x.SetColor(c); }, end, duration);
}

FloatTween Fade(SpriteRenderer& s, float endAlpha, float duration) {
  return Make<float, SpriteRenderer>(
      s, [](SpriteRenderer& x) { return x.GetColor().a; },
      [](SpriteRenderer& x, const float& a) {
        Color c = x.GetColor();
        c.a = a;
        x.SetColor(c);
      },
      endAlpha, duration);
}

FloatTween FillAmount(Image& i, float end, float duration) {
  return Make<float, Image>(
      i, [](Image& x) { return x.FillAmount(); }, [](Image& x, const float& v) { x.SetFillAmount(v); }, end,
      duration);
}

FloatTween To(World& world, std::function<float()> getter, std::function<void(const float&)> setter, float end,
              float duration) {
  return world.Tweens().Add(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end, duration));
}

FloatTween Float(World& world, float from, float to, float duration, std::function<void(float)> onUpdate) {
  auto tw = std::make_shared<ValueTween<float>>(nullptr, [cb = std::move(onUpdate)](const float& v) {
    if (cb) cb(v);
  }, to, duration);
  tw->From(from);
  return world.Tweens().Add(tw);
}

namespace {
enum class Shaken { Position, Scale, Rotation };

// A rotation shakes as the x of a vector: the shake's waypoints swing to
// both sides, so one axis of them is a swing of the angle.
Vector3 ShakenValue(const Transform& x, Shaken what) {
  switch (what) {
    case Shaken::Position: return x.LocalPosition();
    case Shaken::Scale: return x.LocalScale();
    case Shaken::Rotation: return {x.LocalRotation(), 0, 0};
  }
  return {};
}

void SetShakenValue(Transform& x, Shaken what, const Vector3& v) {
  switch (what) {
    case Shaken::Position: x.SetLocalPosition(v); break;
    case Shaken::Scale: x.SetLocalScale(v); break;
    case Shaken::Rotation: x.SetLocalRotation(v.x); break;
  }
}

std::shared_ptr<ShakeTween> Shake(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut, Shaken what) {
  Ref<Transform> ref = t.GetRefAs<Transform>();
  std::function<Vector3()> get = [ref, what]() -> Vector3 {
    if (auto* x = ref.Get()) return ShakenValue(*x, what);
    return {};
  };
  std::function<void(const Vector3&)> set = [ref, what](const Vector3& v) {
    if (auto* x = ref.Get()) SetShakenValue(*x, what, v);
  };
  World& w = t.GetWorld();
  auto tw = std::make_shared<ShakeTween>(get, set, duration, strength, vibrato, randomness, fadeOut, w.Random());
  tw->SetTarget(t.GetRef());
  return w.Tweens().Add(tw);
}
}  // namespace

std::shared_ptr<ShakeTween> ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato,
                                          float randomness, bool fadeOut) {
  return Shake(t, duration, strength, vibrato, randomness, fadeOut, Shaken::Position);
}

std::shared_ptr<ShakeTween> ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                          float randomness, bool fadeOut) {
  return Shake(t, duration, {strength, strength, 0}, vibrato, randomness, fadeOut, Shaken::Position);
}

std::shared_ptr<ShakeTween> ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                                       bool fadeOut) {
  return Shake(t, duration, {strength, strength, 0}, vibrato, randomness, fadeOut, Shaken::Scale);
}

std::shared_ptr<ShakeTween> ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                          float randomness, bool fadeOut) {
  return Shake(t, duration, {strength, 0, 0}, vibrato, randomness, fadeOut, Shaken::Rotation);
}

std::shared_ptr<Tween> DelayedCall(World& world, float delay, std::function<void()> callback, bool unscaled) {
  return world.Tweens().DelayedCall(delay, std::move(callback), unscaled);
}

std::shared_ptr<Sequence> CreateSequence(World& world) { return world.Tweens().CreateSequence(); }

}  // namespace Engine::Tweens
