// The login family: its types registered in order under their keys, each
// record's wire fields against the golden list, and every record's
// invariants (round trips in binary, JSON and BSON, equality over every
// field, clones sharing nothing, property names in field order).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "framework/types/object_type.h"
#include "model/core/record_conformance_test.h"
#include "protocol/login/login_model_formatter.h"
#include "protocol/login/login_model_sender.h"
#include "protocol/login/login_server_config.h"

namespace Vavovi::LoginModel {
namespace {

template <class... T>
struct RecordList {
  template <class F>
  static void ForEach(F&& f) {
    (f.template operator()<T>(), ...);
  }
};

using AllRecords =
    RecordList<CheckVersionV2, CheckVersionResultV2, RegistAndLoginV2, PasswordLoginV2, PlatformLoginV2,
               AndroidMachineCodeLoginV2, AndroidCPLoginV2, AndroidCPLoginV2_1, MD5LoginV2, RegisterV2,
               IosGameCenterLogin, FaceBookLogin, GooglePlayLogin, UWPLogin, MobShareLogin, MobShareFastLogin,
               LumaroLogin, UserLoginResultV2, LoginServerConfig, ClientVersionConfig, OperatorConfig,
               OpEvaluationConfig, ResFileConfig, UserSocialInfo>;

template <class F>
void ForEachRecord(F&& f) {
  AllRecords::ForEach(f);
}

struct TypeRow {
  const char* Name;
  const char* Key;
};

// The login server's fixed keys, in registration order.
const std::vector<TypeRow> kRows = {
    {"CheckVersionV2", "81bc7e84-8ed9-4071-8645-7ee6d91974c0"},
    {"CheckVersionResultV2", "bc5658cc-e6e3-4356-a3cb-905ef0244812"},
    {"RegistAndLoginV2", "7bb9a589-5a63-4678-b551-58ca7c97c47e"},
    {"PasswordLoginV2", "a2435fb6-05dc-4d0b-a59c-ea5b3359782e"},
    {"PlatformLoginV2", "ee5ca190-3767-44fd-be8a-f2013d1fcc28"},
    {"AndroidMachineCodeLoginV2", "d52ebbdb-ea80-4fb2-a129-1658c0251c7a"},
    {"AndroidCPLoginV2", "5622b2e1-6230-4b4a-b2e3-886322a92756"},
    {"AndroidCPLoginV2_1", "51072bc4-8b8f-4b10-9873-0d9b0db9cc99"},
    {"MD5LoginV2", "7be7850c-ba57-414d-a2ef-fb73cbf7212e"},
    {"RegisterV2", "0fbe23ee-6b11-4b57-9128-e15dfc79d531"},
    {"IosGameCenterLogin", "894a1c75-41f1-42ee-832b-1967991951c0"},
    {"FaceBookLogin", "fa1ba353-dd11-4c2d-93fb-4455815831a7"},
    {"GooglePlayLogin", "3c4de91d-4e6f-4945-8e11-8f6b35530e63"},
    {"UWPLogin", "021525c6-60e1-4c41-af11-d64b566dedaa"},
    {"MobShareLogin", "2de97db8-7350-4d35-9d96-e434af9dbccc"},
    {"MobShareFastLogin", "f8ae1240-acee-4973-8388-5e39cd471d61"},
    {"LumaroLogin", "88e1f7ff-db70-4771-bad3-48cbbabe2375"},
    {"UserLoginResultV2", "fd181508-85fe-4d83-ae88-39f957a1cf02"},
    {"LoginServerConfig", "3541c8dc-94ce-42b3-bf9a-bb76d72fc5e8"},
    {"ClientVersionConfig", "91eb078b-0377-42d6-8519-48adcafc61b0"},
    {"OperatorConfig", "cccb583b-2920-4d59-9a34-d707c5ed0d53"},
    {"OpEvaluationConfig", "9660fcb4-6f98-468e-99fd-53747cb02444"},
    {"ResFileConfig", "968ef3d9-ae87-4265-a743-fc8e7a282c08"},
    {"UserSocialInfo", "51ff4729-3542-42aa-9d77-4e7d3915c1db"},
};

std::string ShortLoginName(std::string text) {
  const std::string prefix(LoginModelFormatter::NamePrefix);
  for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
  return text;
}

class LoginModelFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    LoginModelFormatter first;
    LoginModelFormatter again;  // a second registrar changes nothing
  }
};

TEST_F(LoginModelFamily, RegistersTheTypesInOrderUnderTheirKeysAndFullNames) {
  const auto& family = LoginModelFormatter::Family();
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->Key(), LoginModelFormatter::FamilyKey);
  EXPECT_EQ(family->GetName(), LoginModelFormatter::FamilyName);
  const auto& infos = family->TypeInfos();
  ASSERT_EQ(infos.size(), kRows.size());
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const auto& info = infos[i];
    const std::string fullName = "Vavovi.LoginModel." + std::string(kRows[i].Name);
    SCOPED_TRACE(fullName);
    EXPECT_EQ(info->Type().FullName(), fullName);
    EXPECT_TRUE(info->IsClass());
    EXPECT_EQ(info->Key(), kRows[i].Key);
    EXPECT_EQ(info->GetName(), fullName);  // no alias
    EXPECT_EQ(info->Family(), family.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(fullName), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(std::string_view(kRows[i].Key)), info.get());
  }
}

TEST_F(LoginModelFamily, TheFamilyNameResolvesToTheMarkerOutsideTheFamily) {
  Vessa::TypeInfo* marker = Vessa::ObjectType::GetTypeInfo(std::string(LoginModelFormatter::FamilyName));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(&marker->Type(), &LoginModel::StaticType());
  EXPECT_NE(marker->Family(), LoginModelFormatter::Family().get());
}

TEST_F(LoginModelFamily, FieldsMatchTheGoldenList) {
  // Compared record by record, so a difference names its record.
  std::map<std::string, std::vector<std::string>> golden, listed;
  for (const auto& line : Model::Conformance::ReadLines(PROTOCOL_LOGIN_TESTDATA "/login_fields.txt"))
    golden[Model::Conformance::SplitTabs(line).at(0)].push_back(line);
  ForEachRecord([&]<class T>() {
    for (auto& line : Model::Conformance::FieldLines<T>()) {
      line = ShortLoginName(line);
      listed[Model::Conformance::SplitTabs(line).at(0)].push_back(line);
    }
  });
  EXPECT_EQ(listed, golden);
}

TEST_F(LoginModelFamily, EveryRecordHoldsTheRecordInvariants) {
  ForEachRecord([]<class T>() { Model::Conformance::CheckRecord<T>(); });
}

}  // namespace
}  // namespace Vavovi::LoginModel
