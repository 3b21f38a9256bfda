// The record invariants of the later part of model/pets' records
// (pets_conformance_test.h): one part a file, since instantiating them for
// every record in one file is what makes it slow and large to compile.
#include <gtest/gtest.h>

#include "model/core/record_conformance_test.h"
#include "model/pets/pets_conformance_test.h"

namespace Vavovi::Model::PetsConformance {

MODEL_RECORD_INVARIANT_TESTS(PetsFamily, LaterPart, LaterRecords)

}  // namespace Vavovi::Model::PetsConformance
