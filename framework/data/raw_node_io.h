#pragma once
// RawNode through the named-field contract: "Name" and "Value" as texts, then
// an "Attributes" list of ("Name", "Value") items and a "ChildNodes" list of
// nodes written the same way; children carry no present flag.
//
// The JSON and BSON encodings omit a list that has no items, since their list
// readers yield nothing for a missing key. Every other encoding writes both
// lists always, with count 0 when empty: the binary encoding stores no names
// and reads a count wherever a list is asked for, so a node written without
// its lists could not be read back.
//
// Trees are walked with an explicit stack, so depth is bounded by memory, not
// by the call stack.
#include <memory>

#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"
#include "framework/data/raw_node.h"

namespace Vessa::NodeQuery {

void WriteRawNode(IDataWriter& writer, const RawNode& node);
// A new node; children are added with AddNode (they carry their parent
// link), attributes with the text SetAttribute (a null or empty name is
// dropped, a repeated name keeps the last value).
std::shared_ptr<RawNode> ReadRawNode(IDataReader& reader);

}  // namespace Vessa::NodeQuery
