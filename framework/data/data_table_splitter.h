#pragma once
// Finding the tables of a large layer document before any of it is parsed,
// so that each table can be parsed and read apart from the others.
#include <string_view>
#include <vector>

namespace Vessa::DataIndex {

// The texts of a layer document's tables, found from the structure of the
// whole text alone (none of the tables is parsed): true only for the plain
// form, a root object whose one member "DataCollection" is an array of
// objects, with nothing after it. Anything else, malformed text included,
// answers false. `json` must be followed by simdjson's padding.
bool SplitTables(std::string_view json, std::vector<std::string_view>& tables);

}  // namespace Vessa::DataIndex
