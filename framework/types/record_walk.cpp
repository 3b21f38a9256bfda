#include "framework/types/record_walk.h"

#include <unordered_map>

namespace Vessa {

namespace {

// Keyed by the run-time type: the walks check the registration each time,
// so an entry never outlives what it was made for.
std::unordered_map<const Type*, PartsWalk>& Walks() {
  static auto* walks = new std::unordered_map<const Type*, PartsWalk>();
  return *walks;
}

}  // namespace

void WalkParts(const Boxed& value, IRecordWalkSink& sink) {
  if (const Type* type = value.GetType()) {
    const auto& walks = Walks();
    if (auto it = walks.find(type); it != walks.end()) {
      it->second(value, sink);
      return;
    }
  }
  sink.Untyped(value);
}

void RegisterPartsWalk(const Type& type, PartsWalk walk) { Walks()[&type] = walk; }

}  // namespace Vessa
