#pragma once
// The registration both guild registrars share: a family of rows under its
// key and name, registered with the type registry, then its marker class by
// its type alone.
#include <memory>
#include <string_view>
#include <vector>

#include "framework/foundation/type.h"
#include "framework/types/type_family.h"
#include "model/core/model_formatter.h"

namespace Vavovi::GuildModel::Internal {

// Rows in row order (a row number or key given twice is an invalid-argument
// error); returns the registered family.
std::shared_ptr<Vessa::TypeFamily> RegisterFamily(std::string_view key, std::string_view name,
                                                  std::vector<Model::ModelTypeRow> rows, const Vessa::Type& marker);

}  // namespace Vavovi::GuildModel::Internal
