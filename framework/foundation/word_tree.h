#pragma once
// WordTree: a set of words stored as a tree of 16-bit text units, answering
// whether a text contains any stored word anywhere inside it. Units compare
// exactly: no case folding, normalisation or trimming.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa::Collections {

// Nodes are only ever added and marked terminal. They live in one pool owned
// by the tree and are linked by index, so neither a long word nor the tree's
// destruction recurses.
class WordTree : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  WordTree() = default;

  // Stores a word; null or empty is ignored, a stored word changes nothing.
  // UTF-8 texts count in UTF-16 units (malformed bytes as U+FFFD).
  void Add(const NullableString& code);
  void Add(std::u16string_view code);

  // Whether some stored word occurs in `str` as a run of consecutive units at
  // any position; false for a null or empty text.
  bool Match(const NullableString& str) const;
  bool Match(std::u16string_view str) const;

  // The number of nodes, one per distinct stored prefix.
  std::size_t NodeCount() const { return _nodes.size(); }

private:
  using ChildMap = Dictionary<char16_t, int>;

  struct WordTreeNode {
    explicit WordTreeNode(char16_t word) : _word(word) {}
    char16_t _word;
    bool _isTerminal = false;
    std::optional<ChildMap> _childNodes;  // none until the first child is added
  };

  static constexpr int kRoot = -1;
  static constexpr int kNone = -1;

  // The child of `parent` (kRoot: a first unit) for `w`, created when missing.
  int EnsureNode(int parent, char16_t w);
  // The child of `parent` for `w`, or kNone.
  int GetNode(int parent, char16_t w) const;

  ChildMap _childNodes;
  std::vector<WordTreeNode> _nodes;
};

}  // namespace Vessa::Collections
