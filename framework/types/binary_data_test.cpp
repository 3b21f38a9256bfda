#include "framework/types/binary_data.h"

#include <gtest/gtest.h>

#include <string>

namespace Vessa {
namespace {

std::vector<std::uint8_t> Written(BinaryDataWriter& w) { return w.ToBytes(); }

TEST(BinaryDataWriter, NumberBytes) {
  BinaryDataWriter w;
  w.WriteSingle(1.5f);
  w.WriteDouble(1.5);
  EXPECT_EQ(Written(w), (std::vector<std::uint8_t>{0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
}
}  // namespace
}  // namespace Vessa
