#pragma once
// The disposable contract of every registration, and the listener-chain
// handle (`IRezHandle`): `Push` replays the source's current value.
#include <memory>

#include "framework/foundation/callback.h"
#include "framework/foundation/disposable.h"

namespace Vessa::Rez {

using Vessa::DisposeCollector;
using Vessa::IDisposable;
using Vessa::Callback;
using Vessa::CallbackId;

class IRezHandle : public virtual IDisposable {
public:
  virtual std::shared_ptr<IRezHandle> Push() = 0;
};

// Marks a registration that its owner keeps for the rest of the process on
// purpose, so that dropping its handle undisposed reads as meant. The
// registration holds what it calls, so nothing dangles.
template <class H>
void KeepForProcess(const std::shared_ptr<H>&) {}

}  // namespace Vessa::Rez
