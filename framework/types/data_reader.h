#pragma once
// The reading half of the named-field contract: a value is a tree of named
// nodes. Records read each field from Node(field name), lists from Nodes(name),
// nullable values start with ReadIsEmpty and type-tagged values with
// ReadTypeName. The binary, JSON and BSON encodings implement it.
//
// Child readers returned by Node and by a list's sequence are views into the
// reader they came from; they stay valid while that root reader lives.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"

namespace Vessa {

class IDataReader;

// One walk over the element readers of a list node. Encodings implement it;
// callers use DataNodes.
class IDataNodeCursor {
public:
  virtual ~IDataNodeCursor() = default;
  // The reader of the next element, or null after the last one. An element
  // must be read completely before the next is asked for: the binary reader
  // hands out the same advancing reader for every element.
  virtual IDataReader* Next() = 0;
};

// The lazily evaluated sequence of a list node's element readers. Nothing is
// read until the walk starts, and it can be walked once: a second begin() is
// a not-supported error.
class DataNodes {
public:
  DataNodes() = default;
  explicit DataNodes(std::unique_ptr<IDataNodeCursor> cursor) : owned_(std::move(cursor)), cursor_(owned_.get()) {}
  // A walk over a cursor the reader keeps (as long as its root reader lives),
  // so that a list read allocates none.
  static DataNodes Over(IDataNodeCursor& cursor) {
    DataNodes nodes;
    nodes.cursor_ = &cursor;
    return nodes;
  }

  class iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = IDataReader*;
    using difference_type = std::ptrdiff_t;
    using pointer = IDataReader* const*;
    using reference = IDataReader*;

    iterator() = default;
    explicit iterator(IDataNodeCursor* c) : cursor_(c) { ++*this; }
    IDataReader* operator*() const { return current_; }
    iterator& operator++() {
      current_ = cursor_ ? cursor_->Next() : nullptr;
      if (!current_) cursor_ = nullptr;
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const iterator& o) const { return cursor_ == o.cursor_ && current_ == o.current_; }

  private:
    IDataNodeCursor* cursor_ = nullptr;
    IDataReader* current_ = nullptr;
  };

  iterator begin();
  iterator end() { return iterator(); }

  // The next element's reader, or null at the end (the same walk as begin()).
  IDataReader* Next();

private:
  std::unique_ptr<IDataNodeCursor> owned_;
  IDataNodeCursor* cursor_ = nullptr;
  bool started_ = false;
};

class IDataReader {
public:
  virtual ~IDataReader() = default;

  // Never null: a child that is not there reads as defaults.
  virtual IDataReader& Node(std::string_view name) = 0;
  // The elements of the list node `name`; a missing list yields none.
  virtual DataNodes Nodes(std::string_view name) = 0;
  // The present flag of a nullable value: true when the value is absent.
  virtual bool ReadIsEmpty() = 0;
  // The type tag of a type-tagged value; null when there is none.
  virtual NullableString ReadTypeName() = 0;
  virtual bool ReadBoolean() = 0;
  virtual std::uint8_t ReadByte() = 0;
  virtual std::int8_t ReadSByte() = 0;
  virtual std::int16_t ReadInt16() = 0;
  virtual std::uint16_t ReadUInt16() = 0;
  virtual std::int32_t ReadInt32() = 0;
  virtual std::uint32_t ReadUInt32() = 0;
  virtual std::int64_t ReadInt64() = 0;
  virtual std::uint64_t ReadUInt64() = 0;
  virtual float ReadSingle() = 0;
  virtual double ReadDouble() = 0;
  virtual NullableString ReadString() = 0;
  virtual DateTime ReadDateTime() = 0;
  virtual std::vector<std::uint8_t> ReadBytes() = 0;

  // The JSON reader's own node behind this reader, for the JSON fast paths
  // (json_data_dom.h); null for the readers of every other encoding. Every
  // record read asks, and a virtual call costs far less than the dynamic
  // casts it replaces.
  virtual const void* JsonNodeOf() const { return nullptr; }

protected:
  IDataReader() = default;
  IDataReader(const IDataReader&) = default;
  IDataReader& operator=(const IDataReader&) = default;
};

}  // namespace Vessa
