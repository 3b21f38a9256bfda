/*
 * Builds a type family from its rows and hands it to the type registry, followed by the marker
 * class.
 */
#include "model/guild/family_registration.h"

#include <string>

#include "framework/types/object_type.h"

namespace Vavovi::GuildModel::Internal {

std::shared_ptr<Vessa::TypeFamily> RegisterFamily(std::string_view key, std::string_view name,
                                                  std::vector<Model::ModelTypeRow> rows, const Vessa::Type& marker) {
  auto family = std::make_shared<Vessa::TypeFamily>(std::string(key), std::string(name));
  // Ordering finishes before the first row registers, so a duplicate fails while the family is
  // still empty.
  for (const Model::ModelTypeRow& row : Model::ModelFormatter::OrderRows(std::move(rows))) row.Register(*family, row.Key);
  Vessa::ObjectType::RegisterFamily(family);
  Vessa::ObjectType::RegisterClassType(&marker);
  return family;
}

}  // namespace Vavovi::GuildModel::Internal
