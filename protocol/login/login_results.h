#pragma once
// The version check and the two answers of the login server. Every login and
// register request is answered by UserLoginResultV2; the game login copies
// its PlayerId, Time and MD5 unchanged. The login server binds the field
// names (the login connection carries BSON) and the order (binary): never
// reorder or rename, misspellings included (GameSeverIP).
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_status_codes.h"

namespace Vavovi::LoginModel {

// What the client sends in the fields every login request shares.
struct LoginDefaults {
  static constexpr std::string_view AppVersion = "1.02";
  static constexpr std::string_view Operator = "mob";
};

// One resource file's size, as the resource version list names the file.
struct ResFileConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ResFullName;
  float FileSizeM = 0;  // megabytes

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ResFileConfig;
    return Vessa::FieldList{Field("ResFullName", &T::ResFullName), Field("FileSizeM", &T::FileSizeM)};
  }
};

// The first exchange of every boot; answered by CheckVersionResultV2.
struct CheckVersionV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResourceUrl;  // null when the last download did not finish
  Vessa::NullableString Operator;
  bool SkipResCheck = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CheckVersionV2;
    return Vessa::FieldList{Field("AppVersion", &T::AppVersion), Field("ResourceUrl", &T::ResourceUrl),
                            Field("Operator", &T::Operator), Field("SkipResCheck", &T::SkipResCheck)};
  }
};

struct CheckVersionResultV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  // An unknown or empty value name reads as None, a refusal.
  Model::AccountStatusCode Result = Model::AccountStatusCode::None;
  Vessa::NullableString AppUrl;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString GameResVersion;
  bool NonResMode = false;  // not read: the "NRM" flag counts
  std::vector<std::shared_ptr<ResFileConfig>> ResFiles;
  std::vector<Vessa::NullableString> Flags;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CheckVersionResultV2;
    return Vessa::FieldList{Field("Result", &T::Result),       Field("AppUrl", &T::AppUrl),
                            Field("ResourceUrl", &T::ResourceUrl), Field("GameResVersion", &T::GameResVersion),
                            Field("NonResMode", &T::NonResMode), Field("ResFiles", &T::ResFiles),
                            Field("Flags", &T::Flags)};
  }
};

struct UserLoginResultV2 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Model::AccountStatusCode Result = Model::AccountStatusCode::None;
  std::int64_t PlayerId = 0;
  Vessa::NullableString UserId;
  Vessa::DateTime Time;
  Vessa::NullableString GameSeverIP;
  std::int32_t GameServerPort = 0;
  Vessa::NullableString MD5;  // the login digest: opaque, kept for the next digest login
  Vessa::NullableString AppUrl;
  Vessa::NullableString ResourceUrl;
  Vessa::NullableString GameResVersion;
  Vessa::NullableString Notice;
  bool NonResMode = false;
  std::vector<std::shared_ptr<ResFileConfig>> ResFiles;
  std::vector<Vessa::NullableString> Flags;

  // A game login follows only with an address and a port.
  bool NamesGameServer() const { return GameSeverIP && !GameSeverIP->empty() && GameServerPort != 0; }

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = UserLoginResultV2;
    return Vessa::FieldList{Field("Result", &T::Result),
                            Field("PlayerId", &T::PlayerId),
                            Field("UserId", &T::UserId),
                            Field("Time", &T::Time),
                            Field("GameSeverIP", &T::GameSeverIP),
                            Field("GameServerPort", &T::GameServerPort),
                            Field("MD5", &T::MD5),
                            Field("AppUrl", &T::AppUrl),
                            Field("ResourceUrl", &T::ResourceUrl),
                            Field("GameResVersion", &T::GameResVersion),
                            Field("Notice", &T::Notice),
                            Field("NonResMode", &T::NonResMode),
                            Field("ResFiles", &T::ResFiles),
                            Field("Flags", &T::Flags)};
  }
};

// The switches of an answer's Flags: "NRM" runs from the built-in data,
// "RPT" asks the player before downloading. An absent flag is off.
struct LoginFlags {
  static constexpr std::string_view NonResMode = "NRM";
  static constexpr std::string_view AskBeforeDownload = "RPT";
  static bool Has(const std::vector<Vessa::NullableString>& flags, std::string_view flag);
};

// The FileSizeM of the first item named exactly `name`; 0 when none is.
float ResFileSizeM(const std::vector<std::shared_ptr<ResFileConfig>>& files, std::string_view name);

}  // namespace Vavovi::LoginModel
