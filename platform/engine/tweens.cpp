#include "platform/engine/tweens.h"

#include "platform/engine/graphic.h"
#include "platform/engine/world.h"

namespace Engine::Tweens {

namespace {
// A tween on one value of an engine object, read and written by Access's
// Get and Set. It holds the target by handle: a tween never writes into a
// destroyed object, even in the frame it dies in (the target may go in a
// callback between the manager's check and the write).
template <class Access>
class TargetTween final : public ValueTween<typename Access::Value> {
public:
  using T = typename Access::Value;
  using Target = typename Access::Target;
  TargetTween(Target& target, T end, float duration)
      : ValueTween<T>(end, duration), ref_(target.template GetRefAs<Target>()) {
    this->SetValueTarget(Ref<Component>(target.GetRef()));
  }

protected:
  void Begin() override {
    T current{};
    if (!this->HasFrom())
      if (auto* t = ref_.Get()) current = Access::Get(*t);
    this->BeginAt(current);
  }
  void Apply(float e, std::int64_t loop) override {
    Target* t = ref_.Get();
    if (!t) return;
    if constexpr (requires { typename Access::SteadyWrite; }) {
      // Goto's frames (a loop crossed, the start, the end) take the same
      // road without calls as the usual frame when they can.
      typename Access::SteadyWrite write;
      if (write.Ready(*t)) {
        write(*t, this->ValueAt(e, loop));
        return;
      }
    }
    Access::Set(*t, this->ValueAt(e, loop));
  }
  // Quiet when steady: the write is a plain setter of an engine object.
  // Aligned, so that where the rest of the program's code falls does not
  // move this step's code across fetch blocks: with 1,000 tweens that alone
  // moved a frame by up to a microsecond.
  [[gnu::aligned(64)]] bool Advance(double dt) override {
    // The target is the value's own object (unless SetTarget changed it):
    // its handle, asked once here for the check and the write.
    Target* t = ref_.Get();
    if ((!t || !this->TargetIsValue()) && this->DiesWithTarget()) return false;
    if constexpr (requires { typename Access::SteadyWrite; }) {
      // The usual frame of a kind whose write has a road without calls (a
      // world-space move on a plain transform whose parent's matrix is
      // kept), with the default curve: everything is asked first and then
      // worked out in line, so that this frame makes no call at all (nor
      // saves the registers a call would need). The operations and their
      // order are SteadyStep's and Apply's, so the values are the same bits.
      typename Access::SteadyWrite write;
      std::int64_t loop = 0;
      double local = 0;
      if (t && this->UsesDefaultEase() && write.Ready(*t) && this->SteadyStepAt(dt, loop, local)) {
        write(*t, this->ValueAt(this->SteadyDefaultEasedAt(loop, local), loop));
        return true;
      }
    }
    return AdvanceAnyFrame(dt);
  }

private:
  [[gnu::noinline]] bool AdvanceAnyFrame(double dt) {
    std::int64_t loop = 0;
    float e = 0;
    if (!this->SteadyStep(dt, loop, e)) {
      this->Goto(this->Elapsed() + dt, true);
      // Without callbacks, Goto ran only the engine's own getter and setter
      // (a crossed loop, the start): quiet, unless it ended the tween, which
      // the manager then lets go of.
      return !this->HasCallbacks() && !this->IsComplete();
    }
    Apply(e, loop);
    return true;
  }
  Ref<Target> ref_;
};

// A tween on a value that functions read and write.
template <class T>
class FunctionTween final : public ValueTween<T> {
public:
  FunctionTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
      : ValueTween<T>(end, duration), getter_(std::move(getter)), setter_(std::move(setter)) {}

protected:
  void Begin() override { this->BeginAt(!this->HasFrom() && getter_ ? getter_() : this->StartValue()); }
  void Apply(float e, std::int64_t loop) override {
    if (setter_) setter_(this->ValueAt(e, loop));
  }

private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
};

template <class Access>
std::shared_ptr<ValueTween<typename Access::Value>> Make(typename Access::Target& target,
                                                         typename Access::Value end, float duration) {
  auto tw = std::make_shared<TargetTween<Access>>(target, end, duration);
  return target.GetWorld().Tweens().Add(std::shared_ptr<ValueTween<typename Access::Value>>(std::move(tw)));
}

// Sets one axis of the world position. The parent's matrix is read once for
// the read and the write (Position and SetPosition would each read it), and
// of the world position only the axes kept are worked out, each as
// Affine2D::Apply works it out: the result is the same. Worked out inside
// the tween's own step rather than called from it: it is most of what a
// world-space move's frame does, and the axis is then known where it is
// used.
template <int Axis>
[[gnu::always_inline]] inline void SetWorldAxis(Transform& x, float v) {
  const Transform* parent = x.Parent();
  const Vector3 l = x.LocalPosition();
  if (!parent) {
    x.SetLocalPosition({Axis == 0 ? v : l.x, Axis == 1 ? v : l.y, l.z});
    return;
  }
  const Affine2D& m = parent->WorldMatrix();
  const Vector3 p{Axis == 0 ? v : m.a * l.x + m.c * l.y + m.tx, Axis == 1 ? v : m.b * l.x + m.d * l.y + m.ty,
                  m.zs * l.z + m.tz};
  x.SetLocalPosition(m.InverseApply(p));
}

template <class V, class Of>
struct On {
  using Value = V;
  using Target = Of;
};

struct WorldPosition : On<Vector3, Transform> {
  static Vector3 Get(Transform& x) { return x.Position(); }
  static void Set(Transform& x, const Vector3& v) { x.SetPosition(v); }
};
struct LocalPosition : On<Vector3, Transform> {
  static Vector3 Get(Transform& x) { return x.LocalPosition(); }
  static void Set(Transform& x, const Vector3& v) { x.SetLocalPosition(v); }
};
template <int Axis>
struct WorldAxis : On<float, Transform> {
  static float Get(Transform& x) { return Axis == 0 ? x.Position().x : x.Position().y; }
  static void Set(Transform& x, const float& v) { SetWorldAxis<Axis>(x, v); }
  // SetWorldAxis for a plain transform whose parent's matrix is kept (or
  // that has no parent), through the fields and the kept matrix: the same
  // operations in the same order.
  struct SteadyWrite {
    const Affine2D* parent = nullptr;
    bool Ready(const Transform& x) {
      if (!x.HasPlainPosition()) return false;
      const Transform* p = x.Parent();
      if (!p) return true;
      parent = p->KeptWorldMatrix();
      return parent != nullptr;
    }
    [[gnu::flatten]] void operator()(Transform& x, float v) const {
      const Vector3 l = x.PlainLocalPosition();
      if (!parent) {
        x.SetPlainLocalPosition({Axis == 0 ? v : l.x, Axis == 1 ? v : l.y, l.z});
        return;
      }
      const Affine2D& m = *parent;
      const Vector3 p{Axis == 0 ? v : m.a * l.x + m.c * l.y + m.tx, Axis == 1 ? v : m.b * l.x + m.d * l.y + m.ty,
                      m.zs * l.z + m.tz};
      x.SetPlainLocalPosition(m.InverseApply(p));
    }
  };
};
template <int Axis>
struct LocalAxis : On<float, Transform> {
  static float Get(Transform& x) { return Axis == 0 ? x.LocalPosition().x : x.LocalPosition().y; }
  static void Set(Transform& x, const float& v) {
    Vector3 p = x.LocalPosition();
    (Axis == 0 ? p.x : p.y) = v;
    x.SetLocalPosition(p);
  }
};
struct AnchoredPosition : On<Vector2, RectTransform> {
  static Vector2 Get(RectTransform& x) { return x.AnchoredPosition(); }
  static void Set(RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }
};
struct LocalScale : On<Vector3, Transform> {
  static Vector3 Get(Transform& x) { return x.LocalScale(); }
  static void Set(Transform& x, const Vector3& v) { x.SetLocalScale(v); }
};
struct LocalRotation : On<float, Transform> {
  static float Get(Transform& x) { return x.LocalRotation(); }
  static void Set(Transform& x, const float& v) { x.SetLocalRotation(v); }
};
template <class G>
struct Tint : On<Color, G> {
  static Color Get(G& x) { return x.GetColor(); }
  static void Set(G& x, const Color& c) { x.SetColor(c); }
};
template <class G>
struct Alpha : On<float, G> {
  static float Get(G& x) { return x.GetColor().a; }
  static void Set(G& x, const float& a) {
    Color c = x.GetColor();
    c.a = a;
    x.SetColor(c);
  }
};
struct Fill : On<float, Image> {
  static float Get(Image& x) { return x.FillAmount(); }
  static void Set(Image& x, const float& v) { x.SetFillAmount(v); }
};
}  // namespace

Vector3Tween Move(Transform& t, Vector3 end, float duration) { return Make<WorldPosition>(t, end, duration); }
Vector3Tween MoveLocal(Transform& t, Vector3 end, float duration) { return Make<LocalPosition>(t, end, duration); }
FloatTween MoveX(Transform& t, float end, float duration) { return Make<WorldAxis<0>>(t, end, duration); }
FloatTween MoveY(Transform& t, float end, float duration) { return Make<WorldAxis<1>>(t, end, duration); }
FloatTween MoveLocalX(Transform& t, float end, float duration) { return Make<LocalAxis<0>>(t, end, duration); }
FloatTween MoveLocalY(Transform& t, float end, float duration) { return Make<LocalAxis<1>>(t, end, duration); }
Vector2Tween MoveAnchored(RectTransform& t, Vector2 end, float duration) {
  return Make<AnchoredPosition>(t, end, duration);
}
Vector3Tween Scale(Transform& t, Vector3 end, float duration) { return Make<LocalScale>(t, end, duration); }
Vector3Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }
FloatTween Rotate(Transform& t, float endDegrees, float duration) {
  return Make<LocalRotation>(t, endDegrees, duration);
}
ColorTween ColorTo(Graphic& g, Color end, float duration) { return Make<Tint<Graphic>>(g, end, duration); }
FloatTween Fade(Graphic& g, float endAlpha, float duration) { return Make<Alpha<Graphic>>(g, endAlpha, duration); }
ColorTween ColorTo(SpriteRenderer& s, Color end, float duration) {
  return Make<Tint<SpriteRenderer>>(s, end, duration);
}
FloatTween Fade(SpriteRenderer& s, float endAlpha, float duration) {
  return Make<Alpha<SpriteRenderer>>(s, endAlpha, duration);
}
FloatTween FillAmount(Image& i, float end, float duration) { return Make<Fill>(i, end, duration); }

FloatTween To(World& world, std::function<float()> getter, std::function<void(const float&)> setter, float end,
              float duration) {
  return world.Tweens().Add(
      FloatTween(std::make_shared<FunctionTween<float>>(std::move(getter), std::move(setter), end, duration)));
}

FloatTween Float(World& world, float from, float to, float duration, std::function<void(float)> onUpdate) {
  FloatTween tw = std::make_shared<FunctionTween<float>>(nullptr, [cb = std::move(onUpdate)](const float& v) {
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
