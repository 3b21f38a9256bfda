#include "servers/loopback/account_saves.h"

#include <openssl/evp.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/config/social_config.h"
#include "model/player/game_data.h"
#include "model/player/mail_records.h"
#include "model/player/player_records.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/file_read.h"

namespace Vavovi::Servers {

namespace {

std::string HexOfDeviceCode(const std::string& code) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(code.size() * 2);
  for (const unsigned char c : code) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

int DeviceHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Why a file that was not read whole cannot be read, for a log line.
std::string FileReadWhy(const Engine::FileReadResult& file) {
  switch (file.Status) {
    case Engine::FileReadStatus::NotAFile:
      return "it is not a file";
    case Engine::FileReadStatus::TooLarge:
      return "it is larger than any such file grows";
    default:
      return "it cannot be read";
  }
}

// One line of the device list; false for anything else.
bool ReadDeviceLine(const std::string& line, std::string& code, std::int64_t& playerId) {
  const auto space = line.find(' ');
  if (space == std::string::npos || space == 0 || space > 18) return false;
  playerId = 0;
  for (std::size_t i = 0; i < space; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    playerId = playerId * 10 + (line[i] - '0');
  }
  const std::size_t digits = line.size() - space - 1;
  if (playerId <= 0 || digits == 0 || digits % 2 != 0) return false;
  code.clear();
  for (std::size_t i = space + 1; i < line.size(); i += 2) {
    const int high = DeviceHexDigit(line[i]);
    const int low = DeviceHexDigit(line[i + 1]);
    if (high < 0 || low < 0) return false;
    code += static_cast<char>(high * 16 + low);
  }
  return true;
}

}  // namespace

std::shared_ptr<Model::GameData> ReadSave(const std::string& text) {
  Vessa::JsonDataReader reader(text);
  if (!reader.IsObject()) return nullptr;
  return Vessa::ObjectType::Read<Model::GameData>(&reader);
}

std::string UnreadableSaveField(const std::string& text) {
  // Each field read alone, in a save of its own: the first that fails is
  // the one the whole save failed on. Only a save that failed pays this.
  simdjson::dom::parser parser;
  simdjson::dom::object fields;
  if (parser.parse(text).get_object().get(fields) != simdjson::SUCCESS) return {};
  for (const auto field : fields) {
    const std::string alone = "{\"" + std::string(field.key) + "\":" + simdjson::minify(field.value) + "}";
    try {
      (void)ReadSave(alone);
    } catch (const std::exception&) {
      return std::string(field.key);
    }
  }
  return {};
}

std::string MissingSaveKey(const std::string& text) {
  simdjson::dom::parser parser;
  simdjson::dom::object fields;
  if (parser.parse(text).get_object().get(fields) != simdjson::SUCCESS) return {};
  for (const char* key : {"Id", "PlayerName"})
    if (fields.at_key(key).error() == simdjson::NO_SUCH_FIELD) return key;
  return {};
}

std::shared_ptr<Model::MailState> UnreadableSaveMail(const std::string& asideName, Vessa::DateTime sent) {
  const struct {
    Model::LanguageCodes Language;
    const char* Title;
    std::string Content;
  } texts[] = {
      {Model::LanguageCodes::en_us, "Your save could not be read",
       "The save of your account could not be read. It was kept aside as \"" + asideName +
           "\", and your account starts again."},
      {Model::LanguageCodes::zh_cn, "存档无法读取",
       "你的账号存档无法读取，已另存为“" + asideName + "”，账号将重新开始。"},
      {Model::LanguageCodes::zh_tw, "存檔無法讀取",
       "你的帳號存檔無法讀取，已另存為「" + asideName + "」，帳號將重新開始。"},
  };
  auto mail = std::make_shared<Model::MailState>();
  mail->Id = "save-kept-aside:" + asideName;
  mail->Type = Model::MailTypes::System;
  mail->Time = sent;
  for (const auto& text : texts) {
    auto item = std::make_shared<Model::MailLanguageItem>();
    item->Language = text.Language;
    item->Title = std::string(text.Title);
    item->Content = text.Content;
    mail->Contents.push_back(std::move(item));
  }
  return mail;
}

AccountSaves::AccountSaves(std::filesystem::path folder, Log log) : folder_(std::move(folder)), log_(std::move(log)) {}

std::filesystem::path AccountSaves::DefaultFolder() {
  // The XDG rule: a relative value is invalid and ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
    return std::filesystem::path(data) / "dudod";
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "dudod";
  return {};
}

std::filesystem::path AccountSaves::PathOf(std::int64_t playerId) const {
  return folder_ / (std::to_string(playerId) + ".json");
}

void AccountSaves::WriteLog(const std::string& line) const {
  if (log_) log_(line);
}

std::filesystem::path AccountSaves::MoveAside(const std::filesystem::path& path, const std::string& what,
                                              const std::string& why, const std::string& next) const {
  std::string error;
  const auto aside = Engine::MoveAside(path, &error);
  if (!aside.empty()) {
    WriteLog("account saves: " + what + " \"" + path.string() + "\" cannot be read (" + why + "); moved to \"" +
             aside.string() + "\", " + next);
  } else {
    // Left where it is: the next load finds it again, and nothing is lost.
    WriteLog("account saves: " + what + " \"" + path.string() + "\" cannot be read (" + why +
             ") and could not be moved aside (" + error + "); " + next);
  }
  return aside;
}

std::shared_ptr<Model::GameData> AccountSaves::Load(std::int64_t playerId, std::filesystem::path* movedAside) const {
  const auto path = PathOf(playerId);
  const auto aside = [&](const std::string& why) {
    const auto moved = MoveAside(path, "the save", why, "the account starts again from its sample");
    if (movedAside) *movedAside = moved;
  };
  // One read through one descriptor: a folder swapped in after a check of
  // the path would make a stream over it throw.
  const Engine::FileReadResult file = Engine::ReadRegularFile(path, MostSaveBytes);
  if (file.Status == Engine::FileReadStatus::Missing) return nullptr;
  if (!file.Ok()) {
    aside(FileReadWhy(file));
    return nullptr;
  }
  const std::string& text = file.Bytes;
  std::shared_ptr<Model::GameData> save;
  std::string why = "not a save";
  try {
    save = ReadSave(text);
    if (!save) why = "not a save";
  } catch (const std::exception& e) {
    why = e.what();
    if (const std::string field = UnreadableSaveField(text); !field.empty()) why = "its field \"" + field + "\": " + why;
    save = nullptr;
  }
  // A save that reads but lacks what every save holds (`{}`, say) would
  // take the place of the account with nothing: it is no save.
  if (save) {
    if (const std::string key = MissingSaveKey(text); !key.empty()) {
      why = "it lacks the key \"" + key + "\" every save holds";
      save = nullptr;
    }
  }
  if (!save) {
    aside(why);
    return nullptr;
  }
  save->Id = playerId;
  return save;
}

bool AccountSaves::Store(std::int64_t playerId, const std::shared_ptr<Model::GameData>& save) const {
  if (!save) return false;
  Vessa::JsonDataWriter writer;
  Vessa::ObjectType::Write(Vessa::TypeOf<Model::GameData>(), &writer, Vessa::Boxed(save));
  const Vessa::NullableString text = writer.ToString(true);
  if (!text) {
    WriteLog("account saves: the save of player " + std::to_string(playerId) + " wrote nothing");
    return false;
  }
  return WriteWhole(PathOf(playerId), *text);
}

bool AccountSaves::WriteWhole(const std::filesystem::path& path, const std::string& text) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::string why;
  if (Engine::WriteFileAtomically(path, text, &why)) return true;
  WriteLog("account saves: \"" + path.string() + "\" was not written (" + why + "); the last one stays");
  return false;
}

std::vector<std::string> AccountSaves::LoadPurchases(std::int64_t playerId) const {
  const auto path = folder_ / (std::to_string(playerId) + ".purchases");
  const Engine::FileReadResult file = Engine::ReadRegularFile(path, MostPurchasesBytes);
  if (file.Status == Engine::FileReadStatus::Missing) return {};
  if (!file.Ok()) {
    MoveAside(path, "the purchases", FileReadWhy(file),
              "the account's granted purchases are forgotten, so one granted before may be granted again");
    return {};
  }
  std::vector<std::string> lines;
  std::string_view text = file.Bytes;
  while (!text.empty()) {
    const auto end = std::min(text.find('\n'), text.size());
    if (end > 0) lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

void AccountSaves::KeepPurchasesAside(std::int64_t playerId) const {
  const auto path = folder_ / (std::to_string(playerId) + ".purchases");
  std::string error;
  const auto aside = Engine::CopyAside(path, &error);
  if (!aside.empty())
    WriteLog("account saves: the purchases \"" + path.string() + "\" hold lines that cannot be read; a copy is kept as \"" +
             aside.string() + "\", and the next grant writes the file without them");
  else
    WriteLog("account saves: the purchases \"" + path.string() + "\" hold lines that cannot be read and could not be "
             "copied aside (" + error + "); the next grant writes the file without them");
}

bool AccountSaves::StorePurchases(std::int64_t playerId, const std::vector<std::string>& lines) const {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return WriteWhole(folder_ / (std::to_string(playerId) + ".purchases"), text);
}

namespace {

// The form written now: this line first, then one device a line, then
// "end <count> <digest>" whose digest covers every byte before it. A cut or
// torn file lacks the end line or fails the digest, so it can never read
// as a shorter list.
constexpr std::string_view kDevicesVersion = "dudod-devices 1";
constexpr std::string_view kDevicesVersionPrefix = "dudod-devices ";
// The older form: "devices <count>" first (before that, no first line).
constexpr std::string_view kDevicesHeader = "devices ";
constexpr std::string_view kDevicesEnd = "end ";

enum class DevicesFile { Missing, Read, Damaged };
// Whether a list that read was in the form that tells a cut file from a
// whole one.
enum class DevicesForm { Whole, Older };

std::string DevicesDigest(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 15];
  }
  return out;
}

bool ReadCount(std::string_view digits, std::size_t& n) {
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  n = 0;
  for (char c : digits) n = n * 10 + static_cast<std::size_t>(c - '0');
  return true;
}

// The lines of `text`, each without its line break; `cut` tells whether the
// last one had none.
std::vector<std::string_view> Lines(std::string_view text, bool& cut) {
  std::vector<std::string_view> lines;
  cut = false;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(text);
      cut = true;
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

DevicesFile ReadWholeForm(std::string_view text, AccountSaves::Devices& devices, std::string& why) {
  bool cut = false;
  const auto lines = Lines(text, cut);
  if (lines[0] != kDevicesVersion) {
    why = "its form \"" + std::string(lines[0].substr(kDevicesVersionPrefix.size(), 20)) + "\" is not known";
    return DevicesFile::Damaged;
  }
  if (cut || lines.size() < 2 || !lines.back().starts_with(kDevicesEnd)) {
    why = "it is cut short: its end line is missing";
    return DevicesFile::Damaged;
  }
  const std::string_view end = lines.back().substr(kDevicesEnd.size());
  const auto space = end.find(' ');
  std::size_t count = 0;
  if (space == std::string_view::npos || !ReadCount(end.substr(0, space), count)) {
    why = "its end line is not a count and a digest";
    return DevicesFile::Damaged;
  }
  const std::size_t body = text.size() - lines.back().size() - 1;
  if (end.substr(space + 1) != DevicesDigest(text.substr(0, body))) {
    why = "its digest does not match its lines";
    return DevicesFile::Damaged;
  }
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    std::string code;
    std::int64_t playerId = 0;
    if (!ReadDeviceLine(std::string(lines[i]), code, playerId)) {
      why = "line " + std::to_string(i + 1) + " is not a device";
      return DevicesFile::Damaged;
    }
    devices.emplace_back(std::move(code), playerId);
  }
  if (devices.size() != count) {
    why = "it holds " + std::to_string(devices.size()) + " of its " + std::to_string(count) + " devices";
    return DevicesFile::Damaged;
  }
  return DevicesFile::Read;
}

// The forms written before: "devices <count>" then one device a line, or
// the lines alone. A cut one may read, which is why the loader checks it
// against the copy.
DevicesFile ReadOlderForm(std::string_view text, AccountSaves::Devices& devices, std::string& why) {
  bool cut = false;
  const auto lines = Lines(text, cut);
  // Every line of them was written with its line break.
  if (cut) {
    why = "it is cut short inside its last line";
    return DevicesFile::Damaged;
  }
  std::optional<std::size_t> count;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 && lines[0].starts_with(kDevicesHeader)) {
      std::size_t n = 0;
      if (!ReadCount(lines[0].substr(kDevicesHeader.size()), n)) {
        why = "line 1 is not a count of devices";
        return DevicesFile::Damaged;
      }
      count = n;
      continue;
    }
    if (lines[i].empty()) continue;
    std::string code;
    std::int64_t playerId = 0;
    if (!ReadDeviceLine(std::string(lines[i]), code, playerId)) {
      why = "line " + std::to_string(i + 1) + " is not a device";
      return DevicesFile::Damaged;
    }
    devices.emplace_back(std::move(code), playerId);
  }
  if (count && *count != devices.size()) {
    why = "it holds " + std::to_string(devices.size()) + " of its " + std::to_string(*count) + " devices";
    return DevicesFile::Damaged;
  }
  return DevicesFile::Read;
}

// Reads a device list in any of its forms. `why` says what is wrong with a
// damaged one.
DevicesFile ReadDevicesFile(const std::filesystem::path& path, AccountSaves::Devices& devices, DevicesForm& form,
                            std::string& why) {
  devices.clear();
  form = DevicesForm::Whole;
  const Engine::FileReadResult file = Engine::ReadRegularFile(path, AccountSaves::MostDeviceListBytes);
  if (file.Status == Engine::FileReadStatus::Missing) return DevicesFile::Missing;
  if (!file.Ok()) {
    why = FileReadWhy(file);
    return DevicesFile::Damaged;
  }
  // A list emptied by a crash or a full disk is no list of none: a list
  // with no devices is never written empty.
  if (file.Bytes.empty()) {
    why = "it is empty";
    return DevicesFile::Damaged;
  }
  const DevicesFile read = file.Bytes.starts_with(kDevicesVersionPrefix)
                               ? ReadWholeForm(file.Bytes, devices, why)
                               : (form = DevicesForm::Older, ReadOlderForm(file.Bytes, devices, why));
  if (read != DevicesFile::Read) devices.clear();
  return read;
}

// How many devices of `copy` the list lacks or names with another player.
std::size_t Lacking(const AccountSaves::Devices& list, const AccountSaves::Devices& copy) {
  std::map<std::string, std::int64_t> held(list.begin(), list.end());
  std::size_t lacking = 0;
  for (const auto& [code, playerId] : copy) {
    const auto it = held.find(code);
    if (it == held.end() || it->second != playerId) ++lacking;
  }
  return lacking;
}

}  // namespace

AccountSaves::Devices AccountSaves::LoadDevices() const {
  const auto path = folder_ / "devices.txt";
  const auto copy = folder_ / "devices.txt.last";
  Devices devices, kept;
  std::string why, copyWhy;
  DevicesForm form = DevicesForm::Whole, copyForm = DevicesForm::Whole;
  DevicesFile main = ReadDevicesFile(path, devices, form, why);
  if (main == DevicesFile::Read && form == DevicesForm::Whole) return devices;
  const DevicesFile last = ReadDevicesFile(copy, kept, copyForm, copyWhy);
  if (main == DevicesFile::Read) {
    // An older list cut inside a line can read as a shorter one: it is
    // taken only when it holds every device of its copy (the list is
    // written before its copy, so it may hold more, never fewer).
    if (last != DevicesFile::Read) {
      WriteLog("account saves: the device list \"" + path.string() +
               "\" is in an older form and has no good copy to check it against; it is read as it stands");
      if (last == DevicesFile::Damaged)
        MoveAside(copy, "the copy of the device list", copyWhy, "the next device list written makes a new copy");
      return devices;
    }
    const std::size_t lacking = Lacking(devices, kept);
    if (lacking == 0) return devices;
    main = DevicesFile::Damaged;
    why = "it lacks " + std::to_string(lacking) + " of the devices of its last good copy";
  }
  if (main == DevicesFile::Damaged) {
    if (last == DevicesFile::Read) {
      MoveAside(path, "the device list", why,
                "each device signs in to its player as kept in its last good copy \"" + copy.string() + "\"");
    } else {
      MoveAside(path, "the device list", why,
                "no good copy of it is kept, so a device it named signs in as a new player (the saves of the old "
                "ones are kept)");
    }
  } else if (last == DevicesFile::Read && !kept.empty()) {
    WriteLog("account saves: the device list \"" + path.string() +
             "\" is missing; each device signs in to its player as kept in its last good copy \"" + copy.string() +
             "\"");
  } else if (last == DevicesFile::Missing && HoldsAnySave()) {
    WriteLog("account saves: the device list \"" + path.string() + "\" and its copy are missing, while saves are kept in \"" +
             folder_.string() + "\"; every device signs in as a new player (the saves are kept)");
  }
  if (last == DevicesFile::Damaged)
    MoveAside(copy, "the copy of the device list", copyWhy, "the next device list written makes a new copy");
  if (last != DevicesFile::Read) return {};
  // Put back in place, so the copy is not the only one left.
  WriteWhole(path, DevicesText(kept));
  return kept;
}

std::string AccountSaves::DevicesText(const Devices& devices) {
  std::string text = std::string(kDevicesVersion) + "\n";
  std::size_t count = 0;
  for (const auto& [code, playerId] : devices) {
    if (code.empty() || playerId <= 0) continue;
    text += std::to_string(playerId) + " " + HexOfDeviceCode(code) + "\n";
    ++count;
  }
  const std::string digest = DevicesDigest(text);
  return text + std::string(kDevicesEnd) + std::to_string(count) + " " + digest + "\n";
}

bool AccountSaves::StoreDevices(const Devices& devices) const {
  const std::string text = DevicesText(devices);
  // The copy is written only after the list itself is whole, so at any
  // moment one of the two holds every device signed in before.
  return WriteWhole(folder_ / "devices.txt", text) && WriteWhole(folder_ / "devices.txt.last", text);
}

bool AccountSaves::HoldsSave(std::int64_t playerId) const {
  std::error_code error;
  return std::filesystem::exists(PathOf(playerId), error);
}

bool AccountSaves::HoldsAnySave() const {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 5 && name.ends_with(".json") &&
        std::all_of(name.begin(), name.end() - 5, [](char c) { return c >= '0' && c <= '9'; }))
      return true;
  }
  return false;
}

}  // namespace Vavovi::Servers
