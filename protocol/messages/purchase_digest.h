#pragma once
// The digest PurchaseInAppProduct carries: the MD5 of a signing text that
// the client and the game server build alike,
//   "<player id>-<product id>-<transaction id>-<year>/<month>/<day>-<salt>",
// the date parts of the request's Time in decimal without leading zeros.
// The salt is shared with the server and is a setting, never a constant of
// the code: it is never logged, shown or sent.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/foundation/datetime.h"

namespace Vavovi::Protocol {

class PurchaseDigest {
public:
  static constexpr std::size_t SaltLength = 24;

  // The salt in force; empty until the start-up sets the build's value (the
  // server then refuses the digest, which is the right outcome for a build
  // without the shared secret).
  static std::string Salt();
  // Sets the salt: 24 ASCII letters and digits, or empty. Anything else is
  // an invalid-argument error that does not quote the text.
  static void SetSalt(std::string_view salt);

  // The signing text; it holds the salt, so it is never logged either.
  static std::string SigningText(std::int64_t playerId, std::string_view productId, std::string_view transactionId,
                                 Vessa::DateTime time, std::string_view salt);
  // The MD5 of the UTF-8 bytes of `text` as 32 upper-case hexadecimal digits.
  static std::string ComputeMD5(std::string_view text);
  // The request's MD5 field.
  static std::string Compute(std::int64_t playerId, std::string_view productId, std::string_view transactionId,
                             Vessa::DateTime time, std::string_view salt);
};

}  // namespace Vavovi::Protocol
