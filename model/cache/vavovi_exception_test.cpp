// The model's status error carries the code's value name twice.
#include <gtest/gtest.h>

#include "model/cache/vavovi_exception.h"

namespace Vavovi {
namespace {

TEST(VavoviException, NamesItsStatusCode) {
  for (auto code : {Model::VavoviStatusCode::PetPositionInvalid, Model::VavoviStatusCode::DataNotFound}) {
    const VavoviException e(code);
    const char* name = code == Model::VavoviStatusCode::PetPositionInvalid ? "PetPositionInvalid" : "DataNotFound";
    EXPECT_EQ(e.StatusCode(), name);
    EXPECT_EQ(e.Message(), name);
  }
}

}  // namespace
}  // namespace Vavovi
