/*
 * Wraps one OpenSSL cipher context that is set up in the constructor and freed in the destructor.
 * Both run methods pass the stored IV with each message.
 */
#include "framework/net/aes_transform.h"

#include "framework/foundation/errors.h"
#include "framework/net/internal/evp_cipher.h"

namespace Vessa::Networking {

AesCbcTransform::AesCbcTransform(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                 Direction direction)
    : iv_(iv.begin(), iv.end()), direction_(direction) {
  Internal::CipherCtx ctx = Internal::NewCipherCtx();
  Internal::InitCipher(ctx.get(), Internal::AesCbcFor(key.size()), key, iv, direction == Direction::Encrypt, true);
  // Released last: if InitCipher throws, the smart pointer still frees the context, as no
  // destructor runs for a half-built object.
  ctx_ = ctx.release();
}

AesCbcTransform::~AesCbcTransform() { EVP_CIPHER_CTX_free(ctx_); }

std::size_t AesCbcTransform::EncryptInPlace(std::span<std::uint8_t> buffer, std::size_t length) {
  if (direction_ != Direction::Encrypt) throw InvalidOperationException();
  // Padding needs room: 16 bytes of plaintext take a 32-byte buffer.
  if (length > buffer.size() || buffer.size() < EncryptedLength(length)) throw ArgumentOutOfRangeException("length");
  return Internal::RunCipher(ctx_, iv_, buffer.first(length), buffer.data(), true, true);
}

std::vector<std::uint8_t> AesCbcTransform::Transform(std::span<const std::uint8_t> input) {
  const bool encrypt = direction_ == Direction::Encrypt;
  // Sized for the worst case, then cut to the bytes written.
  std::vector<std::uint8_t> output(encrypt ? EncryptedLength(input.size()) : input.size() + BlockSize);
  output.resize(Internal::RunCipher(ctx_, iv_, input, output.data(), encrypt, true));
  return output;
}

}  // namespace Vessa::Networking
