#pragma once
// Test support of model/quests: the model and quest families registered
// once per test executable, with stand-in concrete kinds of the condition,
// completion and strategy bases (registered in a family of their own), so
// that records holding those bases can be filled, written and compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/fake_model_data_test.h"
#include "model/quests/quest_bases.h"

namespace Vavovi::QuestModel::Testing {

struct StubClientCondition final : ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Amount = 0;
  static constexpr auto Fields() { return std::tuple{Vessa::Field("Amount", &StubClientCondition::Amount)}; }
};

// Reports completion when Complete is set.
struct StubServerCondition final : ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  bool Complete = false;
  static constexpr auto Fields() { return std::tuple{Vessa::Field("Complete", &StubServerCondition::Complete)}; }
  bool CheckIsComplated(Model::GameDataCache*) const override { return Complete; }
};

struct StubCompletion final : QuestCompletion {
  VESSA_DECLARE_TYPE()
  std::int32_t Tag = 0;
  static constexpr auto Fields() { return std::tuple{Vessa::Field("Tag", &StubCompletion::Tag)}; }
  void DoCompletion(Model::GameDataCache*, std::int32_t) const override {}
};

struct StubStrategy final : RewardStrategy {
  VESSA_DECLARE_TYPE()
  std::int32_t Value = 0;
  static constexpr auto Fields() { return std::tuple{Vessa::Field("Value", &StubStrategy::Value)}; }
};

// Registers the model family (with the pets and configuration rows), the
// quest family and the stand-ins; once per process.
void RegisterQuestFamilies();

class QuestTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterQuestFamilies(); }
};

}  // namespace Vavovi::QuestModel::Testing
