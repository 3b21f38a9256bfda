#include "servers/loopback/account_saves.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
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
  const Engine::FileReadResult file = Engine::ReadRegularFile(path);
  if (file.Status == Engine::FileReadStatus::Missing) return nullptr;
  if (file.Status == Engine::FileReadStatus::NotAFile) {
    aside("it is not a file");
    return nullptr;
  }
  if (!file.Ok()) {
    aside("it cannot be read");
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
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MoveAside(path, "the purchases", "it cannot be opened",
              "the account's granted purchases are forgotten, so one granted before may be granted again");
    return {};
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

bool AccountSaves::StorePurchases(std::int64_t playerId, const std::vector<std::string>& lines) const {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return WriteWhole(folder_ / (std::to_string(playerId) + ".purchases"), text);
}

namespace {

constexpr std::string_view kDevicesHeader = "devices ";

enum class DevicesFile { Missing, Read, Damaged };

// Reads a device list: "devices <count>" then one device a line (a list
// without the count, as written before it, is read the same). `why` says
// what is wrong with a damaged one.
DevicesFile ReadDevicesFile(const std::filesystem::path& path, AccountSaves::Devices& devices, std::string& why) {
  devices.clear();
  std::error_code error;
  const auto type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::not_found) return DevicesFile::Missing;
  if (type != std::filesystem::file_type::regular) {
    why = "it is not a file";
    return DevicesFile::Damaged;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "it cannot be opened";
    return DevicesFile::Damaged;
  }
  std::size_t number = 0;
  std::optional<std::size_t> count;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (number == 1 && line.starts_with(kDevicesHeader)) {
      const std::string digits = line.substr(kDevicesHeader.size());
      std::size_t n = 0;
      const bool ok = !digits.empty() && digits.size() <= 9 &&
                      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!ok) {
        why = "line 1 is not a count of devices";
        return DevicesFile::Damaged;
      }
      for (char c : digits) n = n * 10 + static_cast<std::size_t>(c - '0');
      count = n;
      continue;
    }
    if (line.empty()) continue;
    std::string code;
    std::int64_t playerId = 0;
    if (!ReadDeviceLine(line, code, playerId)) {
      why = "line " + std::to_string(number) + " is not a device";
      return DevicesFile::Damaged;
    }
    devices.emplace_back(std::move(code), playerId);
  }
  if (in.bad()) {
    why = "it cannot be read";
    return DevicesFile::Damaged;
  }
  if (count && *count != devices.size()) {
    why = "it holds " + std::to_string(devices.size()) + " of its " + std::to_string(*count) + " devices";
    return DevicesFile::Damaged;
  }
  return DevicesFile::Read;
}

}  // namespace

AccountSaves::Devices AccountSaves::LoadDevices() const {
  const auto path = folder_ / "devices.txt";
  const auto copy = folder_ / "devices.txt.last";
  Devices devices, kept;
  std::string why, copyWhy;
  const DevicesFile main = ReadDevicesFile(path, devices, why);
  if (main == DevicesFile::Read) return devices;
  const DevicesFile last = ReadDevicesFile(copy, kept, copyWhy);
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
  }
  if (last == DevicesFile::Damaged)
    MoveAside(copy, "the copy of the device list", copyWhy, "the next device list written makes a new copy");
  if (last != DevicesFile::Read) return {};
  // Put back in place, so the copy is not the only one left.
  WriteWhole(path, DevicesText(kept));
  return kept;
}

std::string AccountSaves::DevicesText(const Devices& devices) {
  std::string lines;
  std::size_t count = 0;
  for (const auto& [code, playerId] : devices) {
    if (code.empty() || playerId <= 0) continue;
    lines += std::to_string(playerId) + " " + HexOfDeviceCode(code) + "\n";
    ++count;
  }
  return std::string(kDevicesHeader) + std::to_string(count) + "\n" + lines;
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

}  // namespace Vavovi::Servers
