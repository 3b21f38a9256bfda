/*
 * Registers the type families that the quest tests rely on, then builds a small extra family by
 * hand for the stub condition. QuestTest calls RegisterQuestFamilies before the tests of each
 * suite, and a static flag turns the later calls into no-ops.
 */
#include "model/quests/quest_test_support_test.h"

#include <optional>
#include <string>

#include "framework/types/object_type.h"
#include "framework/types/record_io.h"
#include "framework/types/type_family.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/quests/condition_formatters.h"
#include "model/quests/quest_model_formatter.h"

namespace Vavovi::QuestModel::Testing {

VESSA_DEFINE_TYPE(StubServerCondition, "Vavovi.Model.StubServerCondition", &ServerQuestCondition::StaticType())

namespace {

// Ties a record type to a family under the given key, with RecordOps of the same type supplying
// its read, write, clone, equality and exchange functions.
template <class T>
void RegisterStub(Vessa::TypeFamily& family, const char* key) {
  using Ops = Vessa::RecordOps<T>;
  auto info = family.RegisterClassType(&Vessa::TypeOf<T>(), std::string(key), std::nullopt,
                                       Vessa::PacketFormats::Default, &Ops::Read, &Ops::Write, &Ops::Clone,
                                       &Ops::ObjectEquals, &Ops::Exchange);
  // Info holds a plain pointer, so it does not keep the registered entry alive by itself.
  Vessa::RecordRegistration<T>::Info = info.get();
}

}  // namespace

void RegisterQuestFamilies() {
  static bool done = false;
  if (done) return;
  // Set before the registrations run, so a failure halfway is not retried by a later call. The
  // flag is a plain bool and relies on the suites being set up one after another.
  done = true;
  Model::AddPetsModelTypes();
  Model::ConfigRecords::Register();
  Model::ModelFormatter();
  QuestModelFormatter();
  Model::ModelServerFormatter();
  Model::ModelClientFormatter();
  auto stubs = std::make_shared<Vessa::TypeFamily>("00000000-0000-4000-8000-000000000001", "Quests.Stubs");
  RegisterStub<StubServerCondition>(*stubs, "00000000-0000-4000-8000-000000000012");
  // The stub's entry is added first, so the family is already filled when it is handed over.
  Vessa::ObjectType::RegisterFamily(stubs);
}

}  // namespace Vavovi::QuestModel::Testing
