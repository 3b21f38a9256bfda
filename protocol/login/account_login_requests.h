#pragma once
// The account and device logins: by name and password, by registering, by
// the digest of the last successful login, by the device's identity and
// through the Android channel partner. RegistAndLoginV2, PlatformLoginV2
// and AndroidCPLoginV2 are part of the login server's vocabulary but never
// sent by this client. Password and OpToken are secrets: they travel on the
// login connection only and are never logged or stored.
#include <cstdint>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vavovi::LoginModel {

// Name and password exactly as typed; no digest is applied.
struct PasswordLoginV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString Password;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PasswordLoginV2;
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("Password", &T::Password),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

// Creates the account UserId with Password, both as typed.
struct RegisterV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString Password;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RegisterV2;
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("Password", &T::Password),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

// The stored user id with the digest of the last successful login.
struct MD5LoginV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString MD5;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString Operator;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MD5LoginV2;
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("MD5", &T::MD5),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Operator", &T::Operator),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

// The device's identifier travels in UserId; there is no MachineCode.
struct AndroidMachineCodeLoginV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString Operator;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AndroidMachineCodeLoginV2;
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Operator", &T::Operator),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

// The channel partner's login; Operator is the partner's operator id.
struct AndroidCPLoginV2_1 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString OpUserId;
  Vessa::NullableString OpUserName;
  Vessa::NullableString OpToken;
  Vessa::NullableString OpProductCode;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString Operator;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  Vessa::NullableString MachineCode;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AndroidCPLoginV2_1;
    return Vessa::FieldList{Field("OpUserId", &T::OpUserId),
                            Field("OpUserName", &T::OpUserName),
                            Field("OpToken", &T::OpToken),
                            Field("OpProductCode", &T::OpProductCode),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Operator", &T::Operator),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("MachineCode", &T::MachineCode),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

// AndroidCPLoginV2_1 without MachineCode; never sent by this client.
struct AndroidCPLoginV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString OpUserId;
  Vessa::NullableString OpUserName;
  Vessa::NullableString OpToken;
  Vessa::NullableString OpProductCode;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString Operator;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AndroidCPLoginV2;
    return Vessa::FieldList{Field("OpUserId", &T::OpUserId),
                            Field("OpUserName", &T::OpUserName),
                            Field("OpToken", &T::OpToken),
                            Field("OpProductCode", &T::OpProductCode),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Operator", &T::Operator),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

// Never sent by this client.
struct RegistAndLoginV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString Password;
  Vessa::NullableString MD5;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RegistAndLoginV2;
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("Password", &T::Password),
                            Field("MD5", &T::MD5),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

// Never sent by this client.
struct PlatformLoginV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString Password;
  Vessa::NullableString MD5;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString Operator;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlatformLoginV2;
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("Password", &T::Password),
                            Field("MD5", &T::MD5),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Operator", &T::Operator),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

}  // namespace Vavovi::LoginModel
