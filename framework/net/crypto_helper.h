#pragma once
// CryptoHelper: one-call ciphers, signatures, digests and random salt over
// OpenSSL. Every call makes its own cipher, digest or key objects and
// releases them before it returns, so all may run on any thread at once.
// Failures of the cipher library (a wrong key or IV length, bad padding, a
// key text that does not parse, a plaintext too long for one RSA block) are
// CryptographicExceptions; a span outside its array is an out-of-range
// error.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/net/crypto_keys.h"

namespace Vessa::Networking {

// Values as the platform numbers them.
enum class CipherMode : std::int32_t { CBC = 1, ECB = 2, OFB = 3, CFB = 4, CTS = 5 };
enum class PaddingMode : std::int32_t { None = 1, PKCS7 = 2, Zeros = 3, ANSIX923 = 4, ISO10126 = 5 };

class CryptoHelper {
public:
  CryptoHelper() = delete;
  using Bytes = std::vector<std::uint8_t>;

  // AES with the key's Key and Iv over `length` bytes from `offset`. CBC
  // and ECB with PKCS7 or no padding are taken; other modes are a
  // CryptographicException (UnsupportedMode).
  static Bytes AesEncrypt(const AesKey& key, std::span<const std::uint8_t> plainBytes, std::int32_t offset,
                          std::int32_t length, CipherMode cipher = CipherMode::CBC,
                          PaddingMode padding = PaddingMode::PKCS7);
  static Bytes AesDecrypt(const AesKey& key, std::span<const std::uint8_t> encryptedBytes, std::int32_t offset,
                          std::int32_t length, CipherMode cipher = CipherMode::CBC,
                          PaddingMode padding = PaddingMode::PKCS7);
  // DES in CBC mode with PKCS7 over the whole array.
  static Bytes DesEncrypt(const DesKey& key, std::span<const std::uint8_t> plainBytes);
  static Bytes DesDecrypt(const DesKey& key, std::span<const std::uint8_t> encryptedBytes);

  // The raw digests: 16 and 20 bytes, never hexadecimal text.
  static Bytes Md5Encrypt(std::span<const std::uint8_t> plainBytes);
  static Bytes Sha1Encrypt(std::span<const std::uint8_t> plainBytes);

  // PKCS #1 v1.5 signature over the MD5 digest; keys in the XML key form.
  static Bytes RsaSign(std::string_view privateKey, std::span<const std::uint8_t> bytes);
  // False for a signature that does not match (a key that does not parse is
  // still an error).
  static bool RsaVerify(std::string_view publicKey, std::span<const std::uint8_t> bytes,
                        std::span<const std::uint8_t> signature);
  // One block with PKCS #1 v1.5 padding: at most the key's length - 11
  // bytes in, the key's length out.
  static Bytes RsaEncrypt(std::string_view publicKey, std::span<const std::uint8_t> plainBytes);
  static Bytes RsaDecrypt(std::string_view privateKey, std::span<const std::uint8_t> encryptedBytes);
  // Any length: chunks of the key's length - 11 bytes, each a block of its
  // own, joined without prefix or separator; decryption cuts the input in
  // blocks of the key's length (a partial last block is an error).
  static Bytes RsaEncryptLarge(std::string_view publicKey, std::span<const std::uint8_t> plainBytes);
  static Bytes RsaDecryptLarge(std::string_view privateKey, std::span<const std::uint8_t> encryptedBytes);

  // Text forms: UTF-8 in, Base64 out (and back).
  static std::string RsaEncrypt(std::string_view publicKey, std::string_view plainText);
  static std::string RsaEncryptLarge(std::string_view publicKey, std::string_view plainText);
  static std::string RsaDecrypt(std::string_view privateKey, std::string_view encryptedText);
  static std::string RsaDecryptLarge(std::string_view privateKey, std::string_view encryptedText);
  static std::string RsaSign(std::string_view privateKey, std::string_view text);
  static bool RsaVerify(std::string_view publicKey, std::string_view text, std::string_view signature);

  // `size` bytes of the cryptographically strong random source; a negative
  // size is an out-of-range error naming "size".
  static Bytes GenerateSalt(std::int32_t size);
};

}  // namespace Vessa::Networking
