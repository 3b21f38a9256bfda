#pragma once
// The error of the cipher, digest and key helpers: a key or IV of the wrong
// size, a ciphertext that is not whole blocks, bad padding, a key text that
// does not parse. Its messages are kept here so that logs and tests see one
// text per fault.
#include <string>
#include <string_view>

#include "framework/foundation/errors.h"

namespace Vessa::Networking {

struct CryptoMessages {
  static constexpr std::string_view InvalidKeySize = "Specified key is not a valid size for this algorithm.";
  static constexpr std::string_view InvalidIvSize =
      "Specified initialization vector (IV) does not match the block size for this algorithm.";
  static constexpr std::string_view IncompleteBlock = "The input data is not a complete block.";
  static constexpr std::string_view BadPadding = "Padding is invalid and cannot be removed.";
  static constexpr std::string_view UnsupportedMode = "Specified cipher mode or padding mode is not supported.";
  static constexpr std::string_view BadXmlKey = "The RSA key is not a valid RSAKeyValue XML text.";
  static constexpr std::string_view NotPrivateKey = "The RSA key holds no private parameters.";
  static constexpr std::string_view RsaTooLong = "The data is too long for one RSA block of this key.";
  static constexpr std::string_view RsaBadData = "The data could not be decrypted with this RSA key.";
  static constexpr std::string_view CipherUnavailable = "The cipher is not available in this build.";
  static constexpr std::string_view CipherFailure = "The cipher library reported a failure.";
};

class CryptographicException : public Exception {
public:
  explicit CryptographicException(std::string_view message = CryptoMessages::CipherFailure)
      : Exception(std::string(message)) {}
};

}  // namespace Vessa::Networking
