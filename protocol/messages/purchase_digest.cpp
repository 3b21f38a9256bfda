/*
 * Builds the purchase signing text, hashes it and writes the hash as hexadecimal. Compute chains
 * SigningText and ComputeMD5 and takes the salt as an argument; it does not read the stored
 * setting, so a caller passes Salt() itself. The setting is the only shared state, and a mutex
 * guards it.
 */
#include "protocol/messages/purchase_digest.h"

#include <openssl/evp.h>

#include <memory>
#include <mutex>

#include "framework/foundation/errors.h"

namespace Vavovi::Protocol {
namespace {

struct SaltSetting {
  std::mutex Lock;
  std::string Value;
};

// A function-local static is built on first use, so the setting is ready even for calls made
// during static initialisation.
SaltSetting& Setting() {
  static SaltSetting setting;
  return setting;
}

bool IsSaltText(std::string_view salt) {
  if (salt.size() != PurchaseDigest::SaltLength) return false;
  for (char c : salt) {
    // Explicit ranges keep the locale out of the check; a byte such as 0xC3 is refused whether
    // char is signed or not.
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

}  // namespace

std::string PurchaseDigest::Salt() {
  SaltSetting& s = Setting();
  std::lock_guard<std::mutex> lock(s.Lock);
  // The copy is made under the lock, so a later SetSalt cannot change what the caller holds.
  return s.Value;
}

void PurchaseDigest::SetSalt(std::string_view salt) {
  // Checked before anything is stored, so a refused salt leaves the old one in force. Empty skips
  // the check and clears the setting.
  if (!salt.empty() && !IsSaltText(salt))
    throw Vessa::ArgumentException("The purchase salt must be 24 ASCII letters and digits.", "salt");
  SaltSetting& s = Setting();
  std::lock_guard<std::mutex> lock(s.Lock);
  s.Value = std::string(salt);
}

std::string PurchaseDigest::SigningText(std::int64_t playerId, std::string_view productId,
                                        std::string_view transactionId, Vessa::DateTime time, std::string_view salt) {
  std::string text = std::to_string(playerId);
  text += '-';
  text += productId;
  text += '-';
  text += transactionId;
  text += '-';
  // Only the date enters the text: 2026-01-05 23:59:59 gives 2026/1/5, as does any other time that
  // day.
  text += std::to_string(time.Year()) + "/" + std::to_string(time.Month()) + "/" + std::to_string(time.Day());
  text += '-';
  text += salt;
  return text;
}

std::string PurchaseDigest::ComputeMD5(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw Vessa::InvalidOperationException("MD5 is not available.");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: byte 0xFE gives indexes 15 and 14, hence "FE".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0F];
  }
  return out;
}

std::string PurchaseDigest::Compute(std::int64_t playerId, std::string_view productId, std::string_view transactionId,
                                    Vessa::DateTime time, std::string_view salt) {
  return ComputeMD5(SigningText(playerId, productId, transactionId, time, salt));
}

}  // namespace Vavovi::Protocol
