// libFuzzer target: the login credentials file as the client reads it, from
// arbitrary bytes with the first byte choosing what stands at its place (an
// owner-only file, one others may read, a folder). An owner-only file of
// text within the size bound reads as its bytes; anything else reads as not
// set and is left as it was. What is read goes out in the digest login: the
// wire form reads back the same digest, and the network log's form of the
// request does not depend on the digest at all. Written back, it reads the same and stays
// owner-only; cleared, it is gone.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/app/app_prefs.h"
#include "framework/foundation/text.h"
#include "framework/net/redaction.h"
#include "framework/types/binary_data.h"
#include "framework/types/object_type.h"
#include "platform/engine/preferences.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_model_formatter.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    char tmpl[] = "/tmp/dudod-credentials-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (!made) std::abort();
    Vavovi::LoginModel::LoginModelFormatter::Initialize();
    return fs::path(made);
  }();
  return folder;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned ModeOf(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

std::shared_ptr<Vavovi::LoginModel::MD5LoginV2> Login(const std::string& md5) {
  auto request = std::make_shared<Vavovi::LoginModel::MD5LoginV2>();
  request->UserId = "5000000001";
  request->MD5 = md5;
  request->AppVersion = "1.0";
  return request;
}

std::string Logged(const std::string& md5) { return Vessa::Networking::Redaction::Redact(Vessa::Boxed(Login(md5))).ToDebugString(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  Engine::Preferences prefs(folder / "preferences.json");
  Vavovi::AppPrefs::SetPreferences(&prefs);
  const fs::path file = Vavovi::AppPrefs::CredentialsFile();
  const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int kind = data[0] % 4;
  static constexpr unsigned kModes[] = {0600, 0640, 0604, 0};
  if (kind == 3) {
    fs::create_directory(file);
  } else {
    std::ofstream(file, std::ios::binary) << content;
    fs::permissions(file, static_cast<fs::perms>(kModes[kind]));
  }
  const unsigned modeBefore = ModeOf(file);

  const std::string md5 = Vavovi::AppPrefs::MD5();
  if (kind != 0 || content.size() > Vavovi::AppPrefs::MaxCredentialsBytes || !Vessa::IsValidUtf8(content)) {
    // Refused: reads as not set, and the file stays as it stood.
    if (!md5.empty() || ModeOf(file) != modeBefore) __builtin_trap();
    if (kind != 3 && Read(file) != content) __builtin_trap();
    Vavovi::AppPrefs::SetPreferences(nullptr);
    return 0;
  }
  if (md5 != content) __builtin_trap();

  const auto request = Login(md5);
  Vessa::BinaryDataWriter writer;
  Vessa::ObjectType::Write(Vessa::TypeOf<Vavovi::LoginModel::MD5LoginV2>(), &writer, Vessa::Boxed(request));
  const std::vector<std::uint8_t> wire = writer.ToBytes();
  Vessa::BinaryDataReader reader(wire);
  const auto sent = Vessa::ObjectType::Read<Vavovi::LoginModel::MD5LoginV2>(&reader);
  if (!sent || sent->MD5.value_or("") != md5) __builtin_trap();
  if (Logged(md5) != Logged("0123456789abcdef0123456789abcdef")) __builtin_trap();

  Vavovi::AppPrefs::MD5(Vessa::NullableString(md5));
  if (!md5.empty()) {
    if (Vavovi::AppPrefs::MD5() != md5 || ModeOf(file) != 0600) __builtin_trap();
  }
  Vavovi::AppPrefs::MD5(std::nullopt);
  if (fs::exists(file) || !Vavovi::AppPrefs::MD5().empty()) __builtin_trap();
  Vavovi::AppPrefs::SetPreferences(nullptr);
  return 0;
}
