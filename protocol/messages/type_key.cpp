#include "protocol/messages/type_key.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Vavovi::Protocol {

std::string NameBasedUuid(const UuidBytes& space, std::string_view name) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), space.data(), space.size()) != 1 ||
      EVP_DigestUpdate(ctx.get(), name.data(), name.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1 || length < 16) {
    // Only an out-of-memory or a libcrypto without SHA-1 gets here; a key
    // made up instead would register types under a wrong key.
    throw std::runtime_error("SHA-1 is not available to derive a type key");
  }
  digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x50);  // version 5
  digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0x0F]);
  }
  return out;
}

std::string DerivedTypeKey(std::string_view fullName) { return NameBasedUuid(ProtocolKeyNamespace, fullName); }

}  // namespace Vavovi::Protocol
