/*
 * Defines the sample types for tests, registers the reward sample in a family of its own and makes
 * filled samples. Making a sample does not register its family; a test that needs it calls
 * RegisterRewardItemSample first.
 */
#include "model/config/test_records_test.h"

#include <string>

#include "framework/types/object_type.h"
#include "framework/types/type_family.h"
#include "model/core/model_rows_io.h"

VESSA_DEFINE_TYPE(Vavovi::Model::Testing::RewardItemSample, "Vavovi.Model.Testing.RewardItemSample",
                  &Vavovi::Model::RewardItem::StaticType())

VESSA_DEFINE_TYPE(Vavovi::Model::Testing::CurveStub, "Vavovi.Model.Testing.CurveStub", nullptr)

namespace Vavovi::Model::Testing {

void RegisterRewardItemSample() {
  // Later calls return at once, so several tests can each call this and the family is still
  // registered a single time.
  static bool done = false;
  if (done) return;
  done = true;
  auto family = std::make_shared<Vessa::TypeFamily>(std::string("0b7e2c55-3c1b-4f1e-9f59-6d1c0a1e5b01"),
                                                    std::string("Vavovi.Model.Testing"));
  Internal::RegisterRecordRow<RewardItemSample>(*family, "6e0f1f2a-8c3d-4d5e-9a7b-1c2d3e4f5a6b");
  Vessa::ObjectType::RegisterFamily(family);
}

std::shared_ptr<RewardItem> MakeRewardItemSample(int count) {
  auto item = std::make_shared<RewardItemSample>();
  item->Count = count;
  return item;
}

}  // namespace Vavovi::Model::Testing
