#pragma once
// QuestModelFormatter registers the quest model family: the records and
// enumerations of Vavovi.QuestModel with their fixed keys. Start-up
// constructs it after ModelFormatter (quest records write their prices and
// rewards through the model family's registrations) and before the families
// whose records hold quest records (the player's save, the quest and site
// pushes, the quest view objects), which reach them through TypeInfoOf.
#include <memory>
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "framework/types/type_family.h"
#include "framework/types/type_info.h"

namespace Vavovi::QuestModel {

// The family's marker: a class without members registered under the
// family's name.
class QuestModel final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  QuestModel() = delete;
};

class QuestModelFormatter {
public:
  static constexpr std::string_view FamilyKey = "3a1b1887-ba4f-4a8e-85b2-35788a6306dd";
  static constexpr std::string_view FamilyName = "Vavovi.QuestModel.QuestModel";

  // Its only effect is the registration (once).
  QuestModelFormatter() { Initialize(); }

  // Registers the family once per process, then the marker class; later
  // calls do nothing. The flag is set first, so a registration that fails
  // part-way is not retried. The model family must be registered first.
  static void Initialize();
  static bool IsInitialized();

  // The family, null before Initialize.
  static const std::shared_ptr<Vessa::TypeFamily>& Family();

  // The registration of a quest record, for generated code of any family;
  // null before Initialize.
  template <class T>
  static Vessa::ClassTypeInfo* TypeInfoOf() {
    return Vessa::RecordRegistration<T>::Info;
  }
  static Vessa::ClassTypeInfo* PlayerQuestTypeInfo();
  static Vessa::ClassTypeInfo* PlayerSiteItemTypeInfo();
};

}  // namespace Vavovi::QuestModel
