// libFuzzer target: the client settings reader on arbitrary bytes. Nothing
// may crash; every text gives either settings or one error line, and
// settings that were accepted keep the forms the reader promises.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/app/client_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = Vavovi::ParseClientSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (result.Settings.has_value() == !result.Error.empty()) __builtin_trap();
  if (const auto& s = result.Settings) {
    if (s->AesKey.has_value() != s->AesIv.has_value()) __builtin_trap();
    if (s->AesKey && (s->AesKey->size() != 32 || s->AesIv->size() != 16)) __builtin_trap();
    if (s->LoginPort < 1 || s->LoginPort > 65535) __builtin_trap();
    if (!s->PurchaseSalt.empty() && s->PurchaseSalt.size() != 24) __builtin_trap();
  }
  return 0;
}
