// The login requests as the login server reads them: members it does not
// know are not written and not required, clones of an absent request, and
// the exchange of each field by name with the values it must hold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/exchange.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_model_formatter.h"
#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"

namespace Vavovi::LoginModel {
namespace {

using Vessa::Boxed;

class LoginRequests : public ::testing::Test {
protected:
  static void SetUpTestSuite() { LoginModelFormatter(); }

  template <class T>
  static std::string ToJson(const std::shared_ptr<T>& record) {
    Vessa::JsonDataWriter writer;
    LoginModelFormatter::TypeInfoOf<T>()->Write(&writer, Boxed(record));
    return writer.ToString().value_or("null");
  }
  template <class T>
  static std::shared_ptr<T> FromJson(std::string_view json) {
    Vessa::JsonDataReader reader(json);
    return LoginModelFormatter::TypeInfoOf<T>()->Read(&reader).template TryGetRef<T>();
  }
  template <class T>
  static void CheckCloneOfNothing() {
    SCOPED_TRACE(Vessa::TypeOf<T>().FullName());
    Vessa::ClassTypeInfo* info = LoginModelFormatter::TypeInfoOf<T>();
    EXPECT_TRUE(info->Clone(Boxed(), Boxed(), false).IsNull());
    const auto fresh = info->Clone(Boxed(), Boxed(), true).template TryGetRef<T>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(fresh), Boxed(std::make_shared<T>())));
  }
};

TEST_F(LoginRequests, RequestsWithoutAnOperatorNeitherWriteNorNeedOne) {
  auto login = std::make_shared<PasswordLoginV2>();
  login->UserId = "player";
  login->Password = "";
  EXPECT_EQ(ToJson(login).find("Operator"), std::string::npos);
  EXPECT_EQ(ToJson(std::make_shared<RegisterV2>()).find("Operator"), std::string::npos);
  EXPECT_EQ(ToJson(std::make_shared<RegistAndLoginV2>()).find("Operator"), std::string::npos);

  // A member the record lacks is passed over; one it has but is missing
  // keeps its default.
  const auto read = FromJson<PasswordLoginV2>(R"({"UserId":"player","Operator":"mob","Platform":11})");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->UserId, "player");
  EXPECT_EQ(read->Platform, 11);
  EXPECT_EQ(read->Password, std::nullopt);
  EXPECT_FALSE(read->SkipResCheck);
}

TEST_F(LoginRequests, TheDeviceIdentifierTravelsWhereEachRequestPutsIt) {
  const std::string machine = ToJson(std::make_shared<AndroidMachineCodeLoginV2>());
  EXPECT_EQ(machine.find("MachineCode"), std::string::npos);
  const std::string partner = ToJson(std::make_shared<AndroidCPLoginV2_1>());
  EXPECT_LT(partner.find("\"OsVersion\""), partner.find("\"MachineCode\""));
  EXPECT_LT(partner.find("\"MachineCode\""), partner.find("\"SkipResCheck\""));
  EXPECT_EQ(ToJson(std::make_shared<AndroidCPLoginV2>()).find("MachineCode"), std::string::npos);
}

TEST_F(LoginRequests, CloningNothingGivesNothingOrANewEmptyRecord) {
  CheckCloneOfNothing<PasswordLoginV2>();
  CheckCloneOfNothing<AndroidCPLoginV2_1>();
  CheckCloneOfNothing<IosGameCenterLogin>();
  CheckCloneOfNothing<LumaroLogin>();
  CheckCloneOfNothing<UserSocialInfo>();
}

TEST_F(LoginRequests, AnExchangeStoresBackValuesOfTheFieldsType) {
  struct Case {
    const char* Field;
    Boxed Value;
    bool Accepted;
  };
  const std::vector<Case> cases = {
      {"Platform", Boxed(std::int32_t{11}), true},
      {"Platform", Boxed(std::string("11")), false},
      {"Platform", Boxed(), false},
      {"Underage", Boxed(true), true},
      {"Underage", Boxed(), false},
      {"SkipResCheck", Boxed(std::int32_t{1}), false},
      {"UserName", Boxed(std::string("gc-name")), true},
      {"UserName", Boxed(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    auto login = std::make_shared<IosGameCenterLogin>();
    login->UserName = "before";
    Vessa::SetPropertyExchange exchange(c.Field, c.Value);
    if (!c.Accepted) {
      EXPECT_ANY_THROW(Vessa::ObjectType::ExchangeObject(Boxed(login), exchange));
      continue;
    }
    Vessa::ObjectType::ExchangeObject(Boxed(login), exchange);
    Vessa::GetPropertyExchange read(c.Field);
    Vessa::ObjectType::ExchangeObject(Boxed(login), read);
    EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(read.Value, c.Value) || (read.Value.IsNull() && c.Value.IsNull()));
  }
}

TEST_F(LoginRequests, AFlagAloneMakesTwoRecordsDiffer) {
  auto a = std::make_shared<LumaroLogin>();
  auto b = std::make_shared<LumaroLogin>();
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(b)));
  b->IsGuest = true;
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(b)));
  auto c = std::make_shared<PasswordLoginV2>();
  auto d = std::make_shared<PasswordLoginV2>();
  c->UserId = "Player";
  d->UserId = "player";
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Boxed(c), Boxed(d)));
}

}  // namespace
}  // namespace Vavovi::LoginModel
