// libFuzzer target: the engine's bundle cache and the assets manager
// loading a bundle through it, over a cache entry that the input writes or
// damages. The first byte picks how: 0 writes the rest as the whole entry
// file, 1 stores the origin's bytes and then damages the entry by the rest
// (three bytes an edit: what, where, which byte), 2 puts a folder where the
// entry belongs, 3 writes the entry's first lines as a store does (up to its
// URL) and the rest after them. Nothing may crash; a damaged entry is never served: the
// cache answers the bytes stored or none, and the assets manager ends with
// the origin's bytes, fetched again from the loopback resource host; an
// entry the cache serves reads back the same once stored again, and no
// other version of the URL is served beside it.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/resources/assets_manager.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_version_cache.h"
#include "platform/engine/bundle_cache.h"
#include "platform/engine/preferences.h"
#include "servers/loopback/http_resource_host.h"
#include "testing/manual_device.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kOrigin = "the bundle as the resource host serves it";
constexpr std::int32_t kVersion = 7;

struct Fixture {
  fs::path root;
  std::unique_ptr<Engine::Preferences> prefs;
  std::uint16_t hostPort = 0;  // each input gets a host of its own on this port
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::string url;

  Fixture() {
    // In memory where there is one: the writes here flush to the disk.
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = base + "/dudod-bundle-cache-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl.data());
    if (!made) std::abort();
    root = made;
    static const fs::path* made_ = new fs::path(root);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(*made_, ignored);
    });
    fs::create_directories(root / "data" / "Download");
    fs::create_directories(root / "host" / "Android");
    std::ofstream(root / "host" / "Android" / "ui.atlas.bytes", std::ios::binary) << kOrigin;
    device = Vessa::Testing::ManualDevice::Install();
    prefs = std::make_unique<Engine::Preferences>(root / "prefs.json");
    Vavovi::AppPrefs::SetPreferences(prefs.get());
    Vavovi::PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    Vavovi::FileDownloader::Settings().StallTimeout = 2000ms;
    Vavovi::Servers::HttpResourceHost first(root / "host");
    first.Start();
    hostPort = first.Port();
    Vavovi::AppPrefs::ResoureUrl(Vessa::NullableString(first.Base()));
    auto& lists = Vavovi::ResourceVersionCache::Instance();
    lists.Clear();
    lists.SetVersionMd5({{"ui.atlas.bytes", ""}});
    lists.SetVersionNum({{"ui.atlas.bytes", kVersion}});
    url = Vavovi::PathConfig::ConverToUrl("ui.atlas.bytes");
  }
};

Fixture& Fix() {
  static Fixture* fixture = new Fixture();  // lives as long as the process
  return *fixture;
}

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The assets manager's load through the cache, to its end.
std::string LoadThroughManager(const std::shared_ptr<Engine::BundleCache>& cache) {
  Vavovi::AssetsManager assets;
  assets.UseBundleCache(cache);
  bool failed = false;
  const auto step = assets.AsyncLoadCoroutine("atlas", nullptr, [&](const std::string&) { failed = true; });
  const auto guard = std::chrono::steady_clock::now() + 10s;
  while (step()) {
    if (std::chrono::steady_clock::now() > guard) __builtin_trap();  // the load never ended
    std::this_thread::sleep_for(100us);
  }
  const auto asset = assets.GetResource("atlas");
  if (failed || !asset) return "<failed>";
  return {asset->Bytes.begin(), asset->Bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Fixture& f = Fix();
  // A host of this input's own, gone with it: all it keeps (the requests it
  // was asked) goes too, so nothing outlives the input.
  Vavovi::Servers::HttpResourceHost host(f.root / "host", f.hostPort);
  host.Start();
  const fs::path folder = f.root / "cache";
  fs::remove_all(folder);
  auto cache = std::make_shared<Engine::BundleCache>(folder);
  const fs::path entry = cache->EntryFile(f.url);
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Another URL's entry, which nothing here may touch.
  const std::string otherUrl = f.url + "-other";
  if (!cache->Store(otherUrl, 1, Bytes("other"))) __builtin_trap();
  const std::string otherEntry = ReadFile(cache->EntryFile(otherUrl));

  const int mode = data[0] % 4;
  if (!cache->Store(f.url, kVersion, Bytes(kOrigin))) __builtin_trap();
  if (mode == 0) {
    std::ofstream(entry, std::ios::binary | std::ios::trunc).write(rest.data(), static_cast<std::streamsize>(rest.size()));
  } else if (mode == 1) {
    std::string raw = ReadFile(entry);
    for (std::size_t i = 0; i + 3 <= rest.size(); i += 3) {
      const auto what = static_cast<unsigned char>(rest[i]) % 4;
      const std::size_t at = raw.empty() ? 0 : static_cast<unsigned char>(rest[i + 1]) * 7 % (raw.size() + 1);
      const char byte = rest[i + 2];
      if (what == 0 && at < raw.size()) raw[at] = static_cast<char>(raw[at] ^ (byte | 1));  // a changed byte
      if (what == 1) raw.resize(at);                                                         // cut short
      if (what == 2) raw.insert(raw.begin() + static_cast<std::ptrdiff_t>(at), byte);       // a byte too many
      if (what == 3) raw.erase(at < raw.size() ? at : 0, 1);                                 // a byte lost
    }
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << raw;
  } else if (mode == 2) {
    fs::remove(entry);
    fs::create_directories(entry / "inside");
  } else {
    const std::string raw = ReadFile(entry);
    const std::string head = raw.substr(0, raw.find(f.url) + f.url.size() + 1);
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << head << rest;
  }

  const auto served = cache->Read(f.url, kVersion);
  const bool written = mode == 0 || mode == 3;  // the input wrote the entry: any bytes may be in it
  if (!written && served && *served != Bytes(kOrigin)) __builtin_trap();  // damage served
  if (served) {
    for (const std::int32_t other : {kVersion - 1, kVersion + 1, 0})
      if (cache->Read(f.url, other)) __builtin_trap();  // two versions of one URL
  }
  const std::string loaded = LoadThroughManager(cache);
  const std::string expected = served ? std::string(served->begin(), served->end()) : kOrigin;
  if (loaded != expected) __builtin_trap();  // neither what was kept nor what the host serves
  if (written && served) {
    // What is served is what a store of it keeps.
    if (!cache->Store(f.url, kVersion, *served)) __builtin_trap();
    if (cache->Read(f.url, kVersion) != served) __builtin_trap();
  }
  if (ReadFile(cache->EntryFile(otherUrl)) != otherEntry) __builtin_trap();
  f.device->ClearLogs();
  return 0;
}
