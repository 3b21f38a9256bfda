/*
 * Gives tests small types with hand-built type information and two helpers over the one
 * process-wide ManualDevice. ErrorLog and ManualQueue both call Install(), which resets that
 * device, so creating either discards earlier entries and settings. The one created last also
 * decides the queue mode: Immediate after ErrorLog, Queued after ManualQueue. A test that needs
 * both therefore creates the ErrorLog first.
 */
#pragma once
// Shared by the reactive tests only: records and enumerations to match
// against, a capture of error log lines, and a main-thread queue the test
// drains itself.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/type.h"
#include "framework/foundation/logs.h"
#include "testing/manual_device.h"

namespace RezTesting {

struct BaseRecord : Vessa::RootObject {
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.BaseRecord"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  int Value = 0;
};

struct DerivedRecord : BaseRecord {
  static const Vessa::Type& StaticType() {
    // Naming the base's Type here builds it first, whichever of the two is asked for first.
    static const Vessa::Type t(Vessa::Type::Init{"Testing.DerivedRecord", Vessa::TypeKind::Class, &BaseRecord::StaticType()});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
};

struct IThing : Vessa::RootObject {
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.IThing", Vessa::TypeKind::Interface});
    return t;
  }
};

enum class Color : std::int32_t { Red = 0, Green = 1 };
enum class Shape : std::int32_t { Round = 0, Square = 1 };

}  // namespace RezTesting

// A specialization cannot be declared inside RezTesting, which does not enclose Vessa, so that
// namespace is closed above and reopened below.
template <>
struct Vessa::EnumTraits<RezTesting::Color> {
  static const Vessa::Type& StaticType() {
    static constexpr Vessa::EnumValueName names[] = {{"Red", 0}, {"Green", 1}};
    static const Vessa::Type t(Vessa::Type::Init{"Testing.Color", Vessa::TypeKind::Enum, nullptr, {}, names});
    return t;
  }
};
template <>
struct Vessa::EnumTraits<RezTesting::Shape> {
  static const Vessa::Type& StaticType() {
    static constexpr Vessa::EnumValueName names[] = {{"Round", 0}, {"Square", 1}};
    static const Vessa::Type t(Vessa::Type::Init{"Testing.Shape", Vessa::TypeKind::Enum, nullptr, {}, names});
    return t;
  }
};

namespace RezTesting {

// Collects error log lines through the process's test device.
class ErrorLog {
public:
  ErrorLog() : device_(Vessa::Testing::ManualDevice::Install()) { device_->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& e : device_->Logs(Vessa::LogMessageType::Error)) {
      // A logged exception gives its bare message, any other entry its debug text, so tests
      // compare plain strings either way.
      if (auto ex = e.Message.TryGetRef<Vessa::LoggedException>()) lines.push_back(ex->Message());
      else lines.push_back(e.Message.ToDebugString());
    }
    return lines;
  }

private:
  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
};

// Queues main-thread calls on the test device until Drain() runs them.
class ManualQueue {
public:
  ManualQueue() : device_(Vessa::Testing::ManualDevice::Install()) {}
  // The device outlives this object, so it is left in Immediate mode; otherwise later actions
  // would wait for a drain that nobody makes.
  ~ManualQueue() { device_->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate); }
  std::size_t Pending() const { return device_->QueuedCount(); }
  void Drain() { device_->RunQueuedActions(); }

private:
  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
};

}  // namespace RezTesting
