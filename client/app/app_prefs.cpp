#include "client/app/app_prefs.h"

#include <memory>
#include <span>
#include <system_error>

#include "framework/foundation/atomic_file.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/logs.h"
#include "platform/engine/file_read.h"
#include "platform/engine/preferences.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

Engine::Preferences*& Prefs() {
  static Engine::Preferences* prefs = nullptr;
  return prefs;
}

bool GetBool(std::string_view key, bool fallback) {
  Engine::Preferences* prefs = Prefs();
  if (!prefs || !prefs->HasKey(key)) return fallback;
  return prefs->GetInt(key, fallback ? 1 : 0) == 1;
}

void SetBool(std::string_view key, bool value) {
  if (Engine::Preferences* prefs = Prefs()) {
    prefs->SetInt(key, value ? 1 : 0);
    prefs->Save();
  }
}

std::string GetText(std::string_view key) {
  Engine::Preferences* prefs = Prefs();
  return prefs ? prefs->GetString(key) : std::string();
}

void SetText(std::string_view key, const Vessa::NullableString& value) {
  if (Engine::Preferences* prefs = Prefs()) {
    prefs->SetString(key, value.value_or(std::string()));
    prefs->Save();
  }
}

constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;

void LogCredentialsError(const std::string& what) {
  // Names the file, never its content.
  Vessa::Logs::LogError(Vessa::Boxed("AppPrefs: " + what + " \"" + AppPrefs::CredentialsFile().string() + "\"."));
}

}  // namespace

void AppPrefs::SetPreferences(Engine::Preferences* preferences) { Prefs() = preferences; }
Engine::Preferences* AppPrefs::Preferences() { return Prefs(); }

fs::path AppPrefs::CredentialsFile() {
  Engine::Preferences* prefs = Prefs();
  if (!prefs) return fs::path();
  return prefs->File().parent_path() / CredentialsFileName;
}

bool AppPrefs::DownloadFinished() { return GetBool("DownloadFinished", false); }
void AppPrefs::DownloadFinished(bool value) { SetBool("DownloadFinished", value); }
std::string AppPrefs::ResoureUrl() { return GetText("ResUrl"); }
void AppPrefs::ResoureUrl(const Vessa::NullableString& value) { SetText("ResUrl", value); }
std::string AppPrefs::UserId() { return GetText("userId"); }
void AppPrefs::UserId(const Vessa::NullableString& value) { SetText("userId", value); }
std::string AppPrefs::LastOpId() { return GetText("lastOpId"); }
void AppPrefs::LastOpId(const Vessa::NullableString& value) { SetText("lastOpId", value); }
std::string AppPrefs::LastUserId() { return GetText("lastUserId"); }
void AppPrefs::LastUserId(const Vessa::NullableString& value) { SetText("lastUserId", value); }
bool AppPrefs::EnableSound() { return GetBool("Sound", true); }
void AppPrefs::EnableSound(bool value) { SetBool("Sound", value); }
bool AppPrefs::EnableBGM() { return GetBool("BGM", true); }
void AppPrefs::EnableBGM(bool value) { SetBool("BGM", value); }
bool AppPrefs::EnableMSC() { return GetBool("MSC", false); }
void AppPrefs::EnableMSC(bool value) { SetBool("MSC", value); }

void AppPrefs::ClearLastLogin() {
  if (Engine::Preferences* prefs = Prefs()) {
    prefs->DeleteKey("lastOpId");
    prefs->DeleteKey("lastUserId");
    prefs->Save();
  }
}

std::string AppPrefs::MD5() {
  const fs::path file = CredentialsFile();
  if (file.empty()) return std::string();
  // One open file answers for its type, mode and size, so nothing can be
  // swapped in between a check and the read.
  const Engine::FileReadResult read = Engine::ReadRegularFile(file, MaxCredentialsBytes);
  if (read.Status == Engine::FileReadStatus::Missing) return std::string();
  if (read.Status == Engine::FileReadStatus::NotAFile) {
    LogCredentialsError("refused the credentials file, which is no plain file:");
    return std::string();
  }
  if ((static_cast<fs::perms>(read.Permissions & 0777) & kOthers) != fs::perms::none) {
    LogCredentialsError("refused the credentials file that others may read:");
    return std::string();
  }
  if (read.Status == Engine::FileReadStatus::TooLarge) {
    LogCredentialsError("refused the credentials file, which is larger than " +
                        std::to_string(MaxCredentialsBytes / 1024) + " KiB:");
    return std::string();
  }
  if (!read.Ok()) {
    LogCredentialsError("cannot read the credentials file");
    return std::string();
  }
  // The digest came as the server's text; bytes that are no UTF-8 are not
  // it, and the wire would send them altered.
  if (!Vessa::IsValidUtf8(read.Bytes)) {
    LogCredentialsError("refused the credentials file, which holds no text:");
    return std::string();
  }
  return read.Bytes;
}

void AppPrefs::MD5(const Vessa::NullableString& value) {
  const fs::path file = CredentialsFile();
  if (file.empty()) return;
  std::error_code error;
  if (Vessa::IsNullOrEmpty(value)) {
    fs::remove(file, error);
    if (error) LogCredentialsError("cannot remove the credentials file");
    return;
  }
  try {
    fs::create_directories(file.parent_path(), error);
    // A replacing write keeps the old file's mode: narrow it first, so the
    // new digest is never readable by others, not even for a moment.
    if (fs::exists(file, error)) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(value->data());
    Vessa::Helpers::WriteAllBytesAtomically(file, std::span<const std::uint8_t>(bytes, value->size()));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
  } catch (const std::exception&) {
    LogCredentialsError("cannot write the credentials file");
  }
}

}  // namespace Vavovi
