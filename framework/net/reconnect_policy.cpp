/*
 * Computes a capped, doubling wait from the number of failures and adds random jitter; the setters
 * keep the minimum at one tick or more and the maximum no lower than the minimum.
 */
#include "framework/net/reconnect_policy.h"

#include <algorithm>

namespace Vessa::Networking {

namespace {

std::uint32_t Seed() {
  std::random_device device;
  return device();
}

}  // namespace

ReconnectPolicy::ReconnectPolicy() : random_(Seed()) {}

void ReconnectPolicy::SetMinimumDelay(TimeSpan span) {
  minimum_ = span.Ticks < 1 ? TimeSpan(1) : span;
  if (maximum_ < minimum_) maximum_ = minimum_;
}

void ReconnectPolicy::SetMaximumDelay(TimeSpan span) { maximum_ = span < minimum_ ? minimum_ : span; }

TimeSpan ReconnectPolicy::BaseDelay(std::int32_t failures) const {
  std::int64_t ticks = minimum_.Ticks;
  const std::int64_t cap = maximum_.Ticks;
  // Five failures double twice, from 5 s to 20 s; stopping at the cap keeps a huge count cheap.
  for (std::int32_t i = FailuresBeforeDoubling; i < failures && ticks < cap; ++i) ticks = std::min(ticks * 2, cap);
  return TimeSpan(std::min(ticks, cap));
}

TimeSpan ReconnectPolicy::Delay(std::int32_t failures) {
  const std::int64_t base = BaseDelay(failures).Ticks;
  // Both bounds are inclusive: a base of 5 s gets 0 to 1 s more.
  std::uniform_int_distribution<std::int64_t> jitter(0, base / 5);
  return TimeSpan(base + jitter(random_));
}

}  // namespace Vessa::Networking
