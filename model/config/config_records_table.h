#pragma once
// The configuration family's table from row 145 on: the game's singleton
// configurations and the records they hold. Each row compiles its record's
// whole codec, and the whole table in one unit took more than one compiler
// may have of the build machine's memory (2 GiB), so these rows are a unit
// of their own.
#include <vector>

#include "model/core/model_formatter.h"

namespace Vavovi::Model::Internal {

std::vector<ModelTypeRow> GameConfigRows();

}  // namespace Vavovi::Model::Internal
