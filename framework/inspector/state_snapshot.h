#pragma once
// The display trees of the reactive tree and of the service mapper that the
// monitor sends when the host asks for a full state. Built on the main
// thread from the public interfaces of the tree and the mapper.
//
// The host receives the snapshot as one nested message, which is written
// and read recursively on both sides; a walk therefore stops at
// MaxSnapshotDepth levels below the top node, and a node cut there keeps
// its own fields with a single "..." child in place of its children.
#include <cstddef>
#include <memory>

#include "framework/inspector/state_monitor_model.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"

namespace StateMonitoring {

inline constexpr std::size_t MaxSnapshotDepth = 256;

std::shared_ptr<StateNode> BuildTreeSnapshot(const Vessa::Rez::RezTree& tree);
std::shared_ptr<StateNode> BuildMappingSnapshot(const Vessa::Rez::RezMapper& mapper);

// Children sorted ascending by Text, ordinal; null texts first.
void SortChildNodes(StateNode& node);

}  // namespace StateMonitoring
