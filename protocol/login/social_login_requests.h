/*
 * Declares four plain records whose members are public and whose static Fields() pairs the text
 * name of each member with a pointer to it. Generic code can walk that list without knowing the
 * struct, so a member takes part only through its entry there. The three logins carry much the
 * same client and device fields, but each writes them out itself, since they share no base beyond
 * RootObject. The records check nothing: whoever fills one answers for its values.
 */
#pragma once
// The social-SDK and publisher logins, and the social profile record that
// the login server's vocabulary holds (nothing in the client fills one).
#include <cstdint>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vavovi::LoginModel {

// An account the social login just authorised; UpgradePlayerName only from the upgrade button.
struct MobShareLogin final : Vessa::RootObject {
  // Goes with the VESSA_DEFINE_TYPE line for this struct in the source file, which gives the type
  // its full name; a new record needs both.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  // Null until filled, which is not the same as empty text. JSON keeps the difference, while
  // binary and BSON bring a null back empty.
  Vessa::NullableString UserName;
  Vessa::NullableString Gender;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString Operator;
  // A plain integer has no unset state, so a Platform that was not filled reads as 0.
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  Vessa::NullableString MachineCode;
  Vessa::NullableString UpgradePlayerName;
  bool SkipResCheck = false;

  // Static, so the list needs no record at hand. The return type is deduced from the entries, so
  // the body has to stay visible to callers in the header.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MobShareLogin;
    // The name is a text of its own: renaming the member UserId leaves "UserId" in place, while
    // changing the text changes the name the field goes by.
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("UserName", &T::UserName),
                            Field("Gender", &T::Gender),
                            Field("AppVersion", &T::AppVersion),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("Operator", &T::Operator),
                            Field("Platform", &T::Platform),
                            Field("MachineId", &T::MachineId),
                            Field("OsVersion", &T::OsVersion),
                            Field("MachineCode", &T::MachineCode),
                            Field("UpgradePlayerName", &T::UpgradePlayerName),
                            Field("SkipResCheck", &T::SkipResCheck)};
  }
};

// The last login again, from the stored "lastUserId" and "lastOpId".
struct MobShareFastLogin final : Vessa::RootObject {
  // UserName, Gender and UpgradePlayerName are not declared here at all, so 9 of the 12 fields of
  // MobShareLogin remain.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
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
    using T = MobShareFastLogin;
    return Vessa::FieldList{Field("UserId", &T::UserId),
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

// The publisher's user; MobileNumber is never filled and Operator is "mob".
struct LumaroLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString UserName;
  Vessa::NullableString LoginMode;
  Vessa::NullableString Avatar;
  // Keeps its entry in Fields() all the same, so code that walks the list has to accept a null
  // text here.
  Vessa::NullableString MobileNumber;
  // False also stands for not filled: a new record reads as unverified, not an adult and not a
  // guest, so the sender has to set each flag that holds.
  bool IsRealNameVerified = false;
  bool IsAdult = false;
  bool IsGuest = false;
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
    using T = LumaroLogin;
    // The first eight entries describe the user; the eight from AppVersion on are those that
    // follow UserId in MobShareFastLogin, in the same order.
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("UserName", &T::UserName),
                            Field("LoginMode", &T::LoginMode),
                            Field("Avatar", &T::Avatar),
                            Field("MobileNumber", &T::MobileNumber),
                            Field("IsRealNameVerified", &T::IsRealNameVerified),
                            Field("IsAdult", &T::IsAdult),
                            Field("IsGuest", &T::IsGuest),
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

// A social account's profile.
struct UserSocialInfo final : Vessa::RootObject {
  // Holds no user id, so the record alone does not tell whose profile it is.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Language;
  // MobShareLogin calls its text Gender, so a copy by field name between the two records would not
  // carry this one over.
  Vessa::NullableString Sex;
  Vessa::NullableString NickName;
  Vessa::NullableString City;
  Vessa::NullableString Province;
  Vessa::NullableString Country;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = UserSocialInfo;
    return Vessa::FieldList{Field("Language", &T::Language),
                            Field("Sex", &T::Sex),
                            Field("NickName", &T::NickName),
                            Field("City", &T::City),
                            Field("Province", &T::Province),
                            Field("Country", &T::Country)};
  }
};

}  // namespace Vavovi::LoginModel
