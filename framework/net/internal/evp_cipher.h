#pragma once
// What the cipher files share of OpenSSL: owning handles and one run of a
// block cipher over a whole message. Only .cpp files of this folder include
// it, so OpenSSL stays out of every header others see.
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Vessa::Networking::Internal {

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// A new context (CryptographicException when OpenSSL has no memory).
CipherCtx NewCipherCtx();

// AES in CBC mode for a key of 16, 24 or 32 bytes; an InvalidKeySize
// CryptographicException for any other length.
const EVP_CIPHER* AesCbcFor(std::size_t keyLength);

// Sets the context up for `cipher` in one direction with its key and IV,
// checking both lengths against the cipher (InvalidKeySize, InvalidIvSize).
void InitCipher(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, std::span<const std::uint8_t> key,
                std::span<const std::uint8_t> iv, bool encrypt, bool padding);

// Runs a context made by InitCipher over one whole message, starting again
// from `iv` so that nothing of an earlier message carries over. `output`
// needs input.size() + one block; it may be the input itself (in place), but
// must not overlap it otherwise. Returns the bytes written. A decryption of
// a length that is not whole blocks is IncompleteBlock, one whose padding is
// wrong BadPadding; nothing the caller can rely on is left in `output` then.
std::size_t RunCipher(EVP_CIPHER_CTX* ctx, std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input,
                      std::uint8_t* output, bool encrypt, bool padding);

}  // namespace Vessa::Networking::Internal
