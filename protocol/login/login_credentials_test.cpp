// The credentials of every login request stay out of what the network log
// and the inspector stream: a record field such as UserId holding
// "user:password" was shown as is, because only names like "Password" were
// marked.
#include "protocol/login/login_credentials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/inspector/state_monitor_model.h"
#include "framework/net/redaction.h"
#include "framework/types/record.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_model_formatter.h"
#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"

namespace Vavovi::LoginModel {
namespace {

using Vessa::Boxed;
using Vessa::Networking::Redaction::RedactedMessage;
using Vessa::Networking::Redaction::Redact;
using StateMonitoring::StateNode;

// Every text field of the record holds "<field>-value".
template <class T>
std::shared_ptr<T> Filled() {
  auto record = std::make_shared<T>();
  Vessa::ApplyFields(
      [&](const auto&... field) {
        const auto fill = [&](const auto& f) {
          if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(f)>::MemberType, Vessa::NullableString>)
            (*record).*(f.Member) = std::string(f.Name) + "-value";
        };
        (fill(field), ...);
      },
      T::Fields());
  return record;
}

template <class T>
std::vector<std::string> TextFields() {
  std::vector<std::string> names;
  Vessa::ApplyFields(
      [&](const auto&... field) {
        const auto add = [&](const auto& f) {
          if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(f)>::MemberType, Vessa::NullableString>)
            names.emplace_back(f.Name);
        };
        (add(field), ...);
      },
      T::Fields());
  return names;
}

void Collect(const std::shared_ptr<StateNode>& node, std::string& out) {
  if (!node) return;
  out += node->Text.value_or("") + "\n" + node->Preview.value_or("") + "\n";
  for (const auto& child : node->ChildNodes) Collect(child, out);
}

struct Streamed {
  std::string NetworkLog;  // the network client's form of the record
  std::string Inspector;   // what the inspector streams, of the record and of that form
};

template <class T>
Streamed Stream(const std::shared_ptr<T>& record) {
  Streamed out;
  const Boxed logged = Redact(Boxed(record));
  if (const auto redacted = logged.TryGetRef<RedactedMessage>()) out.NetworkLog = redacted->ToString();
  Collect(StateNode::FromObject(Boxed(record)), out.Inspector);
  Collect(StateNode::FromObject(logged), out.Inspector);
  return out;
}

// Worked out from what each request proves itself with, not read off the
// list: the account, the device code, the platform's user and token.
template <class T>
void ExpectCredentialsMarked(std::vector<std::string> credentials) {
  SCOPED_TRACE(std::string(Vessa::TypeOf<T>().FullName()));
  const auto record = Filled<T>();
  const Streamed s = Stream(record);
  ASSERT_FALSE(s.NetworkLog.empty()) << "a login request is always logged in its redacted form";
  for (const auto& field : TextFields<T>()) {
    SCOPED_TRACE(field);
    const bool credential = std::find(credentials.begin(), credentials.end(), field) != credentials.end();
    EXPECT_EQ(Vessa::Networking::Redaction::IsSecretField(&Vessa::TypeOf<T>(), field), credential);
    const std::string value = field + "-value";
    if (credential) {
      EXPECT_EQ(s.NetworkLog.find(value), std::string::npos) << s.NetworkLog;
      EXPECT_EQ(s.Inspector.find(value), std::string::npos) << s.Inspector;
      EXPECT_NE(s.NetworkLog.find("\"" + field + "\":\"******\""), std::string::npos) << s.NetworkLog;
    } else {
      // The rest stays readable: redaction is no blanket.
      EXPECT_NE(s.NetworkLog.find(value), std::string::npos) << s.NetworkLog;
      EXPECT_NE(s.Inspector.find(value), std::string::npos) << s.Inspector;
    }
  }
  const auto fields = TextFields<T>();
  for (const auto& c : credentials)
    EXPECT_NE(std::find(fields.begin(), fields.end(), c), fields.end()) << c << " is no text field of the request";
}

TEST(LoginCredentials, EveryLoginRequestStreamsItsCredentialsAsTheMark) {
  LoginModelFormatter();
  ExpectCredentialsMarked<RegistAndLoginV2>({"UserId", "Password", "MD5"});
  ExpectCredentialsMarked<PasswordLoginV2>({"UserId", "Password"});
  ExpectCredentialsMarked<PlatformLoginV2>({"UserId", "Password", "MD5"});
  ExpectCredentialsMarked<AndroidMachineCodeLoginV2>({"UserId"});
  ExpectCredentialsMarked<AndroidCPLoginV2>({"OpUserId", "OpToken"});
  ExpectCredentialsMarked<AndroidCPLoginV2_1>({"OpUserId", "OpToken", "MachineCode"});
  ExpectCredentialsMarked<MD5LoginV2>({"UserId", "MD5"});
  ExpectCredentialsMarked<RegisterV2>({"UserId", "Password"});
  ExpectCredentialsMarked<IosGameCenterLogin>({"UserId", "MachineCode"});
  ExpectCredentialsMarked<FaceBookLogin>({"UserId", "TokenString", "MachineCode"});
  ExpectCredentialsMarked<GooglePlayLogin>({"UserId", "MachineCode"});
  ExpectCredentialsMarked<UWPLogin>({"UserId", "MachineCode"});
  ExpectCredentialsMarked<MobShareLogin>({"UserId", "MachineCode"});
  ExpectCredentialsMarked<MobShareFastLogin>({"UserId", "MachineCode"});
  ExpectCredentialsMarked<LumaroLogin>({"UserId", "MachineCode"});
  EXPECT_EQ(LoginCredentials().size(), 15u) << "a login request without its row above";
}

// The list is per request type: the same field name elsewhere is not marked.
TEST(LoginCredentials, AFieldNamedLikeACredentialElsewhereIsShown) {
  LoginModelFormatter();
  EXPECT_FALSE(Vessa::Networking::Redaction::IsSecretField(&Vessa::TypeOf<UserSocialInfo>(), "UserId"));
  EXPECT_FALSE(Vessa::Networking::Redaction::IsSecretField(nullptr, "UserId"));
  EXPECT_TRUE(Vessa::Networking::Redaction::IsSecretField(nullptr, "Password"));
}

}  // namespace
}  // namespace Vavovi::LoginModel
