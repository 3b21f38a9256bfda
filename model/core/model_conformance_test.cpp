// model/core's share of the model family checked against the golden tables
// in testdata/ by the family harness (record_conformance_test.h): every row
// under its key and name, every enumeration's value names, every record's
// fields in order with their kinds; the invariants of every record are
// checked in model_record_invariants_*_test.cpp. A record added to the
// folder is covered by listing it in model_conformance_test.h.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "framework/types/object_type.h"
#include "model/core/card_records.h"
#include "model/core/card_sample_test.h"
#include "model/core/currency_records.h"
#include "model/core/hotpot_records.h"
#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "model/core/model_status_codes.h"
#include "model/core/purchase_records.h"
#include "model/core/model_conformance_test.h"
#include "model/core/record_conformance_test.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"

namespace Vavovi::Model {
namespace {

using namespace Conformance;

using CoreConformance::ModelFamily;
using CoreRecords = CoreConformance::Records;

MODEL_FOLDER_TABLE_TESTS(ModelFamily, "core", CoreRecords, std::string(MODEL_CORE_TESTDATA) + "/model_fields.txt",
                         std::string(MODEL_CORE_TESTDATA) + "/core_enums.txt")

TEST_F(ModelFamily, IsRegisteredUnderItsKeyAndName) {
  ASSERT_NE(ModelFormatter::Family(), nullptr);
  EXPECT_EQ(ModelFormatter::Family()->Key(), "7c766199-f580-44b9-a743-67fda8389c1f");
  EXPECT_EQ(ModelFormatter::Family()->GetName(), "Vavovi.Model.Model");
  EXPECT_EQ(Vessa::ObjectType::GetFamily("7c766199-f580-44b9-a743-67fda8389c1f"), ModelFormatter::Family().get());

  // The static class Model beside the family, under its full name as key and alias.
  Vessa::TypeInfo* model = Vessa::ObjectType::GetTypeInfo("Vavovi.Model.Model");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(&model->Type(), &Model::StaticType());
  EXPECT_EQ(model->Key(), "Vavovi.Model.Model");
  EXPECT_EQ(model->Family(), nullptr);
}

TEST_F(ModelFamily, ConstructingAgainChangesNothing) {
  const auto family = ModelFormatter::Family();
  Vessa::ClassTypeInfo* info = ModelFormatter::TypeInfoOf<RewardInfo>();
  ModelFormatter();
  ModelFormatter::Initialize();
  EXPECT_EQ(ModelFormatter::Family(), family);
  EXPECT_EQ(ModelFormatter::TypeInfoOf<RewardInfo>(), info);
  EXPECT_THROW(ModelFormatter::AddTypes({}), Vessa::InvalidOperationException);
}

TEST_F(ModelFamily, GoldenTableHoldsTheWholeFamily) {
  const auto& golden = FamilyGolden();
  ASSERT_EQ(golden.size(), 237u);
  for (std::size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(golden[i].Row, static_cast<int>(i) + 1);
}

// The failures that `check` reports, caught instead of failing the test.
template <class F>
std::string FailuresOf(F check) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                         &results);
    check();
  }
  std::string out;
  for (int i = 0; i < results.size(); ++i) out += results.GetTestPartResult(i).message();
  return out;
}

// The harness itself: a golden list that disagrees with the registered
// family in one way each must make it fail.
TEST_F(ModelFamily, HarnessCatchesARenamedValueAMissingRowAndAnUnlistedRecord) {
  auto names = ReadGoldenEnums(std::string(MODEL_CORE_TESTDATA) + "/core_enums.txt");
  for (auto& v : names)
    if (v.Enum == "VavoviStatusCode" && v.Name == "NotEnoughDiamond") v.Name = "NotEnoughDiamonds";
  EXPECT_THAT(FailuresOf([&] { CheckFolderEnumerations(FamilyGolden(), "core", names); }), ::testing::HasSubstr("NotEnoughDiamonds"));

  auto golden = FamilyGolden();
  golden.push_back({238, "NoSuchType", "class", "00000000-0000-4000-8000-000000000000", "core"});
  EXPECT_THAT(FailuresOf([&] { CheckFolderRowsRegistered(golden, "core"); }), ::testing::HasSubstr("NoSuchType"));

  auto listed = RecordNames(static_cast<CoreRecords*>(nullptr));
  listed.erase("RewardPoolEx");
  EXPECT_THAT(FailuresOf([&] { CheckListedRecords(FamilyGolden(), "core", listed); }), ::testing::HasSubstr("RewardPoolEx"));

  // A registered type whose golden row is gone.
  golden = FamilyGolden();
  std::erase_if(golden, [](const GoldenType& row) { return row.Name == "MagicItemTypes"; });
  EXPECT_THAT(FailuresOf([&] { CheckRegisteredTypesAreGolden(golden); }), ::testing::HasSubstr("not a type of the model family"));
}

// The order rows are registered in, whatever order the folders hand them
// over: by row number, and a row number or key given twice is refused.
TEST(ModelTypeRows, AreOrderedByRowAndRefuseARowOrKeyGivenTwice) {
  auto row = [](int n, std::string key) { return ModelTypeRow{n, std::move(key), nullptr}; };
  struct Case {
    const char* Name;
    std::vector<ModelTypeRow> Rows;
    std::vector<int> Order;  // empty: refused
  };
  const Case cases[] = {
      {"in order", {row(1, "a"), row(2, "b"), row(5, "c")}, {1, 2, 5}},
      {"merged from two folders", {row(1, "a"), row(9, "b"), row(4, "c"), row(2, "d")}, {1, 2, 4, 9}},
      {"row given twice", {row(1, "a"), row(3, "b"), row(3, "c")}, {}},
      {"key given twice", {row(1, "a"), row(2, "a")}, {}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Order.empty() && !c.Rows.empty()) {
      EXPECT_THROW(ModelFormatter::OrderRows(c.Rows), Vessa::ArgumentException);
      continue;
    }
    std::vector<int> order;
    for (const auto& r : ModelFormatter::OrderRows(c.Rows)) order.push_back(r.Row);
    EXPECT_EQ(order, c.Order);
  }
}

// A row keeps its key when the text it was made from is gone.
TEST(ModelTypeRows, OwnTheirKeyText) {
  ModelTypeRow row;
  {
    std::string key = "c06c258f-8feb-4122-9e43-378ceddfd6c9";
    row = ModelTypeRow{57, key, nullptr};
    key.assign(key.size(), 'x');
  }
  EXPECT_EQ(row.Key, "c06c258f-8feb-4122-9e43-378ceddfd6c9");
}

// An unnamed value in a record field survives every encoding.
TEST_F(ModelFamily, UnnamedEnumerationValueInAFieldRoundTrips) {
  auto price = std::make_shared<CurrencyValue>();
  price->CurrencyType = static_cast<CurrencyTypes>(977);
  price->Value = 5;
  for (const auto& e : Encodings()) {
    const auto back = e.Record(*ModelFormatter::TypeInfoOf<CurrencyValue>(), Vessa::Boxed(price)).GetRef<CurrencyValue>();
    ASSERT_NE(back, nullptr) << e.Name;
    EXPECT_EQ(static_cast<int>(back->CurrencyType), 977) << e.Name;
  }
}

}  // namespace
}  // namespace Vavovi::Model
