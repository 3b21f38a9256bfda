#pragma once
// The player family's table after the save's own rows (row 170 on: the
// player's parts, items, mails, charges and daily tasks). Each row compiles
// its record's whole codec, and the save's alone takes nearly all that one
// compiler may have of the build machine's memory (2 GiB), so the rest of
// the table is a unit of its own.
#include <vector>

#include "model/core/model_formatter.h"

namespace Vavovi::Model::Internal {

std::vector<ModelTypeRow> PlayerPartRows();

}  // namespace Vavovi::Model::Internal
