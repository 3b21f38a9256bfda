#pragma once
// One walk that turns a tree of any node kind into StateNodes, without
// recursion: the source tree may be far deeper than the stack allows. Below
// maxDepth levels a node with children gets one "..." child instead.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/inspector/state_monitor_model.h"
#include "framework/inspector/state_snapshot.h"

namespace StateMonitoring::Internal {

// children(node) answers the node's children as a range of pointers (raw or
// shared); fill(node, stateNode) sets the state node's own fields.
template <class Node, class Children, class Fill>
void WalkDisplayTree(const Node& root, StateNode& top, Children children, Fill fill, std::size_t maxDepth) {
  struct Step {
    const Node* Source;
    StateNode* Target;
    std::size_t Depth;
  };
  std::vector<Step> stack;
  const auto expand = [&](const Node& source, StateNode& target, std::size_t depth) {
    bool any = false;
    for (const auto& child : children(source)) {
      if (depth >= maxDepth) {
        any = true;
        break;
      }
      auto node = std::make_shared<StateNode>();
      stack.push_back({&*child, node.get(), depth + 1});
      target.ChildNodes.push_back(std::move(node));
    }
    if (depth >= maxDepth && any) {
      auto cut = std::make_shared<StateNode>();
      cut->Text = "...";
      target.ChildNodes.push_back(std::move(cut));
    }
  };
  expand(root, top, 0);
  // Fill before sorting: the order is by Text, which fill sets.
  std::vector<StateNode*> filled;
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    fill(*step.Source, *step.Target);
    expand(*step.Source, *step.Target, step.Depth);
    filled.push_back(step.Target);
  }
  SortChildNodes(top);
  for (StateNode* node : filled) SortChildNodes(*node);
}

}  // namespace StateMonitoring::Internal
