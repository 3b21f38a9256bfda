/*
 * Turns the two optional cipher texts into a shared key object; one text alone yields none.
 */
#include "framework/net/connection_settings.h"

#include "framework/net/crypto_keys.h"

namespace Vessa::Networking {

std::shared_ptr<const AesKey> ConnectionSettings::MakeCipherKey() const {
  if (!CipherKey || !CipherIv) return nullptr;
  return std::make_shared<AesKey>(*CipherKey, *CipherIv);
}

}  // namespace Vessa::Networking
