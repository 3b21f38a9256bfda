#pragma once
// Node trees: named nodes with an optional text value, named text attributes
// and ordered children, read through INodeReader wherever they live (in
// memory, in an XML document). A lookup that misses answers the shared empty
// reader, never null, so a chain of lookups by name can always go on.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/foundation/enumerable.h"
#include "framework/foundation/text.h"

namespace Vessa::NodeQuery {

// One attribute of a node; either text may be null.
struct NodeAttribute {
  NullableString Name;
  NullableString Value;
  bool operator==(const NodeAttribute&) const = default;
};

class INodeReader {
public:
  virtual ~INodeReader() = default;

  virtual std::string ToString() const = 0;
  // False only for the empty reader.
  virtual bool Exist() const = 0;
  virtual NullableString NodeName() const = 0;
  virtual std::int32_t ChildCount() const = 0;
  virtual NullableString NodeValue() const = 0;
  // The child at `index`; the empty reader on a miss.
  virtual std::shared_ptr<INodeReader> Node(std::int32_t index) const = 0;
  // The first child named `name`; the empty reader on a miss.
  virtual std::shared_ptr<INodeReader> Node(const NullableString& name) const = 0;
  virtual Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes(const NullableString& name) const = 0;
  virtual Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes() const = 0;
  // The children's names in child order, repeats included.
  virtual Collections::Enumerable<NullableString> NodeNames() const = 0;
  virtual Collections::Enumerable<NodeAttribute> Attributes() const = 0;
  virtual NullableString GetAttribute(const NullableString& name) const = 0;

  // Resolves the overload for a string literal (otherwise ambiguous with 0).
  std::shared_ptr<INodeReader> Node(const char* name) const {
    return Node(name ? NullableString(name) : std::nullopt);
  }
  Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes(const char* name) const {
    return Nodes(name ? NullableString(name) : std::nullopt);
  }

protected:
  INodeReader() = default;
  INodeReader(const INodeReader&) = default;
  INodeReader& operator=(const INodeReader&) = default;
};

// The reader of a node that is not there: every text is "" (not null), every
// lookup answers the empty reader itself, every sequence is empty.
class EmptyNodeReader final : public INodeReader {
public:
  static const std::shared_ptr<EmptyNodeReader>& Empty();

  std::string ToString() const override { return {}; }
  bool Exist() const override { return false; }
  NullableString NodeName() const override { return std::string(); }
  std::int32_t ChildCount() const override { return 0; }
  NullableString NodeValue() const override { return std::string(); }
  std::shared_ptr<INodeReader> Node(std::int32_t) const override;
  std::shared_ptr<INodeReader> Node(const NullableString&) const override;
  Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes(const NullableString&) const override { return {}; }
  Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes() const override { return {}; }
  Collections::Enumerable<NullableString> NodeNames() const override { return {}; }
  Collections::Enumerable<NodeAttribute> Attributes() const override { return {}; }
  NullableString GetAttribute(const NullableString&) const override { return std::string(); }

  using INodeReader::Node;
  using INodeReader::Nodes;
};

}  // namespace Vessa::NodeQuery
