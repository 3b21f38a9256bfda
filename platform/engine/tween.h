#pragma once
// Tweens on engine time. A tween waits its delay, captures its start value,
// then moves its value along an ease for its duration, loop after loop.
// The world updates every running tween once per frame, in creation order,
// after the components' OnUpdate and the pointer events and before
// OnLateUpdate; every tween callback runs there (or inside Kill/Complete
// when called from code). A tween made during a frame first advances in the
// next frame's tween phase. A tween whose target object or component has
// been destroyed is killed without callbacks.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ease.h"
#include "platform/engine/fwd.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop runs backwards in time
  Incremental,  // each loop continues from where the last one ended
};

class Tween {
public:
  using Callback = std::function<void()>;
  virtual ~Tween() = default;

  // --- settings (before the tween starts) ---
  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; return *this; }
  // loops: 1 plays once, -1 forever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on unscaled time (goes on while the time scale is 0).
  Tween& SetUnscaled(bool unscaled = true) { unscaled_ = unscaled; return *this; }
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true) { relative_ = relative; return *this; }
  // Ties the tween to an object or component: it dies with it, and
  // TweenManager::Kill(target) finds it.
  Tween& SetTarget(const Ref<SceneObject>& obj);
  Tween& SetTarget(const Ref<Component>& comp);
  Tween& OnStart(Callback cb) { return Set(&Callbacks::OnStart, std::move(cb)); }
  Tween& OnUpdate(Callback cb) { return Set(&Callbacks::OnUpdate, std::move(cb)); }
  Tween& OnStepComplete(Callback cb) { return Set(&Callbacks::OnStepComplete, std::move(cb)); }
  Tween& OnComplete(Callback cb) { return Set(&Callbacks::OnComplete, std::move(cb)); }
  Tween& OnKill(Callback cb) { return Set(&Callbacks::OnKill, std::move(cb)); }

  // --- control ---
  // Kills the tween; with complete, first jumps it to its end (the end of
  // the current loop when it loops forever) and runs OnComplete. Safe inside
  // the tween's own callbacks; a killed tween does nothing more.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { halt_.paused = true; }
  // Plays on forward; a smooth rewind under way stops where it is and the
  // tween goes on forward from there.
  void Play();
  // Plays the tween backwards from where it is to its start at its normal
  // speed, then pauses it there (Play starts it again from the start). The
  // earlier loops are skipped: it runs back along the first loop from the
  // point that shows the current value (an incremental tween runs back
  // through its current loop, then stands at the very start). No callbacks
  // run on the way
  // back. A tween still in its delay skips the delay and pauses at its
  // start; a killed tween does nothing.
  void SmoothRewind();
  bool IsRewinding() const { return halt_.rewinding; }

  bool IsActive() const { return !halt_.killed; }
  // For Ref<Tween>: a killed tween reads as absent.
  bool IsDestroyed() const { return halt_.killed; }
  bool IsPlaying() const { return !halt_.killed && !halt_.paused; }
  bool IsStarted() const { return started_; }
  bool IsComplete() const { return complete_; }
  bool IsUnscaled() const { return unscaled_; }
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  int CompletedLoops() const { return static_cast<int>(completedLoops_); }
  // Delay plus every loop; negative when it loops forever.
  double FullDuration() const;
  double Elapsed() const { return elapsed_; }
  Ease GetEase() const { return ease_; }

  // Moves the tween to a point of its own timeline (delay included).
  // Callbacks fire only when moving forward.
  void Goto(double elapsed, bool fireCallbacks = true);

protected:
  Tween() = default;
  explicit Tween(float duration) : duration_(duration > 0 ? duration : 0) {}
  // What a frame's step reads comes first, so that a tween's step touches
  // as few cache lines as it can (a battle runs hundreds of tweens a frame).
  float duration_ = 0;
  Ease ease_ = Ease::Unset;
  // What takes a tween off the manager's usual step, side by side so that
  // the walk asks all four with one test.
  struct Halts {
    bool killed = false;
    bool inSequence = false;  // the tween belongs to a sequence, which drives it
    bool paused = false;
    bool rewinding = false;
  };
  static_assert(sizeof(Halts) == sizeof(std::uint32_t));
  Halts halt_;
  bool Halted() const { return std::bit_cast<std::uint32_t>(halt_) != 0; }
  bool relative_ = false;
  // False for a tween that outlives its target (a sequence: its own tweens
  // are checked one by one).
  bool followsTarget_ = true;

  // Called once when the delay is over: capture start values.
  virtual void Begin() {}
  // Set the value for eased progress e of loop `loop` (0-based).
  virtual void Apply(float e, std::int64_t loop) = 0;
  // How many whole steps an incremental loop has moved on by loop `loop`.
  std::int64_t IncrementalSteps(std::int64_t loop) const { return loopType_ == LoopType::Incremental ? loop : 0; }
  LoopType GetLoopType() const { return loopType_; }
  // Whether the object or component the tween is tied to has gone. Asked
  // for every tween every frame, so it is not a virtual call.
  bool TargetGone() const { return hasTarget_ && followsTarget_ && !targetObj_.Get() && !targetComp_.Get(); }

  // Frame deltas such as 1/60 s do not add up exactly to a tween's
  // duration; a point this close to a boundary counts as on it, so a 0.5 s
  // tween ends on frame 30 at 60 frames per second, not on frame 31.
  static constexpr double kEps = 1e-6;

  // A frame's step of a running tween: first, a tween whose target has
  // gone is killed (DiesWithTarget) and does nothing more; then
  // Goto(Elapsed() + dt). A kind whose Apply is cheap overrides it with
  // SteadyStep, so that the usual frame costs one call instead of the
  // timeline's and Apply's. Answers whether the step was quiet: it ran no
  // callback and no code of the game's (so it cannot have killed, added or
  // moved any tween); false when unsure.
  virtual bool Advance(double dt) {
    if (DiesWithTarget()) return false;
    Goto(elapsed_ + dt, true);
    return false;
  }
  // Kills the tween, as its target has gone; answers whether it did.
  bool DiesWithTarget() {
    if (!TargetGone()) return false;
    MarkKilled();
    return true;
  }
  // Ties the tween to the component its value lives in, as SetTarget does,
  // and says so: while no other SetTarget replaces it, the tween's target
  // has gone exactly when that component's handle reads as absent, so a
  // step that checks the handle before its write has checked the target.
  void SetValueTarget(const Ref<Component>& comp) {
    SetTarget(comp);
    targetIsValue_ = hasTarget_;
  }
  bool TargetIsValue() const { return targetIsValue_; }
  bool HasCallbacks() const { return callbacks_ != nullptr; }
  // The usual frame of Goto(Elapsed() + dt) for a started tween without
  // callbacks, moving forward within one loop: moves the timeline and
  // answers the loop and the eased progress for Apply. Anything else (the
  // start, a crossed loop, the end, a callback, a step back) answers false
  // and changes nothing, and the caller takes Goto. The arithmetic is
  // Goto's and ApplyAt's, in the same order, so the values are the same bits.
  bool SteadyStep(double dt, std::int64_t& loopOut, float& easedOut) {
    double local = 0;
    if (!SteadyStepAt(dt, loopOut, local)) return false;
    easedOut = EasedAt(loopOut, local);
    return true;
  }
  // SteadyStep's timeline: answers the loop and the point in it.
  bool SteadyStepAt(double dt, std::int64_t& loopOut, double& localOut) {
    const double e = elapsed_ + dt;
    if (callbacks_ || !(e >= elapsed_)) return false;
    double t = e - delay_;
    if (t < 0) t = 0;
    // The loop the last step ended in, while t is within its bounds: those
    // are exactly the times for which Goto's division finds that loop, so
    // the point is the very one Goto works out. They are empty before the
    // start, past the end and without a duration.
    if (!(t >= steadyFrom_ && t < steadyTo_)) return false;
    const std::int64_t loop = completedLoops_;
    double local = t - static_cast<double>(loop) * duration_;
    if (local < kEps) local = 0;
    elapsed_ = e;
    loopOut = loop;
    localOut = local;
    return true;
  }
  bool UsesDefaultEase() const { return ease_ == Ease::Unset || ease_ == DefaultEase; }
  // EasedAt with the default curve, for a point SteadyStepAt answered. The
  // point is 0 or above there and the progress is clamped to 0..1 before
  // it becomes a float, so the curve's own clamps (which EasedAt's call
  // runs) never change it: the same bits without them.
  float SteadyDefaultEasedAt(std::int64_t loop, double local) const {
    double p = local / duration_;
    if (p > 1) p = 1;
    if (p < 0) p = 0;
    const bool backward = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
    return OutQuadEase(static_cast<float>(backward ? 1.0 - p : p));
  }

private:
  friend class TweenManager;
  friend class Sequence;
  // Most tweens set no callbacks: they live apart, made on the first one
  // set, and never freed before the tween (a callback that replaces
  // itself or another runs from a copy).
  struct Callbacks {
    Callback OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;
  };
  Tween& Set(Callback Callbacks::*slot, Callback cb) {
    if (!callbacks_) {
      if (!cb) return *this;
      callbacks_ = std::make_unique<Callbacks>();
    }
    (*callbacks_).*slot = std::move(cb);
    return *this;
  }
  // Runs the callback if set; answers whether the tween is still alive.
  bool Fire(Callback Callbacks::*slot) {
    if (callbacks_ && (*callbacks_).*slot) Call((*callbacks_).*slot);
    return !halt_.killed;
  }
  void Call(const Callback& cb);
  // The eased progress at `local` seconds into loop `loop`.
  float EasedAt(std::int64_t loop, double local) const {
    double p = duration_ > 0 ? local / duration_ : 1.0;
    if (p > 1) p = 1;
    if (p < 0) p = 0;
    // A yoyo's backward loops run the forward curve backwards in time.
    bool backward = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
    return EvaluateEaseInline(ease_, static_cast<float>(backward ? 1.0 - p : p));
  }
  void ApplyAt(std::int64_t loop, double local) { Apply(EasedAt(loop, local), loop); }
  void MarkKilled();
  void StepRewind(double dt);
  // Goto's loop at t seconds after the delay (t is 0 or above).
  std::int64_t LoopAt(double t) const;
  // The first time, 0 or above, whose loop is `loop` or later; false when
  // the search gives up (the loop is then taken by Goto every frame).
  bool FirstTimeOf(std::int64_t loop, double& out) const;
  void SetCompletedLoops(std::int64_t n);

  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool hasTarget_ = false;
  bool targetIsValue_ = false;  // SetValueTarget's, until another SetTarget
  double elapsed_ = 0;
  std::int64_t completedLoops_ = 0;
  // The times (after the delay) for which Goto finds the loop
  // completedLoops_ holds, or (1, 0) when a steady step may not stay in it:
  // worked out whenever that loop changes, so that a steady step compares
  // where it would divide.
  double steadyFrom_ = 1, steadyTo_ = 0;
  std::unique_ptr<Callbacks> callbacks_;
  // Not read by a steady step (a value tween asks its own handle).
  Ref<SceneObject> targetObj_;
  Ref<Component> targetComp_;
  const void* targetKey_ = nullptr;
  // The object targetComp_ was on when it was set: a kill by object walks
  // every live tween, and compares this address before it asks any handle.
  // Only a live targetComp_ confirms it (a component never changes its
  // object, and while it lives its object does, at this address).
  const SceneObject* targetCompOwner_ = nullptr;
  std::int64_t rewindLoop_ = 0;
  double rewindLocal_ = 0;
};

// A value tween over any interpolable type: its start, end and the value
// at a point of its curve. Where the value is read and written is the
// subclass's (an engine object's property by handle, or a getter and a
// setter: the Tweens:: shortcuts make both).
template <class T>
class ValueTween : public Tween {
public:
  ValueTween& From(T start) {
    fromSet_ = true;
    start_ = start;
    return *this;
  }
  T StartValue() const { return start_; }
  T EndValue() const { return end_; }

protected:
  // Subclasses override Begin and Apply with BeginAt and ValueAt.
  ValueTween(T end, float duration) : Tween(duration), end_(end), endSetting_(end) {}
  // Starts from `current` unless From gave the start.
  void BeginAt(const T& current) {
    if (!fromSet_) start_ = current;
    end_ = relative_ ? start_ + endSetting_ : endSetting_;
  }
  bool HasFrom() const { return fromSet_; }
  T ValueAt(float e, std::int64_t loop) const {
    T step = end_ - start_;
    T s = start_ + step * static_cast<float>(IncrementalSteps(loop));
    return s + step * e;
  }

private:
  T start_{}, end_{}, endSetting_{};
  bool fromSet_ = false;
};

// Shakes a vector value around where it was: vibrato waypoints per second,
// each in a direction turned by up to `randomness` degrees from the last,
// shrinking to nothing over the tween when fadeOut is set; it ends where it
// started. Directions come from the world's effect random source.
class ShakeTween : public Tween {
public:
  ShakeTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
             Vector3 strength, int vibrato, float randomness, bool fadeOut, EffectRandom& random);

protected:
  void Begin() override;
  void Apply(float e, std::int64_t loop) override;

private:
  std::function<Vector3()> getter_;
  std::function<void(const Vector3&)> setter_;
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  EffectRandom& random_;
  Vector3 origin_;
  std::vector<Vector3> points_;  // offsets, the last one zero
};

// A timeline of tweens and callbacks, itself a tween. Tweens put into a
// sequence leave the manager and are driven by the sequence.
class Sequence : public Tween {
public:
  Sequence() {
    ease_ = Ease::Linear;
    followsTarget_ = false;
  }
  // After everything so far.
  Sequence& Append(const std::shared_ptr<Tween>& t);
  // At the same time as the last appended or joined tween.
  Sequence& Join(const std::shared_ptr<Tween>& t);
  Sequence& Insert(float at, const std::shared_ptr<Tween>& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback cb);
  Sequence& InsertCallback(float at, Callback cb);

protected:
  void Apply(float e, std::int64_t loop) override;

private:
  struct Entry {
    double at;
    std::shared_ptr<Tween> tween;  // or
    Callback callback;
  };
  bool Add(double at, const std::shared_ptr<Tween>& t);
  std::vector<Entry> entries_;
  double lastAt_ = 0;
  double position_ = -1;  // where the last Apply left the timeline
  std::int64_t lastLoop_ = 0;
};

class TweenManager {
public:
  explicit TweenManager(World& world) : world_(world) {}
  World& GetWorld() const { return world_; }

  // Registers a tween to run from the next tween phase.
  template <class T>
  std::shared_ptr<T> Add(std::shared_ptr<T> t) {
    tweens_.push_back(t);
    return t;
  }
  std::shared_ptr<Sequence> CreateSequence() { return Add(std::make_shared<Sequence>()); }
  // Calls cb after delay seconds (of scaled time unless unscaled).
  std::shared_ptr<Tween> DelayedCall(float delay, std::function<void()> cb, bool unscaled = false);

  // Advances every running tween (the world's tween phase).
  void Update(float scaledDelta, float unscaledDelta);
  // Kills the tweens tied to a target; returns how many.
  int Kill(const SceneObject* target, bool complete = false);
  int Kill(const Component* target, bool complete = false);
  int KillAll(bool complete = false);
  // Running tweens (not killed, not inside a sequence).
  int ActiveCount() const;

private:
  int KillWhere(const void* key, bool complete);
  World& world_;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace Engine
