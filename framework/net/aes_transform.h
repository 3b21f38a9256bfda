#pragma once
// AesCbcTransform: one direction of AES in CBC mode with PKCS7 padding, set
// up once from a key and an IV and then run on whole messages. Each run
// starts again from the IV by re-initialising the one context (cheaper than
// a context per message), so no chaining state carries between messages.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct evp_cipher_ctx_st;

namespace Vessa::Networking {

// Threads: one run at a time per transform.
class AesCbcTransform {
public:
  enum class Direction { Encrypt, Decrypt };

  // A key of 16, 24 or 32 bytes (AES-128, -192, -256) and an IV of 16;
  // other lengths are a CryptographicException.
  AesCbcTransform(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, Direction direction);
  ~AesCbcTransform();
  AesCbcTransform(const AesCbcTransform&) = delete;
  AesCbcTransform& operator=(const AesCbcTransform&) = delete;

  static constexpr std::size_t BlockSize = 16;
  // The ciphertext length of n plaintext bytes: PKCS7 always adds 1 to 16.
  static constexpr std::size_t EncryptedLength(std::size_t n) { return (n / BlockSize + 1) * BlockSize; }

  // Enciphers `length` bytes at the start of `buffer` in place; the buffer
  // must hold EncryptedLength(length) bytes. Returns that length.
  std::size_t EncryptInPlace(std::span<std::uint8_t> buffer, std::size_t length);
  // The whole message transformed in this transform's direction. A
  // ciphertext that is not whole blocks, is empty or has bad padding is a
  // CryptographicException.
  std::vector<std::uint8_t> Transform(std::span<const std::uint8_t> input);

private:
  evp_cipher_ctx_st* ctx_ = nullptr;
  std::vector<std::uint8_t> iv_;
  Direction direction_;
};

}  // namespace Vessa::Networking
