#pragma once
// Finding the tables of a large layer document before any of it is parsed,
// so that each table can be parsed and read apart from the others.
#include <string_view>
#include <vector>

namespace Vessa::DataIndex {

// The texts of a layer document's tables, found from the structure of the
// whole text alone (none of the tables is parsed): true only for the plain
// form, a root object whose one member "DataCollection" is an array of
// objects, with nothing after it. Anything else, and malformed text around
// the tables, answers false. Inside a table only strings and brackets are
// looked at, so each table found still has to be parsed.
bool SplitTables(std::string_view json, std::vector<std::string_view>& tables);

}  // namespace Vessa::DataIndex
