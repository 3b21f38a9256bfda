/*
 * Runs AES, DES, MD5, SHA-1 and random salt through OpenSSL. AES and DES calls both end in
 * OneShot, which makes a context, runs the whole input through it and trims the result. The AES
 * path first cuts the asked range and turns mode, key length and padding into a cipher and a flag.
 * The DES cipher is shared between calls: it is built at first use and kept until the process
 * ends.
 */
#include "framework/net/crypto_helper.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <memory>

#include "framework/foundation/errors.h"
#include "framework/net/cryptographic_exception.h"
#include "framework/net/internal/evp_cipher.h"

namespace Vessa::Networking {

namespace {

// The offset is checked first, so the subtraction in the length check cannot wrap below zero. Of
// 20 bytes, offset 20 with length 0 is a valid empty range, while offset 10 with length 11 fails
// because 11 exceeds the 10 left.
std::span<const std::uint8_t> Range(std::span<const std::uint8_t> bytes, std::int32_t offset, std::int32_t length) {
  if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size()) throw ArgumentOutOfRangeException("offset");
  if (length < 0 || static_cast<std::size_t>(length) > bytes.size() - static_cast<std::size_t>(offset))
    throw ArgumentOutOfRangeException("length");
  return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

CryptoHelper::Bytes OneShot(const EVP_CIPHER* cipher, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input, bool encrypt,
                            bool padding) {
  const Internal::CipherCtx ctx = Internal::NewCipherCtx();
  Internal::InitCipher(ctx.get(), cipher, key, iv, encrypt, padding);
  // One block more than the input leaves room for PKCS7, which turns 16 bytes into 32 under AES;
  // the resize then drops what was not written.
  CryptoHelper::Bytes output(input.size() + static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher)));
  output.resize(Internal::RunCipher(ctx.get(), iv, input, output.data(), encrypt, padding));
  return output;
}

// The mode is judged before the key length, so an unsupported mode is reported as such even when
// the key is wrong too.
const EVP_CIPHER* AesCipher(std::size_t keyLength, CipherMode mode) {
  if (mode == CipherMode::CBC) return Internal::AesCbcFor(keyLength);
  if (mode != CipherMode::ECB) throw CryptographicException(CryptoMessages::UnsupportedMode);
  switch (keyLength) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: throw CryptographicException(CryptoMessages::InvalidKeySize);
  }
}

// Zeros, ANSIX923 and ISO10126 are refused here instead of being treated as one of the two
// supported forms.
bool UsesPadding(PaddingMode padding) {
  if (padding == PaddingMode::PKCS7) return true;
  if (padding == PaddingMode::None) return false;
  throw CryptographicException(CryptoMessages::UnsupportedMode);
}

CryptoHelper::Bytes Aes(const AesKey& key, std::span<const std::uint8_t> input, CipherMode mode,
                        PaddingMode padding, bool encrypt) {
  const EVP_CIPHER* cipher = AesCipher(key.Key().size(), mode);
  const bool pad = UsesPadding(padding);
  // ECB takes no IV; the key's IV is still required to be a whole block, as
  // for CBC, so a key that works in one mode works in the other.
  if (key.Iv().size() != 16) throw CryptographicException(CryptoMessages::InvalidIvSize);
  const std::span<const std::uint8_t> iv = mode == CipherMode::ECB ? std::span<const std::uint8_t>() : key.Iv();
  return OneShot(cipher, key.Key(), iv, input, encrypt, pad);
}

// Single DES lives in OpenSSL's legacy provider. It is loaded into a library
// context of its own, so the rest of the process keeps the default set.
struct LegacyDes {
  OSSL_LIB_CTX* lib = nullptr;
  OSSL_PROVIDER* provider = nullptr;
  EVP_CIPHER* cipher = nullptr;
  // Each step runs only if the one before it succeeded, so any failure leaves cipher null. The
  // constructor does not throw for it; DesCbc does.
  LegacyDes() {
    lib = OSSL_LIB_CTX_new();
    if (lib != nullptr) provider = OSSL_PROVIDER_load(lib, "legacy");
    if (provider != nullptr) cipher = EVP_CIPHER_fetch(lib, "DES-CBC", nullptr);
  }
  // Reverse order of creation: the cipher and the provider belong to the library context, so that
  // goes last.
  ~LegacyDes() {
    EVP_CIPHER_free(cipher);
    if (provider != nullptr) OSSL_PROVIDER_unload(provider);
    OSSL_LIB_CTX_free(lib);
  }
};

const EVP_CIPHER* DesCbc() {
  // The language runs this initialisation once, even when threads arrive together. A failed load
  // is kept as well, so later calls throw again without another try.
  static const LegacyDes des;
  if (des.cipher == nullptr) throw CryptographicException(CryptoMessages::CipherUnavailable);
  return des.cipher;
}

CryptoHelper::Bytes Digest(const EVP_MD* md, std::span<const std::uint8_t> input) {
  CryptoHelper::Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
  unsigned int written = 0;
  // EVP_Digest reports success as 1; written then holds 16 for MD5 and 20 for SHA-1.
  if (EVP_Digest(input.data(), input.size(), out.data(), &written, md, nullptr) != 1)
    throw CryptographicException();
  out.resize(written);
  return out;
}

}  // namespace

CryptoHelper::Bytes CryptoHelper::AesEncrypt(const AesKey& key, std::span<const std::uint8_t> plainBytes,
                                             std::int32_t offset, std::int32_t length, CipherMode cipher,
                                             PaddingMode padding) {
  return Aes(key, Range(plainBytes, offset, length), cipher, padding, true);
}

CryptoHelper::Bytes CryptoHelper::AesDecrypt(const AesKey& key, std::span<const std::uint8_t> encryptedBytes,
                                             std::int32_t offset, std::int32_t length, CipherMode cipher,
                                             PaddingMode padding) {
  return Aes(key, Range(encryptedBytes, offset, length), cipher, padding, false);
}

CryptoHelper::Bytes CryptoHelper::DesEncrypt(const DesKey& key, std::span<const std::uint8_t> plainBytes) {
  // Key and IV lengths are not checked here; a wrong one surfaces as an exception from the steps
  // inside OneShot.
  return OneShot(DesCbc(), key.Key(), key.Iv(), plainBytes, true, true);
}

CryptoHelper::Bytes CryptoHelper::DesDecrypt(const DesKey& key, std::span<const std::uint8_t> encryptedBytes) {
  return OneShot(DesCbc(), key.Key(), key.Iv(), encryptedBytes, false, true);
}

CryptoHelper::Bytes CryptoHelper::Md5Encrypt(std::span<const std::uint8_t> plainBytes) {
  return Digest(EVP_md5(), plainBytes);
}

CryptoHelper::Bytes CryptoHelper::Sha1Encrypt(std::span<const std::uint8_t> plainBytes) {
  return Digest(EVP_sha1(), plainBytes);
}

CryptoHelper::Bytes CryptoHelper::GenerateSalt(std::int32_t size) {
  if (size < 0) throw ArgumentOutOfRangeException("size");
  Bytes salt(static_cast<std::size_t>(size));
  // Size 0 skips the source and gives an empty salt. On failure the zero-filled vector must not
  // get out as if it were random, hence the exception.
  if (size > 0 && RAND_bytes(salt.data(), size) != 1) throw CryptographicException();
  return salt;
}

}  // namespace Vessa::Networking
