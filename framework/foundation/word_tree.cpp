#include "framework/foundation/word_tree.h"

#include <string>

#include "framework/foundation/collection_extensions_map.h"

VESSA_DEFINE_TYPE(Vessa::Collections::WordTree, "Vessa.Collections.WordTree", nullptr)

namespace Vessa::Collections {

void WordTree::Add(const NullableString& code) {
  if (IsNullOrEmpty(code)) return;
  Add(std::u16string_view(Utf8ToUtf16(*code)));
}

void WordTree::Add(std::u16string_view code) {
  if (code.empty()) return;
  int node = kRoot;
  for (char16_t w : code) node = EnsureNode(node, w);
  _nodes[static_cast<std::size_t>(node)]._isTerminal = true;
}

bool WordTree::Match(const NullableString& str) const {
  if (IsNullOrEmpty(str)) return false;
  return Match(std::u16string_view(Utf8ToUtf16(*str)));
}

bool WordTree::Match(std::u16string_view str) const {
  const std::size_t length = str.size();
  for (std::size_t start = 0; start < length; ++start) {
    // Children have distinct units, so at each position at most one of them
    // can match: following that one is the whole search below a node.
    std::size_t index = start;
    int node = GetNode(kRoot, str[index]);
    while (node != kNone) {
      const WordTreeNode& n = _nodes[static_cast<std::size_t>(node)];
      // The shortest stored word starting here is enough.
      if (n._isTerminal) return true;
      if (!n._childNodes || index + 1 >= length) break;
      ++index;
      node = GetNode(node, str[index]);
    }
  }
  return false;
}

int WordTree::EnsureNode(int parent, char16_t w) {
  ChildMap* map = &_childNodes;
  if (parent != kRoot) {
    auto& children = _nodes[static_cast<std::size_t>(parent)]._childNodes;
    if (!children) children.emplace();
    map = &*children;
  }
  // The new node's index is handed out before it exists and the node appended
  // afterwards: growing the pool moves the maps, so `map` must not be used
  // once a node has been added.
  const int fresh = static_cast<int>(_nodes.size());
  const int child = CollectionExtensions::GetValueOrCreate(*map, w, [fresh] { return fresh; });
  if (child == fresh) _nodes.emplace_back(w);
  return child;
}

int WordTree::GetNode(int parent, char16_t w) const {
  const ChildMap* map = &_childNodes;
  if (parent != kRoot) {
    const auto& children = _nodes[static_cast<std::size_t>(parent)]._childNodes;
    if (!children) return kNone;
    map = &*children;
  }
  return CollectionExtensions::GetValueOrDefault(*map, w, kNone);
}

}  // namespace Vessa::Collections
