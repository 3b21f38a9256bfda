/*
 * Finds out what the client needs to know about its machine and installation: language, model,
 * system, folders and a lasting device id. The facts come from environment variables, small system
 * files and uname, and a source that yields nothing leads to a fallback instead of an error. The
 * device id lives in two files that back each other up; InstallationDeviceId reads both before it
 * moves or writes either, then repairs whichever is not good. URLs are checked by scheme and
 * characters and then only recorded.
 */
#include "platform/engine/application.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <utility>

#include "platform/engine/atomic_file.h"
#include "platform/engine/file_read.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"

namespace Engine {

namespace {
// Works byte by byte. The cast matters because tolower is undefined for negative values, which a
// plain char can hold for bytes from 0x80 up.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The first line of a small system file, trimmed; empty when unreadable.
std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  // A file that cannot be opened and one without any content both end here, so callers see a
  // single kind of failure. Below, only whitespace at the end is cut.
  if (!in || !std::getline(in, line)) return {};
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

// Firmware fields that makers leave unfilled.
bool IsPlaceholder(const std::string& s) {
  // The whole text has to match, in any case. Empty counts as a placeholder too, so an unreadable
  // file is treated like an unfilled field.
  std::string l = Lower(s);
  return l.empty() || l == "to be filled by o.e.m." || l == "default string" || l == "system product name" ||
         l == "system manufacturer" || l == "not specified" || l == "none";
}

std::string OsReleaseName() {
  // The first file with a PRETTY_NAME line wins; a file that is absent or lacks the line passes
  // the search on to the next.
  for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(file);
    std::string line;
    while (in && std::getline(in, line)) {
      if (!line.starts_with("PRETTY_NAME=")) continue;
      std::string v = line.substr(12);
      // A quote is removed only as a matching pair. The size test keeps a lone quote character
      // from counting as both ends; escapes inside the quotes stay as written.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  return {};
}

bool IsDeviceId(const std::string& s) {
  // The 32 digits of NewDeviceId fit well inside this range, and ids of other lengths from 16 to
  // 64 are accepted as well. "headless-device" fails with its 15 characters.
  if (s.size() < 16 || s.size() > 64) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
  // "ll_CC.codeset@modifier": the language, then the country.
  std::string l = Lower(locale.substr(0, locale.find_first_of(".@")));
  std::string lang = l.substr(0, l.find('_'));
  std::string country = l.find('_') == std::string::npos ? std::string() : l.substr(l.find('_') + 1);
  if (lang == "zh") {
    if (country == "tw" || country == "hk" || country == "mo") return "ChineseTraditional";
    if (country.empty()) return "Chinese";
    return "ChineseSimplified";
  }
  // The codes are in lower case to match the lowered locale and must match entirely: "C" arrives
  // as "c", finds no row and ends as "Unknown".
  static constexpr std::pair<const char*, const char*> kNames[] = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
      {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
      {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
      {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
      {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},
      {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
      {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
      {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
      {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
  };
  for (const auto& [code, name] : kNames)
    if (lang == code) return name;
  return "Unknown";
}

std::string SystemMessagesLocale() {
  for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* s = std::getenv(v); s && *s) return s;
  return {};
}

// The language is always overwritten, if need be with "Unknown". The model and the operating
// system keep their earlier values when no source answers.
void ReadSystemDeviceFacts(DeviceFacts& facts) {
  facts.SystemLanguage = LanguageOfLocale(SystemMessagesLocale());
  utsname u{};
  bool haveUname = uname(&u) == 0;
  std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (IsPlaceholder(vendor)) vendor.clear();
  if (IsPlaceholder(product)) product.clear();
  // Vendor "Acme" with product "One" gives "Acme One"; product "Acme One" already starts with the
  // vendor and is used alone, so the name is not doubled.
  if (!product.empty())
    facts.DeviceModel = vendor.empty() || product.starts_with(vendor) ? product : vendor + " " + product;
  else if (haveUname)
    facts.DeviceModel = std::string(u.machine) + " PC";
  std::string os = OsReleaseName();
  if (haveUname) os += (os.empty() ? "" : " ") + std::string(u.sysname) + " " + u.release;
  if (!os.empty()) facts.OperatingSystem = os;
}

std::filesystem::path ProgramPath() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, and any failure turns into an empty
  // path.
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : p;
}

std::filesystem::path FindDataFolder(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  std::error_code ec;
  auto holdsData = [&](const std::filesystem::path& d) { return std::filesystem::is_directory(d / "scenes", ec); };
  // Resolving links and ".." first makes the parent steps below climb the real folders. The error
  // must be looked at before holdsData runs, since that reuses the same ec.
  std::filesystem::path dir = std::filesystem::weakly_canonical(programFolder, ec);
  if (ec) dir = programFolder;
  if (holdsData(dir / "data")) return dir / "data";
  if (holdsData(dir.parent_path() / "share" / "dudod" / "data")) return dir.parent_path() / "share" / "dudod" / "data";
  // A build folder such as build/<preset>/apps/dudod: a few levels up.
  std::filesystem::path up = dir;
  // From tree/build/default/apps/dudod the fourth step reaches tree and finds tree/data. The root
  // folder is its own parent, which the last condition uses to stop.
  for (int i = 0; i < 5 && up.has_parent_path() && up.parent_path() != up; ++i) {
    up = up.parent_path();
    if (holdsData(up / "data")) return up / "data";
  }
  return {};
}

namespace {

// Missing and Damaged are kept apart because a missing file is simply written, while a damaged one
// is first moved aside with a warning.
enum class KeptId { Missing, Good, Damaged };

// One file of the device id: the id and a line break, nothing else.
KeptId ReadDeviceIdFile(const std::filesystem::path& file, std::string& id, std::string& why) {
  // An id and its line break: anything much longer is no device id file.
  constexpr std::size_t kMostBytes = 4096;
  const FileReadResult read = ReadRegularFile(file, kMostBytes);
  if (read.Status == FileReadStatus::Missing) return KeptId::Missing;
  if (!read.Ok()) {
    why = read.Status == FileReadStatus::NotAFile   ? "it is not a file"
          : read.Status == FileReadStatus::TooLarge ? "it is larger than a device id file grows"
                                                    : "it cannot be opened";
    return KeptId::Damaged;
  }
  std::string text = read.Bytes;
  // The line break written last tells a whole file from one cut short.
  const bool whole = !text.empty() && text.back() == '\n';
  if (whole) text.pop_back();
  // The digits alone would not do: an id file of 33 bytes cut in half leaves 16 hex digits, which
  // IsDeviceId accepts. Only the lost line break gives it away.
  if (!whole || !IsDeviceId(text)) {
    why = "it holds no device id";
    return KeptId::Damaged;
  }
  id = std::move(text);
  return KeptId::Good;
}

std::string NewDeviceId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Four 32-bit values of eight digits each make 32. The lowest four bits come first, so
  // 0x1234abcd is written "dcba4321".
  for (int i = 0; i < 4; ++i) {
    std::uint32_t v = device();
    for (int k = 0; k < 8; ++k, v >>= 4) id += kHex[v & 15];
  }
  return id;
}

}  // namespace

std::string InstallationDeviceId(const std::filesystem::path& folder, const Preferences& prefs) {
  const std::filesystem::path file = folder / kDeviceIdFile;
  std::filesystem::path copy = file;
  // += extends the file name to "device_id.last"; /= would have made it an entry in a folder.
  copy += ".last";
  std::string kept, keptCopy, why, copyWhy;
  const KeptId state = ReadDeviceIdFile(file, kept, why);
  const KeptId copyState = ReadDeviceIdFile(copy, keptCopy, copyWhy);
  // An empty from means that the id came from the main file or is new. The warning for a damaged
  // main file relies on this: there it can only mean new.
  std::string id, from;
  if (state == KeptId::Good) {
    id = kept;
  } else if (copyState == KeptId::Good) {
    id = keptCopy;
    from = "its last good copy \"" + copy.string() + "\"";
  } else if (const std::string older = prefs.GetString(kDeviceIdKey); IsDeviceId(older)) {
    // Kept in the preferences before it had a file of its own.
    id = older;
    from = "the preferences";
  } else {
    id = NewDeviceId();
  }
  const auto moveAside = [&](const std::filesystem::path& which, const std::string& reason, const std::string& next) {
    std::string error;
    const auto aside = MoveAside(which, &error);
    LogWarning("device id: \"" + which.string() + "\" cannot be read (" + reason + "); " +
               (aside.empty() ? "it could not be moved aside (" + error + ")" : "moved to \"" + aside.string() + "\"") +
               ", " + next);
  };
  if (state == KeptId::Damaged)
    moveAside(file, why,
              from.empty() ? "a new device id is made, so this device signs in as a new player"
                           : "the device keeps its id, read from " + from);
  if (copyState == KeptId::Damaged) moveAside(copy, copyWhy, "it is written again from the device id");
  // The id first, then its copy: at any moment one of the two is whole.
  std::string error;
  bool saved = true;
  if (state != KeptId::Good) saved = WriteFileAtomically(file, id + "\n", &error);
  // The copy is also rewritten when it is good but holds another id, so the main file wins. If the
  // main file could not be saved, the copy is left alone.
  if (saved && (copyState != KeptId::Good || keptCopy != id)) saved = WriteFileAtomically(copy, id + "\n", &error);
  // A failed write does not stop the run; the id is still returned and used.
  if (!saved) LogWarning("device id: " + error + "; the device id may be new on the next run");
  return id;
}

// With HOME=/home/u and the variable unset, ".local/share" and "dudod" give
// /home/u/.local/share/dudod. With the variable set to /x the result is /x/dudod.
std::filesystem::path XdgPath(const char* variable, const char* fallbackUnderHome, const std::string& app) {
  const char* v = std::getenv(variable);
  // The XDG rules ignore relative paths in these variables.
  if (v && *v && std::filesystem::path(v).is_absolute()) return std::filesystem::path(v) / app;
  const char* home = std::getenv("HOME");
  std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
  return base / fallbackUnderHome / app;
}

// The environment is read once, here; later changes to it do not move these paths. "data" is
// relative and so depends on the working folder until it is replaced.
ApplicationServices::ApplicationServices()
    : PersistentDataPath(XdgPath("XDG_DATA_HOME", ".local/share", "dudod")),
      StreamingAssetsPath("data"),
      ConfigPath(XdgPath("XDG_CONFIG_HOME", ".config", "dudod")) {}

bool ApplicationServices::IsOpenableUrl(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!(starts("http://") || starts("https://") || starts("mailto:"))) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

bool ApplicationServices::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) return false;
  opened_.push_back(url);
  return true;
}

}  // namespace Engine
