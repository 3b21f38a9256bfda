/*
 * Wraps OpenSSL's cipher calls so that failures surface as CryptographicException. A caller makes
 * a context, picks the AES variant by key length, sets both up with InitCipher, and can then call
 * RunCipher once per message. The direction and padding given to RunCipher must match those of
 * InitCipher: the padding flag there only steers the length checks, while the context keeps its
 * own setting.
 */
#include "framework/net/internal/evp_cipher.h"

#include <limits>

#include "framework/net/cryptographic_exception.h"

namespace Vessa::Networking::Internal {

CipherCtx NewCipherCtx() {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CryptographicException();
  return ctx;
}

const EVP_CIPHER* AesCbcFor(std::size_t keyLength) {
  switch (keyLength) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw CryptographicException(CryptoMessages::InvalidKeySize);
  }
}

void InitCipher(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, std::span<const std::uint8_t> key,
                std::span<const std::uint8_t> iv, bool encrypt, bool padding) {
  // OpenSSL takes the key and IV as bare pointers without a length, so a short one would be read
  // past its end.
  if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher)))
    throw CryptographicException(CryptoMessages::InvalidKeySize);
  if (iv.size() != static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher)))
    throw CryptographicException(CryptoMessages::InvalidIvSize);
  if (EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0) != 1)
    throw CryptographicException();
}

std::size_t RunCipher(EVP_CIPHER_CTX* ctx, std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input,
                      std::uint8_t* output, bool encrypt, bool padding) {
  const auto block = static_cast<std::size_t>(EVP_CIPHER_CTX_get_block_size(ctx));
  // OpenSSL counts in int, and the output can be one block longer than the input.
  if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - block)
    throw CryptographicException();
  if (block > 1 && input.size() % block != 0 && (!encrypt || !padding))
    throw CryptographicException(CryptoMessages::IncompleteBlock);
  // Zero passes the whole-block check above, but padded ciphertext has at least one block, even
  // for an empty message.
  if (!encrypt && padding && input.empty()) throw CryptographicException(CryptoMessages::IncompleteBlock);
  // Re-initialising with the IV alone keeps the key schedule and drops any
  // state of the previous message, a failed one included.
  if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0) != 1)
    throw CryptographicException();
  int written = 0;
  if (!input.empty() &&
      EVP_CipherUpdate(ctx, output, &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CryptographicException();
  int last = 0;
  if (EVP_CipherFinal_ex(ctx, output + written, &last) != 1)
    throw CryptographicException(encrypt ? CryptoMessages::CipherFailure : CryptoMessages::BadPadding);
  // Encrypting 20 bytes with padding writes 16 in the update and 16 in the final step, 32 in all.
  return static_cast<std::size_t>(written) + static_cast<std::size_t>(last);
}

}  // namespace Vessa::Networking::Internal
