#include "framework/foundation/status_codes.h"

#include <gtest/gtest.h>

#include "framework/foundation/boxed.h"

#include <set>
#include <string>

namespace Vessa {
namespace {

TEST(StatusCodesTest, NamesAreTheWireTextAndUnnamedValuesGiveDigits) {
  struct Case {
    StatusCodes Code;
    const char* Text;
  };
  const Case cases[] = {
      {StatusCodes::None, "None"},
      {StatusCodes::ServiceUnavailable, "ServiceUnavailable"},
      {StatusCodes::ConnectionClosed, "ConnectionClosed"},
      {StatusCodes::ChannelNotIdle, "ChannelNotIdle"},
      {StatusCodes::InvalidUserNameOrPassword, "InvalidUserNameOrPassword"},
      {StatusCodes::NetworkGroupUserOnly, "NetworkGroupUserOnly"},
      {StatusCodes::TimeOut, "TimeOut"},
      {StatusCodes::DataOperationFailed, "DataOperationFailed"},
      {static_cast<StatusCodes>(7), "7"},
      {static_cast<StatusCodes>(-3), "-3"},
      {static_cast<StatusCodes>(2147483647), "2147483647"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.Code), c.Text) << c.Text;
}

TEST(StatusCodesTest, TableHasEveryValueOnceAndNamesFindTheirValues) {
  const Type& type = TypeOf<StatusCodes>();
  EXPECT_TRUE(type.IsEnum());
  EXPECT_EQ(type.FullName(), "Vessa.StatusCodes");
  EXPECT_EQ(type.EnumValues().size(), 22u);
  std::set<std::string_view> names;
  std::set<std::int64_t> values;
  for (const auto& v : type.EnumValues()) {
    EXPECT_TRUE(names.insert(v.Name).second) << v.Name;
    EXPECT_TRUE(values.insert(v.Value).second) << v.Name;
    ASSERT_NE(type.FindEnumName(v.Name), nullptr);
    EXPECT_EQ(type.FindEnumName(v.Name)->Value, v.Value);
  }
  EXPECT_EQ(type.FindEnumName("InvalidSignature")->Value, 32);
  EXPECT_EQ(type.FindEnumName("DataExists")->Value, 52);
}

TEST(StatusCodesTest, NetworkDirectionIsItsOwnEnumeration) {
  const Type& type = TypeOf<Networking::NetworkDirection>();
  EXPECT_EQ(type.FullName(), "Vessa.Networking.NetworkDirection");
  EXPECT_EQ(type.FindEnumValue(2)->Name, "Download");
  EXPECT_FALSE(Boxed(Networking::NetworkDirection::Upload) == Boxed(std::int32_t{1}));
}

}  // namespace
}  // namespace Vessa
