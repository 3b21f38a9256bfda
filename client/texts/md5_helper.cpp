/*
 * Computes MD5 digests of a text in memory or of a file's bytes and writes them as uppercase hex.
 * The text form has no separators (32 characters), the file form has a dash between bytes (47), so
 * the two cannot be compared directly. An empty string stands for failure in both.
 */
#include "client/texts/md5_helper.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/foundation/boxed.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/path_utility.h"

namespace Vavovi::Client {
namespace {

using Digest = std::array<unsigned char, 16>;

// One digest object per call: a shared one would not be re-entrant.
bool Md5(const void* data, std::size_t size, Digest& out) {
  unsigned int length = 0;
  return EVP_Digest(data, size, out.data(), &length, EVP_md5(), nullptr) == 1 && length == out.size();
}

// The high half of each byte comes first: 0xA7 gives "A7".
std::string Hex(const Digest& digest, std::string_view separator) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    if (i) out.append(separator);
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 15];
  }
  return out;
}

}  // namespace

std::string MD5Helper::ComputeMD5(std::string_view text) {
  Digest digest{};
  if (!Md5(text.data(), text.size(), digest)) return std::string();
  return Hex(digest, "");
}

std::string MD5Helper::Generate(const std::string& filePath) {
  // A missing file gives the empty string without a log line; a file that exists but cannot be
  // read is logged below.
  if (!Vessa::Helpers::PathUtility::FileExists(filePath)) return std::string();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(filePath.c_str(), "rb"), &std::fclose);
  // The digest takes the file a buffer at a time: a download of many
  // megabytes is neither held whole nor copied as its buffer grows.
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // The order matters: the context is tested before it is used.
  bool failed = !file || !context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1;
  if (!failed) {
    unsigned char buffer[64 * 1024];
    std::size_t n = 0;
    while (!failed && (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
      failed = EVP_DigestUpdate(context.get(), buffer, n) != 1;
    // fread returns 0 at the end and on an error alike; only ferror tells them apart, and without
    // it a partly read file would get a digest.
    failed = failed || std::ferror(file.get()) != 0;
  }
  Digest digest{};
  unsigned int length = 0;
  // Testing failed first keeps a null context away from the final call. An empty file passes and
  // gets the digest of no bytes.
  if (failed || EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
    Vessa::Logs::LogError(Vessa::Boxed("MD5Helper: the file \"" + filePath + "\" cannot be read."));
    return std::string();
  }
  return Hex(digest, "-");
}

}  // namespace Vavovi::Client
