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

}  // namespace Engine
