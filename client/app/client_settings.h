#pragma once
// The client settings: one file, named by --settings or found at
// <config folder>/settings.json, that holds what a build used to carry
// built in: the login end point, the cipher key of the game and guild
// connections, the purchase salt, the channel-partner test record, the
// development switch and the login mode.
//
// Secrets live here, so nothing read from the file is ever logged, and a
// file that holds one is read only when no one but its owner may read it.
// Error texts name the file and the key at fault, never a value.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "client/app/op_settings.h"

namespace Vavovi {

// The fixed record the channel-partner login sends off the device.
struct ChannelPartnerTestRecord {
  std::string Operator;       // 16 upper-case hexadecimal digits
  std::string OpProductCode;  // 16 upper-case hexadecimal digits
  std::string OpUserId = "123456";
  std::string OpUserName = "123456";
  std::string OpToken;        // 14 lower-case letters; a secret
};

// The identity a development build's social login answers with at once,
// without a social platform.
struct SocialTestIdentity {
  std::string UserId = "mobTest";
  std::string UserName = "mobNickName";
  std::string Gender = "m";
};

struct ClientSettings {
  // The login end point; an empty address leaves the built-in one.
  std::string LoginAddress;
  std::int32_t LoginPort = 2022;
  // The cipher of the game and guild connections: both or neither (none
  // means the connections run unciphered).
  std::optional<std::string> AesKey;  // 32 ASCII letters and digits
  std::optional<std::string> AesIv;   // 16 ASCII letters and digits
  std::string PurchaseSalt;           // 24 letters and digits, or empty
  ChannelPartnerTestRecord ChannelPartnerTest;
  // The share SDK's application key and secret (both secrets), or empty.
  std::string ShareAppKey;
  std::string ShareAppSecret;
  SocialTestIdentity SocialTest;
  // The analytics service's application id: 16 lower-case letters and
  // digits, or empty.
  std::string AnalyticsAppId;
  // Seconds a shown ad waits for its load before it reports the ad as not
  // loaded.
  std::int32_t AdLoadTimeoutSeconds = 30;
  // Off, the build counts as a publishing one, as on a device; on, it plays
  // the desktop editor's role and is a development build.
  bool Development = false;
  LoginMode Mode = OpSettings::DefaultLoginMode;

  bool IsPublishingPlatform() const { return !Development; }
  // Whether any field that must stay private has a value.
  bool HoldsSecrets() const;
};

// The outcome of reading settings: the settings, or the one line that says
// why none were read.
struct ClientSettingsResult {
  std::optional<ClientSettings> Settings;
  std::string Error;
};

// Reads the settings text: a JSON object whose members are the fields above
// by name, "ChannelPartnerTest" an object of the record's fields and
// "LoginMode" the mode's number. Absent members keep their defaults; an
// unknown member, a wrong type or a value out of its form is an error.
ClientSettingsResult ParseClientSettings(std::string_view text);

// Reads the file. It must be a regular file; when it holds a secret, also
// one owned by this user that neither group nor others may read or write.
ClientSettingsResult LoadClientSettings(const std::filesystem::path& file);

// The settings file to read: `option` when given, else
// <configFolder>/settings.json when that exists, else none (the defaults).
std::optional<std::filesystem::path> ChooseClientSettingsFile(const std::string& option,
                                                              const std::filesystem::path& configFolder);

// The settings the running client reads, set once at start-up on the main
// thread; the defaults until then.
const ClientSettings& CurrentClientSettings();
// Makes `settings` current and hands on what others keep themselves: the
// login mode (OpSettings) and the framework's development-build flag.
void ApplyClientSettings(ClientSettings settings);

}  // namespace Vavovi
