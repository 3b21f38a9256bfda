#pragma once
// Message types shared by the network tests: a request, its result, a type
// derived from the result, and a push.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/foundation/type.h"

namespace Vessa::Networking::Testing {

struct Ping final : RootObject {
  VESSA_DECLARE_TYPE()
  Ping() = default;
  explicit Ping(std::int32_t value) : Value(value) {}
  std::int32_t Value = 0;
};

struct Pong : RootObject {
  VESSA_DECLARE_TYPE()
  Pong() = default;
  explicit Pong(std::int32_t value) : Value(value) {}
  std::int32_t Value = 0;
};

// Derives from Pong: receivers are chosen by exact type.
struct PongChild final : Pong {
  VESSA_DECLARE_TYPE()
  PongChild() = default;
  explicit PongChild(std::int32_t value) : Pong(value) {}
};

struct Notice final : RootObject {
  VESSA_DECLARE_TYPE()
  Notice() = default;
  explicit Notice(std::string text) : Text(std::move(text)) {}
  std::string Text;
};

}  // namespace Vessa::Networking::Testing
