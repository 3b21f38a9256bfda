// The record invariants of the later part of model/core's records
// (model_conformance_test.h): one part a file, since instantiating them for
// every record in one file is what makes it slow and large to compile.
#include <gtest/gtest.h>

#include "model/core/model_conformance_test.h"
#include "model/core/record_conformance_test.h"

namespace Vavovi::Model::CoreConformance {

MODEL_RECORD_INVARIANT_TESTS(ModelFamily, LaterPart, LaterRecords)

}  // namespace Vavovi::Model::CoreConformance
