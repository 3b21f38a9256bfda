#pragma once
// The login and server view objects. They travel through tree properties,
// // not the mapper: non-null means show or connect.
// Fields are in declaration order, the order of the generated operations;
// the constructors leave every field at zero (lists empty).
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "client/viewobjects/view_field_kinds.h"
#include "client/viewobjects/view_object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "framework/foundation/datetime.h"

namespace Vavovi::ClientModel {

// The login panel's data, held by "Gui.Panel.LoginDialog": non-null shows
// the panel.
struct LoginDialogVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString StatusText;
  Vessa::NullableString NameText;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = LoginDialogVo;
    return Vessa::FieldList{Field("StatusText", &T::StatusText),
                            Field("NameText", &T::NameText)};
  }
};

// The channel-partner SDK's login answer, held by "Account.CPUserInfo" for
// the next account login.
struct AndroidCPLoginVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Operator;
  Vessa::NullableString OpUserId;
  Vessa::NullableString OpUserName;
  Vessa::NullableString OpToken;
  Vessa::NullableString OpProductCode;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AndroidCPLoginVo;
    return Vessa::FieldList{Field("Operator", &T::Operator),
                            Field("OpUserId", &T::OpUserId),
                            Field("OpUserName", &T::OpUserName),
                            Field("OpToken", &T::OpToken),
                            Field("OpProductCode", &T::OpProductCode)};
  }
};

// Where and with what to log in to the guild server, held by
// "Guild.GuildServerAddress".
struct GuildServerVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime ServerTime;
  Vessa::NullableString GuildIp;
  std::int32_t GuildPort = 0;
  Vessa::NullableString GuildMD5;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildServerVo;
    return Vessa::FieldList{Field("ServerTime", &T::ServerTime),
                            Field("GuildIp", &T::GuildIp),
                            Field("GuildPort", &T::GuildPort),
                            Field("GuildMD5", &T::GuildMD5)};
  }
};

}  // namespace Vavovi::ClientModel
