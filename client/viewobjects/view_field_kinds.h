#pragma once
// The three field kinds of view objects that no other family has: a callback
// without arguments, a scene object and a 3-vector. Their codecs (write,
// read, clone, equality, exchange) live in internal/view_field_codecs_io.h.
#include "framework/foundation/callback.h"
#include "platform/engine/fwd.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::ClientModel {

// A button's or a view's callback; may be empty. A builder's callback runs
// later, maybe after its builder is gone, so it holds what it needs by shared
// or weak ownership (view_callbacks.h).
using ViewCallback = Vessa::Callback<void()>;
// A scene object by handle: reads absent once the object is destroyed.
using SceneObjectRef = Engine::Ref<Engine::SceneObject>;
using Vector3 = Engine::Vector3;

}  // namespace Vavovi::ClientModel
