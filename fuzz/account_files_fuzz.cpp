// libFuzzer target: the files the loopback servers keep per account, read
// from arbitrary bytes. The first byte picks the file (the device list, an
// account's purchases or its save), the rest is its content. Nothing may
// crash; a file that is refused is moved aside whole and leaves the files it
// did not own untouched; one that is read writes a file that reads back the
// same. A fourth way damages a real device list (cut, a byte flipped) and
// asks that it reads as the original or that a line says why.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/player/game_data.h"
#include "servers/loopback/account_saves.h"
#include "servers/loopback/server_samples.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    char tmpl[] = "/tmp/dudod-account-files-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (!made) std::abort();
    Vavovi::Servers::RegisterServerFamilies();
    return fs::path(made);
  }();
  return folder;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SaveText(const std::shared_ptr<Vavovi::Model::GameData>& save) {
  Vessa::JsonDataWriter writer;
  Vessa::ObjectType::Write(Vessa::TypeOf<Vavovi::Model::GameData>(), &writer, Vessa::Boxed(save));
  return writer.ToString(true).value_or("");
}

}  // namespace

// A real list damaged as the input says (cut at a length, a byte flipped,
// with or without its copy whole beside it): it reads as the original, or
// a line says why not. Never a shorter or other list without a word.
void DamagedList(const fs::path& folder, const std::uint8_t* data, std::size_t size) {
  const Vavovi::Servers::AccountSaves::Devices original = {
      {"0123456789abcdef0123456789abcdef", 5000000001}, {"a b\n42 c0de\t", 5000000002}, {"x", 7}};
  std::vector<std::string> lines;
  Vavovi::Servers::AccountSaves saves(folder, [&](const std::string& line) { lines.push_back(line); });
  if (!saves.StoreDevices(original)) __builtin_trap();
  const std::string whole = Read(folder / "devices.txt");
  std::string damaged = whole;
  const std::size_t cut = size > 1 ? (data[1] | (size > 2 ? data[2] << 8 : 0)) % (whole.size() + 1) : whole.size();
  damaged.resize(cut);
  if (size > 4 && !damaged.empty()) damaged[data[3] % damaged.size()] ^= static_cast<char>(data[4] ? data[4] : 1);
  const bool withCopy = (data[0] & 4) != 0;
  std::ofstream(folder / "devices.txt", std::ios::binary | std::ios::trunc) << damaged;
  if (!withCopy) fs::remove(folder / "devices.txt.last");
  const auto read = saves.LoadDevices();
  if (damaged == whole) {
    if (read != original) __builtin_trap();
    return;
  }
  if (withCopy && read != original) __builtin_trap();
  if (withCopy && Read(folder / "devices.txt.last") != whole) __builtin_trap();  // the copy is never written over
  if (read != original && lines.empty()) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  if (data[0] % 4 == 3) {
    DamagedList(folder, data, size);
    return 0;
  }
  const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string other = "{\"Id\":7}";
  std::ofstream(folder / "7.json", std::ios::binary) << other;  // another account's save
  Vavovi::Servers::AccountSaves saves(folder);
  const int kind = data[0] % 4;
  const fs::path file = kind == 0 ? folder / "devices.txt" : kind == 1 ? folder / "42.purchases" : saves.PathOf(42);
  std::ofstream(file, std::ios::binary) << content;

  bool read = false;
  if (kind == 0) {
    const auto devices = saves.LoadDevices();
    read = fs::exists(file);
    if (read) {
      if (!saves.StoreDevices(devices)) __builtin_trap();
      if (saves.LoadDevices() != devices) __builtin_trap();
    }
  } else if (kind == 1) {
    const auto lines = saves.LoadPurchases(42);
    read = fs::exists(file);
    if (read) {
      if (!saves.StorePurchases(42, lines)) __builtin_trap();
      if (saves.LoadPurchases(42) != lines) __builtin_trap();
    }
  } else {
    const auto save = saves.Load(42);
    read = save != nullptr;
    if (read) {
      if (!saves.Store(42, save)) __builtin_trap();
      const auto again = saves.Load(42);
      if (!again || SaveText(again) != SaveText(save)) __builtin_trap();
    }
  }
  if (!read) {
    // Refused: kept aside whole, never rewritten.
    fs::path aside = file;
    aside += ".bad-1";
    if (fs::exists(file) || Read(aside) != content) __builtin_trap();
  }
  if (Read(folder / "7.json") != other) __builtin_trap();
  return 0;
}
