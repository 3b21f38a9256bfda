#pragma once
// A walk of a value's parts by their C++ types: the fields of a record in
// its field order, the elements of a list, each handed over boxed exactly as
// the record's exchange boxes it, with the walk of its own parts beside it.
// Readers that visit every part of a value (the reactive tree's deep write)
// get the same names and values as from the exchange, without a visitor call
// per field, a copy of each name or the write-back of every field.
//
// Records registered through record_io.h have one; any other value (a type
// with its own property getter, one only the resolver knows, a registration
// replaced by hand) is handed back to the reader's own walk.
#include <cstddef>
#include <string_view>

#include "framework/foundation/boxed.h"

namespace Vessa {

class IRecordWalkSink;

// Walks the parts of `value` (never null) into `sink`.
using PartsWalk = void (*)(const Boxed& value, IRecordWalkSink& sink);

class IRecordWalkSink {
public:
  // One field of the record being walked, at its place in the field table.
  // The sink may take `value`; `parts` walks the value's own parts (null for
  // a value that has none: numbers, texts, enumeration values). `name` is the
  // field table's own text, which lives for the process and never changes:
  // a sink may keep it, and a later name at the same address and of the same
  // length is the same text.
  virtual void Field(std::size_t position, std::string_view name, Boxed& value, PartsWalk parts) = 0;
  // One element of the list being walked.
  virtual void Element(std::size_t index, Boxed& value, PartsWalk parts) = 0;
  // The value has no typed walk: the sink walks its parts its own way.
  virtual void Untyped(const Boxed& value) = 0;

protected:
  ~IRecordWalkSink() = default;
};

// The walk of any value: the typed walk of its run-time type when it has
// one, else the sink's own (Untyped).
void WalkParts(const Boxed& value, IRecordWalkSink& sink);

// Enters the typed walk of the records of `type`: record_io.h does, before
// main, for each record whose operations it generates. Not for other threads.
void RegisterPartsWalk(const Type& type, PartsWalk walk);

}  // namespace Vessa
