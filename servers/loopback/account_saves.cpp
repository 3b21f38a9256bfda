#include "servers/loopback/account_saves.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/player/game_data.h"
#include "model/player/player_records.h"

namespace Vavovi::Servers {

namespace {

// Writes all of `text` to `fd`, through short writes and interruptions.
bool WriteAllOfSave(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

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

// Flushes the folder itself, so the rename that put the new file in place
// survives a crash too.
void SyncSavesFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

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

void AccountSaves::MoveAside(const std::filesystem::path& path, const std::string& why) const {
  std::error_code error;
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path aside = path;
    aside += ".bad-" + std::to_string(n);
    if (std::filesystem::exists(aside, error)) continue;
    std::filesystem::rename(path, aside, error);
    if (error) break;
    WriteLog("account saves: the save \"" + path.string() + "\" cannot be read (" + why + "); moved to \"" +
             aside.string() + "\", the account starts again from its sample");
    return;
  }
  // Left where it is: the next load finds it again, and nothing is lost.
  WriteLog("account saves: the save \"" + path.string() + "\" cannot be read (" + why +
           ") and could not be moved aside; the account starts from its sample");
}

std::shared_ptr<Model::GameData> AccountSaves::Load(std::int64_t playerId) const {
  const auto path = PathOf(playerId);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MoveAside(path, "it cannot be opened");
    return nullptr;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  std::shared_ptr<Model::GameData> save;
  std::string why = "not a save";
  try {
    Vessa::JsonDataReader reader(text);
    if (reader.IsObject()) save = Vessa::ObjectType::Read<Model::GameData>(&reader);
  } catch (const std::exception& e) {
    why = e.what();
    save = nullptr;
  }
  if (!save) {
    MoveAside(path, why);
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
  auto temp = path;
  temp += ".tmp";
  auto fail = [&](const char* step) {
    WriteLog("account saves: the save \"" + path.string() + "\" was not written (" + step + ": " +
             std::strerror(errno) + "); the last one stays");
    return false;
  };
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("open");
  const bool written = WriteAllOfSave(fd, text) && ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  if (!written) {
    errno = saved;
    ::unlink(temp.c_str());
    return fail("write");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temp.c_str());
    errno = renameError;
    return fail("rename");
  }
  SyncSavesFolder(folder_);
  return true;
}

std::vector<std::string> AccountSaves::LoadPurchases(std::int64_t playerId) const {
  const auto path = folder_ / (std::to_string(playerId) + ".purchases");
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MoveAside(path, "it cannot be opened");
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

AccountSaves::Devices AccountSaves::LoadDevices() const {
  const auto path = folder_ / "devices.txt";
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MoveAside(path, "it cannot be opened");
    return {};
  }
  Devices devices;
  std::size_t number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty()) continue;
    std::string code;
    std::int64_t playerId = 0;
    if (!ReadDeviceLine(line, code, playerId)) {
      in.close();
      MoveAside(path, "line " + std::to_string(number) + " is not a device");
      return {};
    }
    devices.emplace_back(std::move(code), playerId);
  }
  return devices;
}

bool AccountSaves::StoreDevices(const Devices& devices) const {
  std::string text;
  for (const auto& [code, playerId] : devices) {
    if (code.empty() || playerId <= 0) continue;
    text += std::to_string(playerId) + " " + HexOfDeviceCode(code) + "\n";
  }
  return WriteWhole(folder_ / "devices.txt", text);
}

bool AccountSaves::HoldsSave(std::int64_t playerId) const {
  std::error_code error;
  return std::filesystem::exists(PathOf(playerId), error);
}

}  // namespace Vavovi::Servers
