#pragma once
// Easing curves of the tweens: progress 0..1 in, eased progress out (the
// back and elastic curves overshoot). Ease::Unset picks DefaultEase.
namespace Engine {

enum class Ease {
  Unset = 0,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  // Added after the others so the values above keep their numbers.
  InQuint, OutQuint, InOutQuint,
};

// The ease of a tween that sets none: out-quad, a gentle stop, as tweening
// libraries commonly default to. Sequences and delayed calls use Linear.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The last curve, for code that walks them all.
inline constexpr Ease LastEase = Ease::InOutQuint;

// Evaluated in float, in a fixed order of operations, so a tween's values
// are the same on every machine. t outside 0..1 is clamped.
float EvaluateEase(Ease ease, float t);

// The default curve, shared by EvaluateEase and the tweens' per-frame step
// (which works it out inline, as nearly every tween uses it). t in 0..1.
inline float OutQuadEase(float t) { return t * (2 - t); }

// EvaluateEase with the default curve worked out here rather than by a
// call and a switch; the same bits either way.
inline float EvaluateEaseInline(Ease ease, float t) {
  if (ease != Ease::Unset && ease != DefaultEase) return EvaluateEase(ease, t);
  if (!(t > 0)) t = 0;  // also catches not-a-number
  if (t > 1) t = 1;
  static_assert(DefaultEase == Ease::OutQuad, "the default curve worked out inline is out-quad");
  return OutQuadEase(t);
}

}  // namespace Engine
