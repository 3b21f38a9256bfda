/*
 * Turns key and IV texts into cipher bytes, and builds those texts from a padded user part or from
 * random characters. Every way of making a key ends in a two-text constructor, which derives the
 * bytes once.
 */
#include "framework/net/crypto_keys.h"

#include <openssl/rand.h>

#include "framework/net/crypto_helper.h"
#include "framework/net/cryptographic_exception.h"

namespace Vessa::Networking {

std::vector<std::uint8_t> AsciiKeyBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      bytes.push_back(static_cast<std::uint8_t>(text[i++]));
      continue;
    }
    // A run of non-ASCII text: one '?' per UTF-16 unit it stands for.
    std::size_t end = i;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
    // The run is measured whole so that no character is split: the four UTF-8 bytes of U+1F600 are
    // two units and give two '?'.
    bytes.insert(bytes.end(), Utf16Length(text.substr(i, end - i)), static_cast<std::uint8_t>('?'));
    i = end;
  }
  return bytes;
}

// The parameters are moved from by the time the bytes are made, so these read the members; the
// texts must stay declared before the byte vectors.
AesKey::AesKey(std::string keyPart, std::string ivPart)
    : keyPart_(std::move(keyPart)), ivPart_(std::move(ivPart)), key_(AsciiKeyBytes(keyPart_)),
      iv_(AsciiKeyBytes(ivPart_)) {}

namespace {
std::string UserAndSystemKey(std::string_view systemKeyPart, std::string_view userKeyPart) {
  std::string text(userKeyPart);
  const std::size_t units = Utf16Length(userKeyPart);
  // The test also keeps the unsigned 16 - units from wrapping for a longer user part; "abc" gets
  // 13 '#'.
  if (units < 16) text.append(16 - units, '#');
  text += systemKeyPart;
  return text;
}
}  // namespace

AesKey::AesKey(std::string_view systemKeyPart, std::string_view userKeyPart, std::string ivPart)
    : AesKey(UserAndSystemKey(systemKeyPart, userKeyPart), std::move(ivPart)) {}

namespace {
std::string RandomText(std::size_t length) {
  // Rejection sampling keeps every character equally likely: 248 is the
  // largest multiple of 62 that fits a byte.
  constexpr unsigned kLimit = 248;
  std::string text;
  text.reserve(length);
  while (text.size() < length) {
    const std::vector<std::uint8_t> bytes = CryptoHelper::GenerateSalt(static_cast<std::int32_t>(length));
    for (const std::uint8_t b : bytes) {
      // Skipped bytes can leave a pass short, hence the outer loop. Without the skip, 248 to 255
      // would give a to h five byte values each against four for the rest.
      if (b < kLimit && text.size() < length) text.push_back(AesKey::Chars[b % AesKey::Chars.size()]);
    }
  }
  return text;
}
}  // namespace

std::shared_ptr<AesKey> AesKey::GenerateKeys() { return std::make_shared<AesKey>(RandomText(32), RandomText(16)); }

DesKey::DesKey(std::string keyPart, std::string ivPart)
    : keyPart_(std::move(keyPart)), ivPart_(std::move(ivPart)), key_(AsciiKeyBytes(keyPart_)),
      iv_(AsciiKeyBytes(ivPart_)) {}

}  // namespace Vessa::Networking
