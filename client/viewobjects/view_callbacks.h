#pragma once
// Callbacks for view objects that outlive nobody: a dialog may run a record's
// callback a frame or a minute after its builder has ended. WhileAlive binds
// the callback to its owner by a weak reference, so a call after the owner is
// gone does nothing, instead of reaching freed memory.
#include <memory>
#include <utility>

#include "client/viewobjects/view_field_kinds.h"

namespace Vavovi::ClientModel {

// `action(owner)` while `owner` lives; nothing afterwards.
template <class Owner, class Action>
ViewCallback WhileAlive(const std::shared_ptr<Owner>& owner, Action action) {
  return ViewCallback([weak = std::weak_ptr<Owner>(owner), action = std::move(action)] {
    if (auto o = weak.lock()) action(*o);
  });
}

}  // namespace Vavovi::ClientModel
