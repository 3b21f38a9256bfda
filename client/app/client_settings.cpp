/*
 * Turns JSON text into a checked settings value, reads that text from disk under size and
 * permission limits, and holds the one copy the process uses. Choosing a path, loading it and
 * applying the result are separate steps: loading calls the parser and changes no shared state,
 * and only applying replaces the stored copy and updates two outside switches. Every parse or load
 * ends with either settings or an error text, never a partly filled value. Members missing from
 * the JSON keep the defaults the settings type starts with.
 */
#include "client/app/client_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/engine/development_settings.h"
#include "platform/engine/scene_value.h"

namespace Vavovi {

namespace fs = std::filesystem;

namespace {

using Engine::SceneValue;

bool AllOf(std::string_view text, std::size_t length, const std::function<bool(char)>& allowed) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!allowed(c)) return false;
  return true;
}

// Compares against literal ranges rather than using the locale-dependent library tests, so a byte
// outside ASCII is simply refused, whether char is signed or not.
bool LetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool UpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool LowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool LowerLetterOrDigit(char c) { return LowerLetter(c) || (c >= '0' && c <= '9'); }
bool PrintableAscii(std::string_view v) {
  if (v.size() > 128) return false;
  // The space itself is refused along with the control characters. Where char is signed, bytes
  // above 127 are negative and fail the first test; where it is unsigned, they fail the second.
  for (char c : v)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// Reads the members of one object into fields; the first fault wins and
// names the member, never its value.
class MemberReader {
public:
  // Keeps only a reference to the object, so the parsed tree must outlive the reader.
  MemberReader(const SceneValue& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

  // A missing member leaves the field at its default. A JSON null counts as present and is
  // refused, unlike in OptionalText. The field is written only after the value has passed.
  void Text(std::string_view key, std::string& field, const std::function<bool(std::string_view)>& valid,
            std::string_view form) {
    known_.emplace_back(key);
    if (!object_.Has(key) || !error_.empty()) return;
    const SceneValue& v = object_[key];
    if (!v.IsString() || !valid(v.AsString())) return Fail(key, std::string("must be ") + std::string(form));
    field = v.AsString();
  }
  void OptionalText(std::string_view key, std::optional<std::string>& field,
                    const std::function<bool(std::string_view)>& valid, std::string_view form) {
    known_.emplace_back(key);
    if (!object_.Has(key) || !error_.empty()) return;
    const SceneValue& v = object_[key];
    // An explicit null means the same as leaving the member out: the field is not touched.
    if (v.IsNull()) return;
    if (!v.IsString() || !valid(v.AsString())) return Fail(key, std::string("must be ") + std::string(form));
    field = v.AsString();
  }
  void Integer(std::string_view key, std::int32_t& field, std::int32_t low, std::int32_t high) {
    known_.emplace_back(key);
    if (!object_.Has(key) || !error_.empty()) return;
    const SceneValue& v = object_[key];
    const double d = v.AsDouble(std::nan(""));
    // The range test is negated so that NaN, for which every comparison is false, is refused too.
    // With 1 to 65535, 8080 passes and 8080.5 fails because its floor is 8080. Both checks must
    // come before the cast, since converting an out-of-range double to an integer is undefined.
    if (!v.IsNumber() || !(d >= low && d <= high) || d != std::floor(d))
      return Fail(key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    field = static_cast<std::int32_t>(d);
  }
  void Switch(std::string_view key, bool& field) {
    known_.emplace_back(key);
    if (!object_.Has(key) || !error_.empty()) return;
    const SceneValue& v = object_[key];
    if (v.GetKind() != SceneValue::Kind::Bool) return Fail(key, "must be true or false");
    field = v.AsBool();
  }
  // Returns null both when the member is absent and when a fault is already recorded, so the
  // caller skips the nested block without needing to tell the two apart.
  const SceneValue* Object(std::string_view key) {
    known_.emplace_back(key);
    if (!object_.Has(key) || !error_.empty()) return nullptr;
    const SceneValue& v = object_[key];
    if (!v.IsObject()) {
      Fail(key, "must be an object");
      return nullptr;
    }
    return &v;
  }
  // Call after every field: a member no field named is a fault (a misspelt
  // key would otherwise leave its default quietly in place).
  void RejectUnknown() {
    if (!error_.empty()) return;
    for (const auto& [key, value] : object_.Members()) {
      bool found = false;
      for (const auto& k : known_) found = found || k == key;
      if (!found) return Fail(key, "is not a setting");
    }
  }
  // Keeps the first message only, so callers may go on reading fields after a fault and look at
  // Error() once at the end.
  void Fail(std::string_view key, const std::string& why) {
    if (error_.empty()) error_ = "\"" + prefix_ + std::string(key) + "\" " + why;
  }
  const std::string& Error() const { return error_; }

private:
  const SceneValue& object_;
  std::string prefix_;
  std::vector<std::string> known_;
  std::string error_;
};

ClientSettingsResult Failed(std::string error) { return ClientSettingsResult{std::nullopt, std::move(error)}; }

// The static is built with its defaults on first use, so reading the settings before any have been
// applied works.
ClientSettings& Current() {
  static ClientSettings settings;
  return settings;
}

}  // namespace

// Decides whether the loader enforces file ownership and permissions. A new secret member must be
// added here, or a file holding only that secret would be accepted with any permissions.
bool ClientSettings::HoldsSecrets() const {
  return AesKey.has_value() || AesIv.has_value() || !PurchaseSalt.empty() || !ChannelPartnerTest.OpToken.empty() ||
         !ShareAppKey.empty() || !ShareAppSecret.empty();
}

ClientSettingsResult ParseClientSettings(std::string_view text) {
  std::string parseError;
  const std::optional<SceneValue> root = Engine::ParseSceneJson(text, &parseError);
  // The parser's message may quote the text it stopped at, so only its
  // place in the file would be safe to show; say no more than that it failed.
  if (!root) return Failed("the settings are not well-formed JSON");
  if (!root->IsObject()) return Failed("the settings must be a JSON object");
  ClientSettings s;
  MemberReader top(*root, "");
  top.Text("LoginAddress", s.LoginAddress, [](std::string_view v) { return v.size() <= 253; }, "a host text");
  top.Integer("LoginPort", s.LoginPort, 1, 65535);
  top.OptionalText("AesKey", s.AesKey, [](std::string_view v) { return AllOf(v, 32, LetterOrDigit); },
                   "32 ASCII letters and digits");
  top.OptionalText("AesIv", s.AesIv, [](std::string_view v) { return AllOf(v, 16, LetterOrDigit); },
                   "16 ASCII letters and digits");
  // Empty text is accepted and counts as no secret in HoldsSecrets, whereas an empty AesKey or
  // AesIv fails its length check.
  top.Text("PurchaseSalt", s.PurchaseSalt,
           [](std::string_view v) { return v.empty() || AllOf(v, 24, LetterOrDigit); },
           "24 ASCII letters and digits");
  if (const SceneValue* cp = top.Object("ChannelPartnerTest")) {
    MemberReader inner(*cp, "ChannelPartnerTest.");
    auto& r = s.ChannelPartnerTest;
    auto hex16 = [](std::string_view v) { return AllOf(v, 16, UpperHex); };
    auto anyShort = [](std::string_view v) { return !v.empty() && v.size() <= 64; };
    inner.Text("Operator", r.Operator, hex16, "16 upper-case hexadecimal digits");
    inner.Text("OpProductCode", r.OpProductCode, hex16, "16 upper-case hexadecimal digits");
    inner.Text("OpUserId", r.OpUserId, anyShort, "a text of 1 to 64 characters");
    inner.Text("OpUserName", r.OpUserName, anyShort, "a text of 1 to 64 characters");
    inner.Text("OpToken", r.OpToken, [](std::string_view v) { return AllOf(v, 14, LowerLetter); },
               "14 lower-case letters");
    inner.RejectUnknown();
    // The nested reader has its own error slot, so its fault must be handed up or it would be
    // lost. A bad Gender, for example, gives: "SocialTest" is wrong: "SocialTest.Gender" must be a
    // text of 1 to 64 characters.
    if (!inner.Error().empty()) top.Fail("ChannelPartnerTest", "is wrong: " + inner.Error());
  }
  top.Text("ShareAppKey", s.ShareAppKey, PrintableAscii, "up to 128 printable ASCII characters");
  top.Text("ShareAppSecret", s.ShareAppSecret, PrintableAscii, "up to 128 printable ASCII characters");
  if (const SceneValue* st = top.Object("SocialTest")) {
    MemberReader inner(*st, "SocialTest.");
    auto& r = s.SocialTest;
    auto anyShort = [](std::string_view v) { return !v.empty() && v.size() <= 64; };
    inner.Text("UserId", r.UserId, anyShort, "a text of 1 to 64 characters");
    inner.Text("UserName", r.UserName, anyShort, "a text of 1 to 64 characters");
    inner.Text("Gender", r.Gender, anyShort, "a text of 1 to 64 characters");
    inner.RejectUnknown();
    if (!inner.Error().empty()) top.Fail("SocialTest", "is wrong: " + inner.Error());
  }
  top.Text("AnalyticsAppId", s.AnalyticsAppId,
           [](std::string_view v) { return v.empty() || AllOf(v, 16, LowerLetterOrDigit); },
           "16 lower-case ASCII letters and digits");
  top.Integer("AdLoadTimeoutSeconds", s.AdLoadTimeoutSeconds, 1, 3600);
  top.Switch("Development", s.Development);
  // Starts from the default, so an absent LoginMode survives the round trip through the integer.
  // The range check relies on None being the lowest enumerator and Lumaro the highest; a mode
  // added outside them would be refused.
  std::int32_t mode = static_cast<std::int32_t>(s.Mode);
  top.Integer("LoginMode", mode, static_cast<std::int32_t>(LoginMode::None), static_cast<std::int32_t>(LoginMode::Lumaro));
  s.Mode = static_cast<LoginMode>(mode);
  top.RejectUnknown();
  if (!top.Error().empty()) return Failed(top.Error());
  // Differs only when exactly one of the two is set. It runs after the member faults, so a
  // malformed key is reported as such and not as a missing partner.
  if (s.AesKey.has_value() != s.AesIv.has_value()) return Failed("\"AesKey\" and \"AesIv\" go together: give both or neither");
  return ClientSettingsResult{std::move(s), std::string()};
}

// Checks run from cheap to dependent: file type and size before reading, ownership and permissions
// after parsing, because only the parsed values show whether there are secrets to protect.
ClientSettingsResult LoadClientSettings(const fs::path& file) {
  const std::string name = "the settings file \"" + file.string() + "\"";
  // Open first and check what was opened, so the file judged is the file read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    // Saved at once, because building the message could overwrite errno.
    const int error = errno;
    return Failed(name + " cannot be read: " + std::generic_category().message(error));
  }
  // Closes the descriptor on each of the many returns below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // The open does not block, so a FIFO with no writer reaches this test and is refused instead of
  // hanging the program.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return Failed(name + " is not a regular file");
  constexpr off_t kLargest = 1 << 20;
  if (info.st_size > kLargest) return Failed(name + " is larger than 1 MiB");
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      return Failed(name + " cannot be read: " + std::generic_category().message(error));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // The file may grow after fstat, so the limit is applied again to the bytes actually read.
    // Exactly 1048576 bytes still pass.
    if (text.size() > static_cast<std::size_t>(kLargest)) return Failed(name + " is larger than 1 MiB");
  }
  ClientSettingsResult result = ParseClientSettings(text);
  if (!result.Settings) return Failed(name + ": " + result.Error);
  // Any group or other bit refuses the file: mode 0640 leaves 040 and fails, 0600 leaves nothing
  // and passes. A file without secrets may have any owner and mode.
  if (result.Settings->HoldsSecrets() &&
      (info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0))
    return Failed(name + " holds secrets and is refused: it must belong to this user and be readable by no one else (chmod 600)");
  return result;
}

std::optional<fs::path> ChooseClientSettingsFile(const std::string& option, const fs::path& configFolder) {
  // An explicit path is returned unchecked, so a mistyped one shows up as a load error rather than
  // being ignored.
  if (!option.empty()) return fs::path(option);
  fs::path file = configFolder / "settings.json";
  std::error_code error;
  // A file that exists but cannot be examined is still chosen, so that
  // reading it reports the fault instead of running on the defaults.
  if (fs::exists(fs::symlink_status(file, error)) || error.value() == EACCES) return file;
  return std::nullopt;
}

// Refers to the live copy, so a reference kept by a caller shows the new values after the next
// ApplyClientSettings.
const ClientSettings& CurrentClientSettings() { return Current(); }
void ApplyClientSettings(ClientSettings settings) {
  OpSettings::SetLoginMode(settings.Mode);
  Vessa::Extensions::Tessel::DevelopmentSettings::IsDevelopmentBuild = settings.Development;
  // Must stay last: the lines above still read from settings, which this move empties. Nothing
  // here locks, so calls must not overlap with readers on other threads.
  Current() = std::move(settings);
}

}  // namespace Vavovi
