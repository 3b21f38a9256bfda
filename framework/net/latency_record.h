#pragma once
// LatencyRecord: the last ten round-trip times of a transport, in seconds,
// oldest overwritten first; slots not yet written count as 0. Not
// thread-safe: the transport guards it with the client's lock.
#include "framework/foundation/capped_array.h"

namespace Vessa::Networking {

class LatencyRecord {
public:
  static constexpr int Slots = 10;

  void Add(float seconds) { _record.AddLast(seconds); }
  // The mean of all ten slots.
  float Average() const {
    float sum = 0;
    for (const float seconds : _record) sum += seconds;
    return sum / static_cast<float>(_record.Length());
  }
  // The slot written last (0 before the first).
  float Last() const { return _record.LastValue(); }

private:
  Collections::CappedArray<float> _record{Slots};
};

}  // namespace Vessa::Networking
