/*
 * Lets a node list be walked by begin() only once, and creates the shared do-nothing reader and
 * writers on first use.
 */
#include "framework/types/empty_data.h"

#include "framework/foundation/errors.h"

namespace Vessa {

DataNodes::iterator DataNodes::begin() {
  if (started_) throw NotSupportedException();
  started_ = true;
  return iterator(cursor_);
}

IDataReader* DataNodes::Next() {
  // Next can be called repeatedly, but begin() throws after it; a null cursor_ reads as an empty
  // list.
  started_ = true;
  return cursor_ ? cursor_->Next() : nullptr;
}

EmptyDataReader& EmptyDataReader::Empty() {
  static EmptyDataReader instance;
  return instance;
}

EmptyDataWriter& EmptyDataWriter::Empty() {
  static EmptyDataWriter instance;
  return instance;
}

IDataArrayWriter& EmptyDataWriter::Nodes(std::string_view, std::int32_t) { return EmptyDataArrayWriter::Empty(); }

EmptyDataArrayWriter& EmptyDataArrayWriter::Empty() {
  static EmptyDataArrayWriter instance;
  return instance;
}

}  // namespace Vessa
