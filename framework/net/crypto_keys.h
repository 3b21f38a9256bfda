#pragma once
// Key holders of the cipher helpers. AesKey is the one the running client
// uses: the game and guild connections encipher every packet body with it.
// Key material is never logged: none of these has a text form.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/text.h"

namespace Vessa::Networking {

// Key and IV texts and their bytes: each UTF-16 unit of a text becomes one
// byte, its ASCII code, or 0x3F ('?') outside ASCII, so the byte counts are
// the texts' lengths. Lengths are not checked here; a cipher made from a key
// of the wrong length fails then. Immutable; Threads: any.
class AesKey {
public:
  AesKey(std::string keyPart, std::string ivPart);
  // The key text is `userKeyPart` padded on the right with '#' to 16
  // characters (a longer one stays whole), then `systemKeyPart`.
  AesKey(std::string_view systemKeyPart, std::string_view userKeyPart, std::string ivPart);

  const std::string& KeyPart() const { return keyPart_; }
  const std::string& IvPart() const { return ivPart_; }
  const std::vector<std::uint8_t>& Key() const { return key_; }
  const std::vector<std::uint8_t>& Iv() const { return iv_; }

  // The characters GenerateKeys draws from: a-z, A-Z, 0-9.
  static constexpr std::string_view Chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // A new key of 32 and an IV of 16 characters, each drawn uniformly from
  // Chars by the cryptographically strong random source.
  static std::shared_ptr<AesKey> GenerateKeys();

private:
  std::string keyPart_;
  std::string ivPart_;
  std::vector<std::uint8_t> key_;
  std::vector<std::uint8_t> iv_;
};

// The same for DES, which needs 8 key and 8 IV bytes.
class DesKey {
public:
  DesKey(std::string keyPart, std::string ivPart);

  const std::string& KeyPart() const { return keyPart_; }
  const std::string& IvPart() const { return ivPart_; }
  const std::vector<std::uint8_t>& Key() const { return key_; }
  const std::vector<std::uint8_t>& Iv() const { return iv_; }

private:
  std::string keyPart_;
  std::string ivPart_;
  std::vector<std::uint8_t> key_;
  std::vector<std::uint8_t> iv_;
};

// An RSA key pair in the XML key form: an RSAKeyValue element of Base64
// big-endian integers, Modulus and Exponent for the public key, with P, Q,
// DP, DQ, InverseQ and D as well for the private one.
class RsaKey {
public:
  RsaKey() = default;
  NullableString Private;
  NullableString Public;

  // A new 1,024-bit pair.
  static std::shared_ptr<RsaKey> GenerateKeys();
};

// The ASCII bytes of a key text, as above.
std::vector<std::uint8_t> AsciiKeyBytes(std::string_view text);

}  // namespace Vessa::Networking
