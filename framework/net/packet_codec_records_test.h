#pragma once
// The messages the codec tests send: a request with text, number and list
// fields, and a push without fields.
#include <cstdint>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vessa::Networking::CodecTest {

struct LoginRequest final : RootObject {
  VESSA_DECLARE_TYPE()
  NullableString Account;
  std::int32_t Version = 0;
  std::vector<std::int32_t> Numbers;
  static constexpr auto Fields() {
    return std::tuple{Field("Account", &LoginRequest::Account), Field("Version", &LoginRequest::Version),
                      Field("Numbers", &LoginRequest::Numbers)};
  }
};

struct Heartbeat final : RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return std::tuple{}; }
};

void RegisterCodecTestFamily();

}  // namespace Vessa::Networking::CodecTest
