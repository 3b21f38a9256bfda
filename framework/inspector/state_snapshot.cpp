/*
 * Turns the reactive tree and the service mapper into StateNode trees for display. The tree
 * snapshot leaves the descent to a shared walk that is bounded in depth and calls FillRezNode to
 * fill the nodes, while the mapping snapshot builds its levels directly: section, request type,
 * mapping, resolved name. Both read their source through const references and return newly made
 * nodes, and nothing is kept between calls.
 */
#include "framework/inspector/state_snapshot.h"
#include "framework/net/redaction.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/foundation/reflection_helpers.h"
#include "framework/inspector/internal/display_tree_walk.h"

namespace StateMonitoring {

using Vessa::Rez::RezMapper;
using Vessa::Rez::RezMappingCollection;
using Vessa::Rez::RezNode;
using Vessa::Rez::RezTree;

// The sort is stable, so children with equal texts keep the order they were added in.
void SortChildNodes(StateNode& node) {
  std::stable_sort(node.ChildNodes.begin(), node.ChildNodes.end(),
                   [](const std::shared_ptr<StateNode>& a, const std::shared_ptr<StateNode>& b) {
                     const bool aNull = !a || !a->Text;
                     const bool bNull = !b || !b->Text;
                     // A missing child counts like a missing text. Two such entries compare as
                     // equal (false both ways), which the sort needs for a valid ordering;
                     // answering true for both would be undefined behaviour.
                     if (aNull || bNull) return aNull && !bNull;
                     return *a->Text < *b->Text;
                   });
}

namespace {

std::shared_ptr<StateNode> Titled(const char* name, const char* icon) {
  auto node = std::make_shared<StateNode>();
  node->Name = name;
  node->Text = name;
  node->Icon = icon;
  return node;
}

// "#{0}({1})": resolutions and instances made.
std::string MappingCounters(std::int64_t counter, std::int64_t newCounter) {
  // Five resolutions that made one instance give "#5(1)".
  return "#" + std::to_string(counter) + "(" + std::to_string(newCounter) + ")";
}

// The type is dereferenced unchecked, so callers must pass a non-null pointer.
std::string ShortName(const Vessa::Type* type) {
  return Vessa::Helpers::TypeDescribeHelper::GetTypeCSCodeName(*type, true);
}

void FillRezNode(const RezNode& n, StateNode& s) {
  s.Name = "Rez";
  // Has to be set before Preview, which reads the text back to decide whether the node is secret.
  s.Text = n.LocalPath().ToString();
  // A node that holds a secret shows the mark, never its value (the same
  // rule as the network log's).
  s.Preview = Vessa::Networking::Redaction::IsSecretName(*s.Text) ? std::string(Vessa::Networking::Redaction::Mark)
                                                                  : n.GetBreifString();
  // Listeners come first, then the node's counter: a node set twice with no listener shows "@0
  // #2".
  s.Info = "@" + std::to_string(n.ListenerCount()) + " #" + std::to_string(n.Counter());
  // Tested first, so a node with children is a folder even when it also holds a value.
  if (!n.IsTerminal()) s.Icon = "*CoreIcon|Folder";
  else if (n.IsAction()) s.Icon = "*CoreIcon|Action";
  else s.Icon = "*CoreIcon|Value";
}

void AddCollections(StateNode& section, const std::vector<std::shared_ptr<RezMappingCollection>>& collections,
                    const char* icon) {
  for (const auto& collection : collections) {
    auto typeNode = std::make_shared<StateNode>();
    typeNode->Name = "Type";
    typeNode->Text = ShortName(collection->RequestType());
    typeNode->Icon = icon;
    // Totals over the type's mappings, shown on the type node in the same form as the single
    // counters.
    std::int64_t counter = 0;
    std::int64_t newCounter = 0;
    for (const auto& info : collection->Infos()) {
      auto infoNode = std::make_shared<StateNode>();
      infoNode->Name = "Info";
      infoNode->Text = info->ToString();
      infoNode->Preview = Vessa::Boxed(info->MappingMode()).ToDebugString();
      infoNode->Info = MappingCounters(info->Counter(), info->NewCounter());
      counter += info->Counter();
      newCounter += info->NewCounter();
      // The vector is a local copy, so sorting it leaves the mapping's own order alone. The names
      // are sorted here because SortChildNodes is not called for the info node.
      auto names = info->ResolvedNames();
      std::stable_sort(names.begin(), names.end(), [](const auto* a, const auto* b) { return a->Name() < b->Name(); });
      for (const auto* record : names) {
        auto nameNode = std::make_shared<StateNode>();
        nameNode->Name = "Name";
        nameNode->Text = record->Name();
        std::string preview = std::to_string(record->CounterSuccess());
        // Three failures and no success give "0 (failed:3)"; without failures the number stands
        // alone.
        if (record->CounterFailed() > 0) preview += " (failed:" + std::to_string(record->CounterFailed()) + ")";
        nameNode->Preview = std::move(preview);
        // One failure is enough for "Error", however many successes there are.
        nameNode->Status = record->CounterFailed() == 0 ? "Normal" : "Error";
        nameNode->Icon = "*CoreIcon|Input";
        infoNode->ChildNodes.push_back(std::move(nameNode));
      }
      typeNode->ChildNodes.push_back(std::move(infoNode));
    }
    typeNode->Preview = "[" + std::to_string(typeNode->ChildNodes.size()) + " items]";
    typeNode->Info = MappingCounters(counter, newCounter);
    // A type without mappings is left out of its section, so "[0 items]" does not reach the host.
    if (typeNode->ChildNodes.empty()) continue;
    SortChildNodes(*typeNode);
    section.ChildNodes.push_back(std::move(typeNode));
  }
  SortChildNodes(section);
}

}  // namespace

std::shared_ptr<StateNode> BuildTreeSnapshot(const RezTree& tree) {
  auto top = Titled("RezTree", "*CoreIcon|Node");
  // The root node has no entry of its own: the titled node stands for it, and the root's children
  // hang directly below. The accessor returns a reference, which spares a copy of the child
  // collection at each node.
  Internal::WalkDisplayTree(
      tree.RootNode(), *top, [](const RezNode& n) -> const auto& { return n.ChildNodes(); }, &FillRezNode,
      MaxSnapshotDepth);
  return top;
}

std::shared_ptr<StateNode> BuildMappingSnapshot(const RezMapper& mapper) {
  auto top = Titled("RezMapping", "*CoreIcon|Mapping");
  const struct {
    const char* Title;
    const char* Icon;
    // A pointer to the mapper's getter, so that one loop can serve all five tables.
    std::vector<std::shared_ptr<RezMappingCollection>> (RezMapper::*Table)() const;
  } sections[] = {
      {"Object", "*CoreIcon|Object", &RezMapper::ObjectTypes},
      {"Handler", "*CoreIcon|Command", &RezMapper::HandlerTypes},
      {"Producer", "*CoreIcon|Produce", &RezMapper::ProducerTypes},
      {"Assembler", "*CoreIcon|Produce", &RezMapper::AssemblerTypes},
      {"Mediator", "*CoreIcon|Mediator", &RezMapper::MediatorTypes},
  };
  // The top node's children are not sorted, so the sections keep this order, and a section stays
  // even when it is empty.
  for (const auto& section : sections) {
    auto node = Titled(section.Title, section.Icon);
    AddCollections(*node, (mapper.*section.Table)(), section.Icon);
    top->ChildNodes.push_back(std::move(node));
  }
  auto disabled = Titled("Disabled", "*CoreIcon|Remove");
  for (const Vessa::Type* type : mapper.DisabledTypes()) {
    auto node = std::make_shared<StateNode>();
    // These nodes carry a text alone, with no name, icon or counters.
    node->Text = ShortName(type);
    disabled->ChildNodes.push_back(std::move(node));
  }
  SortChildNodes(*disabled);
  top->ChildNodes.push_back(std::move(disabled));
  return top;
}

}  // namespace StateMonitoring
