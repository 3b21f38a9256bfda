#pragma once
// The settings the client keeps between runs: typed access to the boot's,
// the account login's and the sound switches' preferences. Every access
// reads or writes the preference; nothing is cached. Bools are stored as
// integers and read true only for exactly 1; an empty text reads as not set.
//
// The login digest ("MD5") is a credential: it never goes into the
// preferences file and never into a log. It is kept in a file of its own
// beside the preferences ("credentials"), owner-only and written atomically;
// a credentials file that others may read, that is no plain file, that is
// larger than MaxCredentialsBytes or that holds no UTF-8 text is refused (an
// error line without its content), left as it is, and reads as not set.
//
// Main thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/foundation/text.h"

namespace Engine {
class Preferences;
}

namespace Vavovi {

class AppPrefs {
public:
  AppPrefs() = delete;

  // The preferences to use (not owned; the host's), and with them the
  // credentials file beside their file. Null: nothing is kept; every
  // property reads its default.
  static void SetPreferences(Engine::Preferences* preferences);
  // The preferences given last, or null.
  static Engine::Preferences* Preferences();
  static std::filesystem::path CredentialsFile();

  static bool DownloadFinished();  // "DownloadFinished", default false
  static void DownloadFinished(bool value);
  static std::string ResoureUrl();  // "ResUrl"
  static void ResoureUrl(const Vessa::NullableString& value);
  static std::string UserId();  // "userId"
  static void UserId(const Vessa::NullableString& value);
  // The fast-login pair of the last platform login ("lastOpId",
  // "lastUserId").
  static std::string LastOpId();
  static void LastOpId(const Vessa::NullableString& value);
  static std::string LastUserId();
  static void LastUserId(const Vessa::NullableString& value);
  static std::string MD5();  // the credentials file
  static void MD5(const Vessa::NullableString& value);
  static bool EnableSound();  // "Sound", default true
  static void EnableSound(bool value);
  static bool EnableBGM();  // "BGM", default true
  static void EnableBGM(bool value);
  static bool EnableMSC();  // "MSC", default false
  static void EnableMSC(bool value);

  // Forgets the last platform login ("lastOpId" and "lastUserId"), as the
  // quit does.
  static void ClearLastLogin();

  static constexpr std::string_view CredentialsFileName = "credentials";
  // A digest is a few dozen bytes and the file a few hundred at most; the
  // bound keeps a file grown by mistake or malice from being read whole
  // into memory and sent.
  static constexpr std::size_t MaxCredentialsBytes = 64 * 1024;
};

}  // namespace Vavovi
