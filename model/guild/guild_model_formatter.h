#pragma once
// GuildModelFormatter registers the guild model family: the guild records,
// configurations, card requests, messages, the guild adventure and the
// recorded boards of Vavovi.GuildModel with their fixed keys, so that data,
// saves and messages can read, write, clone, compare and exchange them by
// class, by key and by full name. Construct it after the ModelFormatter
// (guild records nest model records) and before any data is read.
#include <memory>
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "framework/types/type_family.h"

namespace Vavovi::GuildModel {

// The family's marker class; its full name is the family's name.
class GuildModel final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  GuildModel() = delete;
};

class GuildModelFormatter {
public:
  static constexpr std::string_view FamilyKey = "197cc9b2-e5d9-4de0-9027-03ac4d2dbc2e";
  static constexpr std::string_view FamilyName = "Vavovi.GuildModel.GuildModel";

  // Its only effect is the registration (once).
  GuildModelFormatter() { Initialize(); }

  // Registers the family once, then the marker class, and the guild steps of
  // the model cache rebuild (the three configuration resets and the
  // adventure level table); later calls do nothing. The flag is set first,
  // so a registration that fails part-way is not retried.
  static void Initialize();
  static bool IsInitialized();

  // The family, null before Initialize.
  static const std::shared_ptr<Vessa::TypeFamily>& Family();

  // The registration of a guild record, for generated code of any family;
  // null before Initialize.
  template <class T>
  static Vessa::ClassTypeInfo* TypeInfoOf() {
    return Vessa::RecordRegistration<T>::Info;
  }
};

}  // namespace Vavovi::GuildModel
