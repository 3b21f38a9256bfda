/*
 * Asks the data storage for a record's id or key, going through a boxed shared handle that is
 * first recovered from the plain reference.
 */
#include "model/pets/stored_ids.h"

#include <memory>

#include "framework/data/data_storage.h"
#include "framework/foundation/boxed.h"

namespace Vavovi::Model {

namespace {
// lock() gives null for a record that no shared_ptr owns, such as one on the stack, where
// shared_from_this() would throw.
Vessa::Boxed Held(const Vessa::RootObject& record) {
  const auto held = record.weak_from_this().lock();
  return held ? Vessa::Boxed::FromObject(std::const_pointer_cast<Vessa::RootObject>(held)) : Vessa::Boxed();
}
}  // namespace

Vessa::NullableString StoredDataId(const Vessa::RootObject& record) {
  const Vessa::Boxed boxed = Held(record);
  return boxed ? Vessa::DataStorage::GetDataId(boxed) : std::nullopt;
}

Vessa::NullableString StoredKey(const Vessa::RootObject& record) {
  const Vessa::Boxed boxed = Held(record);
  return boxed ? Vessa::DataStorage::GetKey(boxed) : std::nullopt;
}

}  // namespace Vavovi::Model
