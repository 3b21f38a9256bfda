#pragma once
// ModelFormatter registers the type family of the shared model: the records
// and enumerations of Vavovi.Model with their fixed keys, so that records
// can be written, read, cloned, compared and exchanged by class, by key and
// by full name. Configuration data names types by these keys.
//
// The family's rows are contributed by the folders that own the types:
// model/core registers its own, and a later record family hands its rows to
// AddTypes before the start-up constructs the formatter. Rows are registered
// in row order whatever order they arrive in.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/types/record.h"
#include "framework/types/type_family.h"
#include "framework/types/type_info.h"

namespace Vavovi::Model {

// One row of the family: its position in the registration order, its key,
// and the registration of its type (model_rows_io.h makes them). The row
// keeps its own copy of the key, so rows built from any text stay valid
// after AddTypes copies them.
struct ModelTypeRow {
  std::int32_t Row = 0;
  std::string Key;
  std::shared_ptr<Vessa::TypeInfo> (*Register)(Vessa::TypeFamily& family, std::string_view key) = nullptr;
};

class ModelFormatter {
public:
  static constexpr std::string_view FamilyKey = "7c766199-f580-44b9-a743-67fda8389c1f";
  static constexpr std::string_view FamilyName = "Vavovi.Model.Model";

  // Its only effect is the registration (once).
  ModelFormatter() { Initialize(); }

  // Registers the family once, then the static class Model directly; later
  // calls do nothing. The flag is set first, so a registration that fails
  // part-way is not retried and leaves the family unknown to the registry.
  // Rows that share a row number or a key are an invalid-argument error.
  static void Initialize();
  static bool IsInitialized();

  // Adds rows of another folder's types. Only before Initialize (an
  // invalid-operation error after it); the spans' rows are copied.
  static void AddTypes(std::span<const ModelTypeRow> rows);

  // The rows in registration order (by row number, stably). A row number or
  // a key given twice is an invalid-argument error naming it. Initialize
  // orders model/core's rows and the added ones this way.
  static std::vector<ModelTypeRow> OrderRows(std::vector<ModelTypeRow> rows);

  // Registers a family of rows under its own key and name, as Initialize
  // registers this one: the rows ordered by OrderRows (and refused as it
  // refuses them), the family, then its marker class by its type alone.
  static std::shared_ptr<Vessa::TypeFamily> RegisterFamily(std::string_view key, std::string_view name,
                                                           std::vector<ModelTypeRow> rows, const Vessa::Type& marker);

  // The family, null before Initialize.
  static const std::shared_ptr<Vessa::TypeFamily>& Family();

  // The registration of a model record, for generated code of any family;
  // null before Initialize.
  template <class T>
  static Vessa::ClassTypeInfo* TypeInfoOf() {
    return Vessa::RecordRegistration<T>::Info;
  }
};

}  // namespace Vavovi::Model
