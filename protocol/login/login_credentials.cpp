#include "protocol/login/login_credentials.h"

#include <string>

#include "framework/net/redaction.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"

namespace Vavovi::LoginModel {

const std::vector<LoginCredentialRow>& LoginCredentials() {
  using Vessa::TypeOf;
  // Fields whose names already say "password", "token" or "MD5" are listed
  // all the same: the row is the whole of what the request proves itself
  // with, not what the name rule misses.
  static const std::vector<LoginCredentialRow> rows = {
      {&TypeOf<RegistAndLoginV2>(), {"UserId", "Password", "MD5"}},
      {&TypeOf<PasswordLoginV2>(), {"UserId", "Password"}},
      {&TypeOf<PlatformLoginV2>(), {"UserId", "Password", "MD5"}},
      // The device's identifier travels in UserId.
      {&TypeOf<AndroidMachineCodeLoginV2>(), {"UserId"}},
      {&TypeOf<AndroidCPLoginV2>(), {"OpUserId", "OpToken"}},
      {&TypeOf<AndroidCPLoginV2_1>(), {"OpUserId", "OpToken", "MachineCode"}},
      {&TypeOf<MD5LoginV2>(), {"UserId", "MD5"}},
      {&TypeOf<RegisterV2>(), {"UserId", "Password"}},
      {&TypeOf<IosGameCenterLogin>(), {"UserId", "MachineCode"}},
      {&TypeOf<FaceBookLogin>(), {"UserId", "TokenString", "MachineCode"}},
      {&TypeOf<GooglePlayLogin>(), {"UserId", "MachineCode"}},
      {&TypeOf<UWPLogin>(), {"UserId", "MachineCode"}},
      {&TypeOf<MobShareLogin>(), {"UserId", "MachineCode"}},
      {&TypeOf<MobShareFastLogin>(), {"UserId", "MachineCode"}},
      {&TypeOf<LumaroLogin>(), {"UserId", "MachineCode"}},
  };
  return rows;
}

void RegisterLoginCredentials() {
  for (const auto& row : LoginCredentials())
    Vessa::Networking::Redaction::SetCredentialFields(*row.RequestType,
                                                      std::vector<std::string>(row.Fields.begin(), row.Fields.end()));
}

}  // namespace Vavovi::LoginModel
