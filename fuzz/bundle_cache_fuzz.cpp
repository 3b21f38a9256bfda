// libFuzzer target: the engine's bundle cache and the assets manager
// loading a bundle through it, over a cache entry that the input writes or
// damages. The first byte picks how: 0 writes the rest as the whole entry
// file, 1 stores the origin's bytes and then damages the entry by the rest
// (three bytes an edit: what, where, which byte), 2 puts a folder where the
// entry belongs, 3 writes the entry's first lines as a store does (up to its
// URL) and the rest after them, 4 writes the download folder's index and
// bundle file instead (see CheckTheIndex). Nothing may crash; a damaged entry is never served: the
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
#include "client/app/resources/resource_download_manager.h"
#include "client/app/resources/resource_version_cache.h"
#include "client/texts/md5_helper.h"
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

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The download folder's index (its accepted version lists) as the boot
// reads it: the digest list is the input up to a NUL, the bundle file's
// bytes the rest. An index that does not read leaves the lists in force
// whole; one that reads and passes the digest check serves, for each file
// it gives a digest, bytes of that digest; the clean-up after it keeps
// every listed file and touches nothing outside the folder.
void CheckTheIndex(std::string_view input) {
  const fs::path download = Vavovi::PathConfig::DownloadedPath();
  fs::remove_all(download);
  fs::create_directories(download / "Version");
  const auto nul = input.find('\0');
  const std::string_view md5Xml = input.substr(0, nul);
  const std::string_view bytes = nul == std::string_view::npos ? std::string_view(kOrigin) : input.substr(nul + 1);
  WriteFile(download / "Version" / "VersionNum.xml",
            R"(<VersionNum><File FileName="ui.atlas.bytes" Num="7"/></VersionNum>)");
  WriteFile(download / "Version" / "VersionMD5.xml", md5Xml);
  WriteFile(download / "ui.atlas.bytes", bytes);
  const fs::path beside = Vavovi::PathConfig::LocalFilePath() / "beside.txt";
  WriteFile(beside, "beside the download folder");

  auto& lists = Vavovi::ResourceVersionCache::Instance();
  const auto num = lists.VersionNum;
  const auto md5 = lists.VersionMD5;
  lists.Clear();  // the name table too, so it is made from the lists read here
  lists.SetVersionNum(num);
  lists.SetVersionMd5(md5);
  if (!Vavovi::ResourceDownloadManager::ParseDownloadedVersionInfo()) {
    if (lists.VersionNum != num || lists.VersionMD5 != md5) __builtin_trap();  // a refused index changed the lists
  } else if (Vavovi::ResourceDownloadManager::Md5ConsistencyCheck()) {
    Vavovi::ResourceDownloadManager::DeleteUnusedFiles();
    if (ReadFile(beside) != "beside the download folder") __builtin_trap();
    for (const auto& [name, digest] : lists.VersionMD5) {
      if (digest.empty()) continue;
      if (!fs::is_regular_file(download / name)) __builtin_trap();  // checked, then deleted
      const std::string shortName(Vavovi::ResourceVersionCache::ShortName(name));
      if (lists.ConvertToAssetBundleName(shortName) != name) continue;  // another file holds the name
      Vavovi::AssetsManager assets;
      assets.DownloadAsync(shortName, nullptr, nullptr);  // a file in the folder opens at once
      const auto asset = assets.GetResource(shortName);
      if (!asset) __builtin_trap();
      const fs::path served = Vavovi::PathConfig::LocalFilePath() / "served.bytes";
      WriteFile(served, std::string_view(reinterpret_cast<const char*>(asset->Bytes.data()), asset->Bytes.size()));
      if (Vavovi::Client::MD5Helper::Generate(served.string()) != digest) __builtin_trap();  // bytes of another digest
    }
  }
  lists.Clear();
  lists.SetVersionNum(num);
  lists.SetVersionMd5(md5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Fixture& f = Fix();
  // A host of this input's own, gone with it: all it keeps (the requests it
  // was asked) goes too, so nothing outlives the input.
  Vavovi::Servers::HttpResourceHost host(f.root / "host", f.hostPort);
  host.Start();
  if (data[0] % 5 == 4) {
    CheckTheIndex(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    f.device->ClearLogs();
    return 0;
  }
  const fs::path folder = f.root / "cache";
  fs::remove_all(folder);
  auto cache = std::make_shared<Engine::BundleCache>(folder);
  const fs::path entry = cache->EntryFile(f.url);
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Another URL's entry, which nothing here may touch.
  const std::string otherUrl = f.url + "-other";
  if (!cache->Store(otherUrl, 1, Bytes("other"))) __builtin_trap();
  const std::string otherEntry = ReadFile(cache->EntryFile(otherUrl));

  const int mode = data[0] % 5;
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
