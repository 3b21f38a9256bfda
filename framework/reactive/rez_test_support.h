/*
 * Supplies record, interface and enumeration types that carry their own runtime type descriptions,
 * plus two scoped helpers that install a hook on construction and take it out on destruction. Both
 * hooks capture this, so a helper must stay where it was built for as long as it lives.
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
#include "framework/reactive/internal/log.h"
#include "framework/reactive/internal/main_queue.h"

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
    // Taking the base's address calls its StaticType first, so the base description exists before
    // this one refers to it.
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

// Green and Square share the value 1, so only the type tells them apart once boxed.
enum class Color : std::int32_t { Red = 0, Green = 1 };
enum class Shape : std::int32_t { Round = 0, Square = 1 };

}  // namespace RezTesting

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

// Collects error log lines for the life of the object.
class ErrorLog {
public:
  ErrorLog() {
    // SetErrorSink hands back the sink it replaces; keeping it lets nested logs unwind, innermost
    // first.
    previous_ = Vessa::Rez::Internal::SetErrorSink([this](const std::string& m) { Lines.push_back(m); });
  }
  ~ErrorLog() { Vessa::Rez::Internal::SetErrorSink(std::move(previous_)); }
  std::vector<std::string> Lines;

private:
  std::function<void(const std::string&)> previous_;
};

// Queues main-thread calls until Drain() runs them in order.
class ManualQueue {
public:
  ManualQueue() {
    Vessa::Rez::Internal::SetActionQueue([this](std::function<void()> a) { calls_.push_back(std::move(a)); });
  }
  // Calls still pending are dropped unrun, and no earlier queue is put back, so keep one instance
  // live at a time.
  ~ManualQueue() { Vessa::Rez::Internal::SetActionQueue(nullptr); }
  std::size_t Pending() const { return calls_.size(); }
  void Drain() {
    // The batch is taken out first, so a call queued while it runs waits for the next Drain: if
    // one of two calls queues a third, Pending() is 1 afterwards.
    auto batch = std::move(calls_);
    calls_.clear();
    for (auto& c : batch) c();
  }

private:
  std::deque<std::function<void()>> calls_;
};

}  // namespace RezTesting
