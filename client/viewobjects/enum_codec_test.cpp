// Every enumeration of the model, quest, guild and client families, as the
// start-up registers them, through the binary enumeration codec's shortcuts
// (a name written straight from the table, a name matched in place): each
// gives what the general text forms give.
#include <gtest/gtest.h>

#include "client/viewobjects/view_object_test_support_test.h"
#include "framework/types/enum_codec_checks_test.h"

namespace Vavovi::ClientModel {
namespace {

TEST(EnumCodecs, EveryRegisteredEnumerationMatchesTheGeneralForms) {
  Testing::RegisterFamilies();
  Vessa::EnumCodecChecks::CheckRegisteredEnumCodecs();
}

}  // namespace
}  // namespace Vavovi::ClientModel
