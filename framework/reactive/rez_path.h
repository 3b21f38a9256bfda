#pragma once
// Addresses of the reactive tree. A path is an immutable list of segments
// written as text ("Bootstrap.Actions.StartBoot", "Items.[0].Name"). Two paths
// are equal exactly when their texts are equal, so "[03]" and "[3]" are two
// different paths although both hold the index segment 3: listener sets are
// found by path (text), nodes by segment.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/text.h"

namespace Vessa::Rez {

// One segment: a key (Index -1) or an index (Key null).
struct PathItem {
  NullableString Key;
  std::int32_t Index = -1;

  PathItem() = default;
  PathItem(NullableString key, std::int32_t index) : Key(std::move(key)), Index(index) {}

  // {"" , -1}: the local segment of every tree's root node.
  static const PathItem& Empty();
  // {"*", -1}: declared for pattern matching; nothing matches it.
  static const PathItem& WildCard();

  // The key when there is one, else "[<index>]".
  std::string ToString() const;
  bool operator==(const PathItem&) const = default;
};

struct PathItemHash {
  std::size_t operator()(const PathItem& p) const noexcept;
};

// Never null: where a caller would pass a null path, it passes RezPath::Empty().
class RezPath {
public:
  // The shared empty path.
  RezPath();
  // Parses a text (implicit, as the declarations rely on): split at every '.',
  // empty pieces kept; "[n]" with 0 <= n <= INT32_MAX is an index segment,
  // anything else (including "[-1]", "[]", "[x]") a key.
  RezPath(std::string_view text);
  RezPath(const char* text) : RezPath(text ? std::string_view(text) : std::string_view()) {}
  RezPath(const std::string& text) : RezPath(std::string_view(text)) {}
  RezPath(const NullableString& text) : RezPath(text ? std::string_view(*text) : std::string_view()) {}

  static const RezPath& Empty();

  std::size_t Count() const { return data_->Items.size(); }
  // The segment at `index`; outside 0..Count-1 an out-of-range error.
  const PathItem& Item(std::size_t index) const;
  const PathItem& operator[](std::size_t index) const { return Item(index); }
  std::span<const PathItem> Items() const { return data_->Items; }
  // PathItemHash of each segment, computed once with the path.
  std::span<const std::size_t> ItemHashes() const { return data_->ItemHashes; }

  const std::string& ToString() const { return data_->Raw; }
  std::size_t Hash() const { return data_->Hash; }

  // Ordinal text equality.
  bool operator==(const RezPath& o) const {
    return data_ == o.data_ || (data_->Hash == o.data_->Hash && data_->Raw == o.data_->Raw);
  }

  // Each answers a new path; the operands stay as they were. The text is
  // joined from the operands' texts ("a" + "" gives "a." with the segments
  // of "a"), never rebuilt from segments.
  RezPath Append(const PathItem& item) const;
  RezPath Append(std::int32_t index) const { return Append(PathItem(std::nullopt, index)); }
  RezPath Append(std::string_view key) const { return Append(RezPath(key)); }
  RezPath Append(const RezPath& path) const;

  RezPath operator+(std::string_view key) const { return Append(key); }
  RezPath operator+(const char* key) const { return Append(RezPath(key)); }
  RezPath operator+(const std::string& key) const { return Append(std::string_view(key)); }
  RezPath operator+(std::int32_t index) const { return Append(index); }

private:
  struct Data {
    std::string Raw;
    std::vector<PathItem> Items;
    std::vector<std::size_t> ItemHashes;
    std::size_t Hash = 0;
  };
  explicit RezPath(std::shared_ptr<const Data> d) : data_(std::move(d)) {}
  static std::shared_ptr<const Data> Make(std::string raw, std::vector<PathItem> items);

  std::shared_ptr<const Data> data_;
};

struct RezPathHash {
  std::size_t operator()(const RezPath& p) const noexcept { return p.Hash(); }
};

}  // namespace Vessa::Rez
