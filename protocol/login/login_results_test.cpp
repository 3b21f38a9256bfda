// The version check's and the logins' answers as the login server sends
// them, and the client's readings of them: the game server's address, the
// flags and the resource file sizes.
#include "protocol/login/login_results.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/errors.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "protocol/login/login_model_formatter.h"

namespace Vavovi::LoginModel {
namespace {

using Model::AccountStatusCode;
using Vessa::Boxed;

class LoginResults : public ::testing::Test {
protected:
  static void SetUpTestSuite() { LoginModelFormatter(); }

  template <class T>
  static std::shared_ptr<T> FromJson(std::string_view json) {
    Vessa::JsonDataReader reader(json);
    return LoginModelFormatter::TypeInfoOf<T>()->Read(&reader).template TryGetRef<T>();
  }
  template <class T>
  static std::string ToJson(const std::shared_ptr<T>& record) {
    Vessa::JsonDataWriter writer;
    LoginModelFormatter::TypeInfoOf<T>()->Write(&writer, Boxed(record));
    return writer.ToString().value_or("null");
  }
  template <class T>
  static std::shared_ptr<T> ThroughBson(const std::shared_ptr<T>& record) {
    Vessa::BsonDataWriter writer;
    LoginModelFormatter::TypeInfoOf<T>()->Write(&writer, Boxed(record));
    Vessa::BsonDataReader reader(writer.ToBytes());
    return LoginModelFormatter::TypeInfoOf<T>()->Read(&reader).template TryGetRef<T>();
  }
};

TEST_F(LoginResults, TheGameServerAddressIsReadOnlyFromItsWireName) {
  const auto misspelt = FromJson<UserLoginResultV2>(R"({"Result":"Successful","GameSeverIP":"10.0.0.9","GameServerPort":7000})");
  ASSERT_NE(misspelt, nullptr);
  EXPECT_EQ(misspelt->GameSeverIP, "10.0.0.9");
  EXPECT_TRUE(misspelt->NamesGameServer());

  const auto corrected = FromJson<UserLoginResultV2>(R"({"Result":"Successful","GameServerIP":"10.0.0.9","GameServerPort":7000})");
  ASSERT_NE(corrected, nullptr);
  EXPECT_EQ(corrected->GameSeverIP, std::nullopt);
  EXPECT_FALSE(corrected->NamesGameServer());
}

TEST_F(LoginResults, AGameLoginNeedsAnAddressAndAPort) {
  struct Case {
    Vessa::NullableString Ip;
    std::int32_t Port;
    bool Names;
  };
  for (const Case& c : std::vector<Case>{{"10.0.0.9", 7000, true},
                                         {"10.0.0.9", 0, false},
                                         {"", 7000, false},
                                         {std::nullopt, 7000, false},
                                         {"10.0.0.9", -1, true}}) {
    UserLoginResultV2 result;
    result.GameSeverIP = c.Ip;
    result.GameServerPort = c.Port;
    EXPECT_EQ(result.NamesGameServer(), c.Names) << c.Ip.value_or("(null)") << ":" << c.Port;
  }
}

TEST_F(LoginResults, AResultNameTheEnumerationLacksReadsAsNone) {
  struct Case {
    const char* Json;
    AccountStatusCode Result;
  };
  for (const Case& c : std::vector<Case>{{R"({"Result":"Successful"})", AccountStatusCode::Successful},
                                         {R"({"Result":"RequestNewResVersion"})", AccountStatusCode::RequestNewResVersion},
                                         {R"({"Result":"successful"})", AccountStatusCode::None},
                                         {R"({"Result":""})", AccountStatusCode::None},
                                         {R"({"Result":"NoSuchCode"})", AccountStatusCode::None},
                                         {R"({})", AccountStatusCode::None}}) {
    SCOPED_TRACE(c.Json);
    const auto version = FromJson<CheckVersionResultV2>(c.Json);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->Result, c.Result);
    const auto login = FromJson<UserLoginResultV2>(c.Json);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Result, c.Result);
  }
}

TEST_F(LoginResults, MissingMembersReadAsEmptyValues) {
  const auto read = FromJson<UserLoginResultV2>("{}");
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(read), Boxed(std::make_shared<UserLoginResultV2>())));
  EXPECT_TRUE(read->ResFiles.empty());
  EXPECT_TRUE(read->Flags.empty());
}

TEST_F(LoginResults, AnAbsentResourceFileStaysAbsentInItsPlace) {
  auto result = std::make_shared<CheckVersionResultV2>();
  auto file = std::make_shared<ResFileConfig>();
  file->ResFullName = "a.pack";
  file->FileSizeM = 1.5f;
  result->ResFiles = {nullptr, file};
  result->Flags = {"NRM", std::nullopt};
  const auto back = ThroughBson(result);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->ResFiles.size(), 2u);
  EXPECT_EQ(back->ResFiles[0], nullptr);
  ASSERT_NE(back->ResFiles[1], nullptr);
  EXPECT_EQ(back->ResFiles[1]->ResFullName, "a.pack");
  EXPECT_EQ(back->ResFiles[1]->FileSizeM, 1.5f);
  // BSON keeps no null text: it reaches the peer as "".
  EXPECT_EQ(back->Flags, (std::vector<Vessa::NullableString>{"NRM", ""}));
}

TEST_F(LoginResults, LoginTimesCompareByTicksWhateverTheirKind) {
  const Vessa::DateTime utc(637134336000000000LL, Vessa::DateTimeKind::Utc);
  auto a = std::make_shared<UserLoginResultV2>();
  auto b = std::make_shared<UserLoginResultV2>();
  a->Time = utc;
  b->Time = Vessa::DateTime::SpecifyKind(utc, Vessa::DateTimeKind::Local);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(b)));
  b->Time = Vessa::DateTime(637134336000000001LL, Vessa::DateTimeKind::Utc);
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(b)));
}

TEST_F(LoginResults, CloningIntoARecordOfAnotherClassIsAnInvalidCast) {
  auto source = std::make_shared<UserLoginResultV2>();
  source->UserId = "u1";
  auto target = std::make_shared<CheckVersionResultV2>();
  target->AppUrl = "kept";
  EXPECT_THROW(LoginModelFormatter::TypeInfoOf<UserLoginResultV2>()->Clone(Boxed(source), Boxed(target), false),
               Vessa::InvalidCastException);
  EXPECT_EQ(target->AppUrl, "kept");
}

TEST_F(LoginResults, AResourceFileSizeIsTheFirstExactMatch) {
  auto file = [](const char* name, float size) {
    auto f = std::make_shared<ResFileConfig>();
    f->ResFullName = name;
    f->FileSizeM = size;
    return f;
  };
  const std::vector<std::shared_ptr<ResFileConfig>> files = {nullptr, file("pets.pack", 2.5f),
                                                             file("pets.pack", 9.0f), file("Maps.pack", 1.0f)};
  struct Case {
    const char* Name;
    float Size;
  };
  for (const Case& c : std::vector<Case>{{"pets.pack", 2.5f}, {"Maps.pack", 1.0f}, {"maps.pack", 0}, {"none", 0}, {"", 0}})
    EXPECT_EQ(ResFileSizeM(files, c.Name), c.Size) << c.Name;
  EXPECT_EQ(ResFileSizeM({}, "pets.pack"), 0);
}

TEST_F(LoginResults, AFlagIsOnOnlyWhenListedExactly) {
  const std::vector<Vessa::NullableString> flags = {std::nullopt, "RPT", "nrm"};
  EXPECT_TRUE(LoginFlags::Has(flags, LoginFlags::AskBeforeDownload));
  EXPECT_FALSE(LoginFlags::Has(flags, LoginFlags::NonResMode));
  EXPECT_FALSE(LoginFlags::Has({}, LoginFlags::AskBeforeDownload));
}

}  // namespace
}  // namespace Vavovi::LoginModel
