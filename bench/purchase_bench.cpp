// The purchase digest of one signing text against a bare MD5 of the same
// text (OpenSSL's one-shot digest and a hexadecimal loop), in the same run:
// the digest sent with every purchase costs no more than the hash itself.
#include <openssl/evp.h>

#include <string>

#include "ratio_report.h"
#include "framework/foundation/datetime.h"
#include "protocol/messages/purchase_digest.h"

namespace Bench {
namespace {

const std::string& SigningText() {
  static const std::string text = Vavovi::Protocol::PurchaseDigest::SigningText(
      4242, "gems_60", "GPA.3372-1234-5678-90123",
      Vessa::DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc), "BenchSaltBenchSaltBenchS");
  return text;
}

void BM_PurchaseDigest(benchmark::State& state) {
  const std::string& text = SigningText();
  for (auto _ : state) benchmark::DoNotOptimize(Vavovi::Protocol::PurchaseDigest::ComputeMD5(text));
}
BENCHMARK(BM_PurchaseDigest);

void BM_BareMd5(benchmark::State& state) {
  const std::string& text = SigningText();
  static constexpr char digits[] = "0123456789ABCDEF";
  for (auto _ : state) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), md, &length, EVP_md5(), nullptr);
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
      hex[2 * i] = digits[md[i] >> 4];
      hex[2 * i + 1] = digits[md[i] & 15];
    }
    benchmark::DoNotOptimize(hex);
  }
}
BENCHMARK(BM_BareMd5);

constexpr Goal kGoals[] = {{"BM_PurchaseDigest", "BM_BareMd5", 1.2}};

}  // namespace
}  // namespace Bench

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {}); }
