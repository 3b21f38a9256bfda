/*
 * Gives each kind of login a record type of its own: first the fields that describe the player,
 * then the same eight client and device fields in the same order. The eight are written out in
 * each struct, so a change to one has to be repeated in the other three to keep them alike.
 * Generic code reaches the members by name through the static Fields(). A new record holds null
 * texts, a Platform of 0 and false flags until the sender fills it.
 */
#pragma once
// The store-account and social-network logins, sent once the platform's own
// login has identified the player. All four send Operator "mob". TokenString
// is a secret: it travels on the login connection only.
#include <cstdint>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vavovi::LoginModel {

// The game centre's local player; MachineCode stays null.
struct IosGameCenterLogin final : Vessa::RootObject {
  // Only declares the type's part in the struct; the matching VESSA_DEFINE_TYPE line in the source
  // file supplies the definition and the full name.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString UserName;
  // Runs the other way from IsAdult in LumaroLogin: left unfilled, this flag says not underage,
  // while that one says not an adult. Carrying a value from one to the other means inverting it.
  bool Underage = false;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString Operator;
  std::int32_t Platform = 0;
  Vessa::NullableString MachineId;
  Vessa::NullableString OsVersion;
  // Listed in Fields() like the other texts, so code that walks the list meets a null here.
  Vessa::NullableString MachineCode;
  bool SkipResCheck = false;

  // A member added above stays out of reach of code that uses this list until it gets an entry
  // here.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = IosGameCenterLogin;
    // The compiler checks that &T::Underage exists, but not that the text beside it matches, so a
    // mistyped name still builds and the field then goes by that name.
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("UserName", &T::UserName),
                            Field("Underage", &T::Underage),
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

// The social network's user id and access token.
struct FaceBookLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  // An ordinary entry in Fields(), with no mark to set it apart from UserId, so printing a whole
  // record through that list would print the token too.
  Vessa::NullableString TokenString;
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
    using T = FaceBookLogin;
    // TokenString takes the second place, where the other three records have UserName; this login
    // carries no display name.
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("TokenString", &T::TokenString),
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

// The store account's id and name.
struct GooglePlayLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString UserName;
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
    using T = GooglePlayLogin;
    // The entries of IosGameCenterLogin without Underage, so 10 instead of 11.
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("UserName", &T::UserName),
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

// The Windows store account's id and name; the fields of GooglePlayLogin.
struct UWPLogin final : Vessa::RootObject {
  // A separate type although the fields match: the type name is what tells this login from a
  // GooglePlayLogin.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString UserId;
  Vessa::NullableString UserName;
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
    using T = UWPLogin;
    // T is UWPLogin here, so the pointers belong to this struct even though the text names equal
    // those of GooglePlayLogin. An entry copied from there works unchanged because it goes through
    // the alias.
    return Vessa::FieldList{Field("UserId", &T::UserId),
                            Field("UserName", &T::UserName),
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

}  // namespace Vavovi::LoginModel
