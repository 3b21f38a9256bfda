#include "platform/engine/tween.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"

namespace Engine {

namespace {

class CallbackTween final : public Tween {
public:
  CallbackTween() { ease_ = Ease::Linear; }

protected:
  void Apply(float, std::int64_t) override {}
};
}  // namespace

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  loopType_ = type;
  // The loop a steady step stays in may now be past the end: the next step
  // takes Goto, which works the bounds out again.
  steadyFrom_ = 1;
  steadyTo_ = 0;
  return *this;
}

std::int64_t Tween::LoopAt(double t) const {
  double q = (t + kEps) / duration_;
  if (q > 4e18) q = 4e18;  // keeps the conversion defined
  // q is above zero here, so the conversion's truncation is its floor.
  return static_cast<std::int64_t>(q);
}

namespace {
// The representable times next above and next below t, as std::nextafter
// finds them, for the times FirstTimeOf steps through (0 or above; below
// only above 0): one step of the bits, without the library's call. Infinity
// has no time above it, as nextafter answers.
double NextUp(double t) {
  return t < std::numeric_limits<double>::infinity() ? std::bit_cast<double>(std::bit_cast<std::uint64_t>(t) + 1) : t;
}
double NextDown(double t) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(t) - 1); }
}  // namespace

// LoopAt only grows with t (each of its operations is monotonic), so the
// times of one loop are one interval, found from a guess by stepping one
// representable time at a time: the answer is exact, not an estimate.
bool Tween::FirstTimeOf(std::int64_t loop, double& out) const {
  if (loop <= 0) {
    out = 0;
    return true;
  }
  double t = static_cast<double>(loop) * duration_ - kEps;
  if (!(t > 0)) t = 0;
  for (int i = 0; i < 64; ++i) {
    // Both divisions at once: the guess is usually right or one step off.
    const double before = t > 0 ? NextDown(t) : t;
    const bool reached = LoopAt(t) >= loop, reachedBefore = LoopAt(before) >= loop;
    if (!reached) {
      t = NextUp(t);
    } else if (t <= 0 || !reachedBefore) {
      out = t;
      return true;
    } else {
      t = before;
    }
  }
  return false;
}

void Tween::SetCompletedLoops(std::int64_t n) {
  // Into the next loop: it starts where the last one's bounds ended.
  const bool next = n == completedLoops_ + 1 && steadyFrom_ < steadyTo_;
  double from = steadyTo_, to = 0;
  if (n == completedLoops_ && steadyFrom_ < steadyTo_) return;  // still the loop they are for
  completedLoops_ = n;
  steadyFrom_ = 1;
  steadyTo_ = 0;
  if (!(duration_ > 0) || (loops_ >= 0 && n >= loops_)) return;
  if ((next || FirstTimeOf(n, from)) && FirstTimeOf(n + 1, to)) {
    steadyFrom_ = from;
    steadyTo_ = to;
  }
}

Tween& Tween::SetTarget(const Ref<SceneObject>& obj) {
  targetObj_ = obj;
  targetIsValue_ = false;
  targetKey_ = obj.Get();
  hasTarget_ = targetKey_ != nullptr;
  return *this;
}

Tween& Tween::SetTarget(const Ref<Component>& comp) {
  targetComp_ = comp;
  targetIsValue_ = false;
  targetKey_ = comp.Get();
  targetCompOwner_ = comp.Get() ? &comp.Get()->GetSceneObject() : nullptr;
  hasTarget_ = targetKey_ != nullptr;
  return *this;
}

double Tween::FullDuration() const {
  if (loops_ < 0) return -1;
  return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

void Tween::Call(const Callback& cb) {
  Callback copy = cb;  // the callback may replace itself
  copy();
}

void Tween::MarkKilled() {
  if (halt_.killed) return;
  halt_.killed = true;
  Fire(&Callbacks::OnKill);
}

void Tween::Goto(double e, bool fire) {
  if (halt_.killed) return;
  bool forward = e >= elapsed_;
  elapsed_ = e;
  if (!started_) {
    if (e + kEps < delay_) return;
    started_ = true;
    Begin();
    if (fire && forward && !Fire(&Callbacks::OnStart)) return;
  }
  double t = e - delay_;
  if (t < 0) t = 0;
  std::int64_t loop = 0;
  double local = 0;
  bool done = false;
  if (duration_ <= 0) {
    done = true;
    loop = loops_ < 0 ? 0 : loops_ - 1;
    local = 0;
  } else {
    loop = LoopAt(t);
    local = t - static_cast<double>(loop) * duration_;
    // On a boundary the new loop starts at exactly its start: steep curves
    // (out-circ) would turn a rounding remainder into a visible jump.
    if (local < kEps) local = 0;
    if (loops_ >= 0 && loop >= loops_) {
      done = true;
      loop = loops_ - 1;
      local = duration_;
    }
  }
  std::int64_t completed = done ? (loops_ < 0 ? loop + 1 : loops_) : loop;
  if (!forward || !fire) {
    SetCompletedLoops(completed);
    complete_ = done;
    ApplyAt(loop, local);
    return;
  }
  std::int64_t steps = completed - completedLoops_;
  // Crossing into a new loop: finish the old one first, so a sequence inside
  // runs its last entries before it starts again.
  if (steps > 0 && !done && loop > 0) ApplyAt(loop - 1, duration_);
  ApplyAt(loop, local);
  SetCompletedLoops(completed);
  if (!Fire(&Callbacks::OnUpdate)) return;
  for (std::int64_t i = 0; i < steps; ++i)
    if (!Fire(&Callbacks::OnStepComplete)) return;
  if (done && !complete_) {
    complete_ = true;
    Fire(&Callbacks::OnComplete);
  }
}

void Tween::Play() {
  halt_.paused = false;
  if (!halt_.rewinding) return;
  halt_.rewinding = false;
  elapsed_ = static_cast<double>(delay_) + static_cast<double>(rewindLoop_) * duration_ + rewindLocal_;
}

void Tween::SmoothRewind() {
  if (halt_.killed) return;
  if (!started_) {
    elapsed_ = delay_;
    halt_.paused = true;
    return;
  }
  double t = std::max(0.0, elapsed_ - delay_);
  std::int64_t loop = 0;
  double local = 0;
  if (duration_ > 0) {
    // The same loop arithmetic as Goto, so the rewind starts where the value is.
    double q = std::min((t + kEps) / duration_, 4e18);
    // q is above zero here, so the conversion's truncation is its floor.
    loop = static_cast<std::int64_t>(q);
    local = t - static_cast<double>(loop) * duration_;
    if (local < kEps) local = 0;
    if (loops_ >= 0 && loop >= loops_) {
      loop = loops_ - 1;
      local = duration_;
    }
  }
  // Earlier loops are skipped by going back along the first loop from the
  // point that shows the same value; an incremental loop has no such point
  // and runs back along its own.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = duration_ - local;
  if (loopType_ != LoopType::Incremental) loop = 0;
  rewindLoop_ = loop;
  rewindLocal_ = local;
  halt_.rewinding = true;
  halt_.paused = false;
  complete_ = false;
}

void Tween::StepRewind(double dt) {
  rewindLocal_ -= dt;
  if (rewindLocal_ > kEps) {
    ApplyAt(rewindLoop_, rewindLocal_);
    return;
  }
  halt_.rewinding = false;
  halt_.paused = true;
  elapsed_ = delay_;
  SetCompletedLoops(0);
  ApplyAt(0, 0);
}

void Tween::Kill(bool complete) {
  if (halt_.killed) return;
  if (complete && !complete_) {
    if (!started_) {
      started_ = true;
      Begin();
      if (!Fire(&Callbacks::OnStart)) return;
    }
    std::int64_t last = loops_ < 0 ? completedLoops_ : loops_ - 1;
    ApplyAt(last, duration_);
    complete_ = true;
    if (!Fire(&Callbacks::OnComplete)) return;
  }
  MarkKilled();
}

// --- shake ------------------------------------------------------------------

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                       float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                       EffectRandom& random)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      strength_(strength),
      vibrato_(vibrato < 1 ? 1 : vibrato),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      random_(random) {
  ease_ = Ease::Linear;
}

void ShakeTween::Begin() {
  if (getter_) origin_ = getter_();
  double want = std::round(static_cast<double>(vibrato_) * duration_);
  int n = want < 2 ? 2 : (want > 10000 ? 10000 : static_cast<int>(want));
  points_.clear();
  float angle = random_.Range(0.0f, 360.0f);
  for (int i = 0; i < n - 1; ++i) {
    if (i > 0) angle = angle - 180.0f + random_.Range(-randomness_, randomness_);
    float m = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
    double r = static_cast<double>(angle) * std::numbers::pi / 180.0;
    points_.push_back({static_cast<float>(std::cos(r)) * strength_.x * m,
                       static_cast<float>(std::sin(r)) * strength_.y * m, 0});
  }
  points_.push_back({});
}

void ShakeTween::Apply(float e, std::int64_t) {
  if (points_.empty() || !setter_) return;
  float pos = e * static_cast<float>(points_.size());
  std::size_t k = static_cast<std::size_t>(pos);
  if (k >= points_.size()) {
    setter_(origin_);
    return;
  }
  Vector3 from = k == 0 ? Vector3{} : points_[k - 1];
  setter_(origin_ + Lerp(from, points_[k], pos - static_cast<float>(k)));
}

// --- sequence ---------------------------------------------------------------

bool Sequence::Add(double at, const std::shared_ptr<Tween>& t) {
  if (IsStarted() || !t || t.get() == this || t->halt_.inSequence || !t->IsActive()) return false;
  t->halt_.inSequence = true;
  if (t->loops_ < 0) t->loops_ = 1;  // an endless tween cannot end a timeline
  entries_.push_back({at, t, nullptr});
  duration_ = static_cast<float>(std::max(static_cast<double>(duration_), at + t->FullDuration()));
  return true;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& t) {
  double at = duration_;
  if (Add(at, t)) lastAt_ = at;
  return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& t) {
  Add(lastAt_, t);
  return *this;
}

Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& t) {
  Add(at > 0 ? at : 0, t);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!IsStarted() && seconds > 0) duration_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
  if (!IsStarted() && cb) entries_.push_back({duration_, nullptr, std::move(cb)});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback cb) {
  if (IsStarted() || !cb) return *this;
  if (at < 0) at = 0;
  entries_.push_back({at, nullptr, std::move(cb)});
  duration_ = std::max(duration_, at);
  return *this;
}

void Sequence::Apply(float e, std::int64_t loop) {
  double pos = static_cast<double>(e) * duration_;
  bool yoyo = GetLoopType() == LoopType::Yoyo;
  if (loop != lastLoop_ && !yoyo) {
    // A new loop starts the timeline again from its start values.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->tween && it->tween->IsStarted()) it->tween->Goto(0, false);
    position_ = -1;
  }
  lastLoop_ = loop;
  if (pos < position_) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (!it->tween || !it->tween->IsStarted()) continue;
      double full = it->tween->FullDuration();
      it->tween->Goto(std::clamp(pos - it->at, 0.0, full < 0 ? 0.0 : full), false);
    }
    position_ = pos;
    return;
  }
  double from = position_;
  for (auto& en : entries_) {
    if (en.tween) {
      if (!en.tween->IsActive()) continue;
      if (en.tween->TargetGone()) {
        en.tween->MarkKilled();
        continue;
      }
      if (pos + kEps < en.at) continue;
      double full = en.tween->FullDuration();
      en.tween->Goto(std::min(pos - en.at, full), true);
    } else if (en.at > from && en.at <= pos + kEps) {
      Callback copy = en.callback;
      copy();
    }
    if (!IsActive()) return;
  }
  position_ = pos;
}

// --- manager ----------------------------------------------------------------

std::shared_ptr<Tween> TweenManager::DelayedCall(float delay, std::function<void()> cb, bool unscaled) {
  auto t = std::make_shared<CallbackTween>();
  t->SetDelay(delay).SetUnscaled(unscaled).OnComplete(std::move(cb));
  return Add<Tween>(t);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  std::size_t n = tweens_.size();
  // Whether the sweep below may find anything to remove: a tween already
  // dead or in a sequence when the walk meets it, one that dies here, or
  // anything a callback or the game's code may have done (killed a tween
  // the walk has passed, added one). A frame of quiet steps only leaves the
  // list as it was, and the sweep's walk over every tween is skipped.
  bool sweep = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Callbacks may add tweens (and move the list), but only the sweep
    // below removes any, so the tween itself stays where it is owned.
    Tween* t = tweens_[i].get();
    if (t->Halted()) {
      if (t->halt_.killed || t->halt_.inSequence) {
        sweep = true;
        continue;
      }
      if (t->halt_.paused) continue;
      // Rewinding.
      if (!t->DiesWithTarget()) t->StepRewind(t->unscaled_ ? unscaledDelta : scaledDelta);
      sweep = true;
      continue;
    }
    // The step itself asks first whether the target has gone (a tween
    // whose target is the value it writes asks that handle once).
    if (!t->Advance(t->unscaled_ ? unscaledDelta : scaledDelta)) {
      sweep = true;
      // A step that ends its tween is never quiet.
      if (t->complete_) t->MarkKilled();
    }
  }
  if (sweep || tweens_.size() != n)
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->halt_.killed || t->halt_.inSequence; });
}

namespace {

// Kills the tweens of the list that `match` picks, as the list stands now.
// Only the matches are held while they die: their callbacks may add tweens
// (and move the list), and a match may be killed by an earlier one's
// callback, so each is asked again before its kill. A copy of the whole
// list would change every tween's reference count twice for each call,
// which a counter's pulse pays at every landing. A kill finds a few tweens
// at most as a rule: those are held without an allocation.
template <class Match>
int KillMatching(const std::vector<std::shared_ptr<Tween>>& tweens, Match match, bool complete) {
  std::array<std::shared_ptr<Tween>, 4> few;
  std::vector<std::shared_ptr<Tween>> more;
  std::size_t found = 0;
  for (const auto& t : tweens)
    if (match(*t)) {
      if (found < few.size())
        few[found] = t;
      else
        more.push_back(t);
      ++found;
    }
  int n = 0;
  const auto kill = [&](const std::shared_ptr<Tween>& t) {
    if (!match(*t)) return;
    t->Kill(complete);
    ++n;
  };
  for (std::size_t i = 0; i < found && i < few.size(); ++i) kill(few[i]);
  for (const auto& t : more) kill(t);
  return n;
}

}  // namespace

int TweenManager::KillWhere(const void* key, bool complete) {
  if (!key) return 0;
  return KillMatching(
      tweens_,
      [key](const Tween& t) {
        return !t.halt_.killed && !t.halt_.inSequence && t.targetKey_ == key && !t.TargetGone();
      },
      complete);
}

int TweenManager::Kill(const SceneObject* target, bool complete) {
  if (!target) return 0;
  // Tweens on the object itself and on any of its components (its
  // transform, its image) are the object's animations.
  return KillMatching(
      tweens_,
      [target](const Tween& t) {
        if (t.halt_.killed || t.halt_.inSequence) return false;
        const bool own = t.targetKey_ == target;
        if (!own && t.targetCompOwner_ != target) return false;
        if (t.TargetGone()) return false;
        return own || t.targetComp_.Get() != nullptr;
      },
      complete);
}
int TweenManager::Kill(const Component* target, bool complete) { return KillWhere(target, complete); }

int TweenManager::KillAll(bool complete) {
  int n = 0;
  auto copy = tweens_;
  for (auto& t : copy)
    if (!t->halt_.killed && !t->halt_.inSequence) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->halt_.killed && !t->halt_.inSequence; }));
}

}  // namespace Engine
