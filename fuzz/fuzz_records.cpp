/*
 * Gives the fuzz records their runtime type names and registers them, with their enum, as one
 * family.
 */
#include "fuzz_records.h"

#include "framework/types/record_io.h"

namespace FuzzRecords {
namespace {
constexpr Vessa::EnumValueName kKinds[] = {{"Zero", 0}, {"One", 1}, {"Two", 2}, {"Four", 4}};
}
}  // namespace FuzzRecords

VESSA_DEFINE_ENUM_EX(FuzzRecords::Kinds, "Fuzz.Kinds", FuzzRecords::kKinds, true)

namespace FuzzRecords {

VESSA_DEFINE_ABSTRACT_TYPE(Base, "Fuzz.Base", nullptr)
VESSA_DEFINE_TYPE(Leaf, "Fuzz.Leaf", &Base::StaticType())
VESSA_DEFINE_TYPE(Everything, "Fuzz.Everything", nullptr)

void Register() {
  // Targets call this for every input; the static's initializer runs only on the first call, so
  // the family is registered once per process.
  static const bool once = [] {
    Vessa::RegisterRecordFamily("fuzz-family", "Fuzz", Vessa::EnumType<Kinds>("fuzz-kinds"),
                                Vessa::RecordType<Leaf>("fuzz-leaf"), Vessa::RecordType<Everything>("fuzz-all"));
    return true;
  }();
  (void)once;
}

}  // namespace FuzzRecords
