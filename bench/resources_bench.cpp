// The download folder's digest check against a bare MD5 of the same bytes,
// read the same way (a buffer at a time), in the same run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_download_manager.h"
#include "client/texts/md5_helper.h"
#include "ratio_report.h"

namespace Bench {

namespace fs = std::filesystem;

constexpr int kFiles = 8;
constexpr std::size_t kFileBytes = 1024 * 1024;  // 8 MiB in all

// One folder per process: two runs of the benchmarks side by side (one
// pinned to each core) must not rewrite or delete each other's files.
fs::path Folder() { return fs::temp_directory_path() / ("dudod-resources-bench-" + std::to_string(::getpid())); }
fs::path File(int i) { return Folder() / "data" / "Download" / ("pack" + std::to_string(i) + ".bytes"); }

void Prepare() {
  fs::remove_all(Folder());
  fs::create_directories(Folder() / "data" / "Download");
  Vavovi::PathConfig::Configure(Folder() / "data", Engine::RuntimePlatform::Headless);
  Vavovi::VersionList<std::string> digests;
  std::string bytes(kFileBytes, '\0');
  for (int i = 0; i < kFiles; ++i) {
    for (std::size_t j = 0; j < bytes.size(); ++j) bytes[j] = static_cast<char>((j * 131 + static_cast<std::size_t>(i)) & 0xFF);
    std::ofstream(File(i), std::ios::binary) << bytes;
    digests.emplace_back(File(i).filename().string(), Vavovi::Client::MD5Helper::Generate(File(i).string()));
  }
  Vavovi::ResourceVersionCache::Instance().SetVersionMd5(std::move(digests));
}

void DigestCheck(benchmark::State& s) {
  bool consistent = true;
  for (auto _ : s) {
    consistent = Vavovi::ResourceDownloadManager::Md5ConsistencyCheck() && consistent;
    benchmark::DoNotOptimize(consistent);
  }
  // A check that fails early has not digested the files: its time says nothing.
  if (!consistent) s.SkipWithError("the digest check did not find the files as written");
}

// The folder's files, open for reading, or the benchmark stops with an error.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> OpenFile(benchmark::State& s, int i) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(File(i).string().c_str(), "rb"), &std::fclose);
  if (!file) s.SkipWithError("a file of the folder cannot be read");
  return file;
}

// The floor: each file digested a read buffer at a time, as the check does.
void BareMd5(benchmark::State& s) {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  for (auto _ : s) {
    for (int i = 0; i < kFiles; ++i) {
      auto file = OpenFile(s, i);
      if (!file) return;
      EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
      unsigned char buffer[64 * 1024];
      std::size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) EVP_DigestUpdate(context.get(), buffer, n);
      unsigned char digest[16];
      unsigned int length = 0;
      EVP_DigestFinal_ex(context.get(), digest, &length);
      benchmark::DoNotOptimize(digest);
    }
  }
}

// For information: each file read whole into a growing buffer and digested
// in one call, as the check once did.
void BareMd5OfWholeFiles(benchmark::State& s) {
  for (auto _ : s) {
    for (int i = 0; i < kFiles; ++i) {
      auto file = OpenFile(s, i);
      if (!file) return;
      std::vector<unsigned char> bytes;
      unsigned char buffer[64 * 1024];
      std::size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
      unsigned char digest[16];
      unsigned int length = 0;
      EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
      benchmark::DoNotOptimize(digest);
    }
  }
}

constexpr Goal kGoals[] = {{"Bench::DigestCheck", "Bench::BareMd5", 1.1},
                           {"Bench::DigestCheck", "Bench::BareMd5OfWholeFiles", kNoGoal}};

}  // namespace Bench

BENCHMARK(Bench::DigestCheck);
BENCHMARK(Bench::BareMd5);
BENCHMARK(Bench::BareMd5OfWholeFiles);

int main(int argc, char** argv) {
  const int rc = Bench::RunWithRatios(argc, argv, Bench::kGoals, [] { Bench::Prepare(); });
  std::filesystem::remove_all(Bench::Folder());
  return rc;
}
