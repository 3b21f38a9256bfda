#pragma once
// Test support of model/quests: the model and quest families registered
// once per test executable, with a stand-in server condition that reports
// completion (no real kind does on the device), registered in a family of
// its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/fake_model_data_test.h"
#include "model/quests/quest_bases.h"

namespace Vavovi::QuestModel::Testing {

// Reports completion when Complete is set.
struct StubServerCondition final : ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  bool Complete = false;
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Complete", &StubServerCondition::Complete)}; }
  bool CheckIsComplated(Model::GameDataCache*) const override { return Complete; }
};

// Registers the model family (with the pets and configuration rows), the
// quest family, the condition families and the stand-in; once per process.
void RegisterQuestFamilies();

class QuestTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterQuestFamilies(); }
};

}  // namespace Vavovi::QuestModel::Testing
