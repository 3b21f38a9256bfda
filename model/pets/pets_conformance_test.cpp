// model/pets' share of the model family checked by the family harness
// (model/core/record_conformance_test.h) against the golden tables: its
// rows, its enumerations' value names and its records' fields; the record
// invariants are checked in pets_record_invariants_*_test.cpp. A record
// added to the folder is covered by listing it in pets_conformance_test.h
// and its fields in testdata/pets_fields.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/core/model_formatter.h"
#include "model/core/record_conformance_test.h"
#include "model/pets/pets_conformance_test.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {
namespace {

using namespace Conformance;

using PetsConformance::PetsFamily;

MODEL_FOLDER_TABLE_TESTS(PetsFamily, "pets", PetsConformance::Records,
                         std::string(MODEL_PETS_TESTDATA) + "/pets_fields.txt",
                         std::string(MODEL_PETS_TESTDATA) + "/pets_enums.txt")

// The rows of this folder and of model/core arrive separately and are
// registered interleaved by row number.
TEST_F(PetsFamily, RowsAddedByTheFolderAreMergedInRowOrder) {
  std::vector<std::string> names;
  for (const auto& info : ModelFormatter::Family()->TypeInfos()) names.push_back(ShortName(info->Type()));
  ASSERT_GE(names.size(), 5u);
  // Rows 3 (core), 4 (here), 5 (core).
  EXPECT_EQ(names[2], "KickedReasons");
  EXPECT_EQ(names[3], "SkillStatusCode");
  EXPECT_EQ(names[4], "CardStick");
  EXPECT_NO_THROW(AddPetsModelTypes()) << "a second call does nothing";
}

TEST(SkillStatusCodes, CountAsCastOnlyOnSuccessAndTheCodesAboveOtherSkillCasting) {
  const std::pair<SkillStatusCode, bool> cases[] = {
      {SkillStatusCode::None, false},          {SkillStatusCode::Success, true},
      {SkillStatusCode::CanNotUse, false},     {SkillStatusCode::SkillNotExsit, false},
      {SkillStatusCode::OtherSkillCasting, false}, {SkillStatusCode::AtLeastOneFoodOnStick, true},
      {SkillStatusCode::NoTarget, true},       {SkillStatusCode::StickIsEmpty, true},
      {SkillStatusCode::BuffIsFull, false},
  };
  for (const auto& [code, counts] : cases) EXPECT_EQ(CountsAsCast(code), counts) << static_cast<int>(code);
}

}  // namespace
}  // namespace Vavovi::Model
