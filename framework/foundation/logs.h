#pragma once
// The framework's one logging front. Every operation hands its arguments,
// unchanged, to the current device (nothing is formatted or filtered here);
// the device decides where an entry goes. Only while a LogCapture is open on
// a thread are that thread's entries held instead, for its owner to hand on.
//
// Threads: every operation may be called from any thread; concurrent
// entries are the device's matter.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/device.h"
#include "framework/foundation/status_codes.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

namespace Views {
// An object that names another object it is about, so that a host can
// navigate from a log entry to its subject.
class INavigable {
public:
  virtual ~INavigable() = default;
  virtual Boxed GetNavigationTarget() const = 0;
};
}  // namespace Views

// A caught error carried as a log message or as a log item's Exception: the
// exception itself, so a device can tell its kind, and its text.
class LoggedException final : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  LoggedException() = default;
  explicit LoggedException(std::exception_ptr error);
  // The exception being handled; null outside a handler.
  static std::shared_ptr<LoggedException> Current();

  const std::exception_ptr& Error() const { return error_; }
  // what() of a std::exception; "Unknown exception." for anything else.
  const std::string& Message() const { return message_; }
  // The exception as E, or null when it is not one.
  template <class E>
  const E* As() const {
    if (!error_) return nullptr;
    try {
      std::rethrow_exception(error_);
    } catch (const E& e) {
      return &e;  // the exception object lives as long as error_
    } catch (...) {
      return nullptr;
    }
  }

private:
  std::exception_ptr error_;
  std::string message_;
};

// A message with the parameterless action it is about.
class ActionLogItem : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  ActionLogItem() = default;
  ActionLogItem(NullableString message, Callback<void()> action)
      : Message(std::move(message)), Action(std::move(action)) {}

  NullableString Message;
  Callback<void()> Action;
};

// A message with the object it is about; that object is its navigation target.
class ObjectLogItem : public RootObject, public Views::INavigable {
public:
  VESSA_DECLARE_TYPE()
  ObjectLogItem() = default;
  ObjectLogItem(NullableString message, Boxed obj) : Message(std::move(message)), Obj(std::move(obj)) {}

  Boxed GetNavigationTarget() const override { return Obj; }

  NullableString Message;
  Boxed Obj;
};

// A message with an error and, optionally, the object it happened to.
class ExceptionLogItem : public ObjectLogItem {
public:
  VESSA_DECLARE_TYPE()
  ExceptionLogItem() = default;
  ExceptionLogItem(NullableString message, std::shared_ptr<LoggedException> exception, Boxed obj = nullptr)
      : ObjectLogItem(std::move(message), std::move(obj)), Exception(std::move(exception)) {}

  std::shared_ptr<LoggedException> Exception;
};

// Arguments of a host event that publishes log entries.
struct RuntimeLogEventArgs {
  RuntimeLogEventArgs(LogMessageType type, Boxed message) : Type(type), Message(std::move(message)) {}
  const LogMessageType Type;
  const Boxed Message;
};

// Arguments of a host event that publishes one value.
template <class T>
struct EventArgs {
  explicit EventArgs(T value) : Value(std::move(value)) {}
  T Value;
};

template <class T>
using EventArgsHandler = Callback<void(const Boxed& sender, const EventArgs<T>& args)>;

class Logs {
public:
  Logs() = delete;

  static void LogDebug(const Boxed& message) { AddLog(LogMessageType::Debug, message); }
  static void LogInfo(const Boxed& message) { AddLog(LogMessageType::Info, message); }
  static void LogWarning(const Boxed& message) { AddLog(LogMessageType::Warning, message); }
  static void LogError(const Boxed& message) { AddLog(LogMessageType::Error, message); }
  static void AddLog(LogMessageType type, const Boxed& message);
  static void AddNetworkLog(LogMessageType type, Networking::NetworkDirection direction,
                            const NullableString& sessionId, const NullableString& channelId,
                            const Boxed& message);
  // Whether a network entry made now would be kept: the current device's
  // answer, or true while this thread's entries are held by a capture (a
  // device hears them later).
  static bool KeepsNetworkLogs();
  static void AddResourceLog(const NullableString& key, const NullableString& path);
  static void AddEntityLog(std::int64_t roomId, std::int64_t entityId, const NullableString& entityName,
                           EntityActionTypes actionType, LogMessageType messageType, const Boxed& value);
};

// Entries held back, in the order they were made, until Flush hands them to
// the current device on the calling thread (or, while that thread has a
// capture of its own open, to that capture's buffer). Work done on a helper thread
// for another thread's caller holds its entries in one, so that they reach
// the device in the caller's order and never from the helper.
class LogBuffer {
public:
  void Flush();
  bool Empty() const { return entries_.empty(); }

private:
  friend class Logs;
  std::vector<std::function<void(Device&)>> entries_;
};

// While it lives, every entry this thread makes goes to `into` instead of
// the device. Captures nest: the innermost holds.
class LogCapture {
public:
  explicit LogCapture(LogBuffer& into);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

private:
  LogBuffer* previous_;
};

// Short forms for logging a caught error: the error alone is the message;
// with a text it becomes an ExceptionLogItem (navigation target `obj`, or none).
// Use inside a handler: LogsExtensions::LogError(std::current_exception(), "...").
class LogsExtensions {
public:
  LogsExtensions() = delete;

  static void LogError(const std::exception_ptr& exception);
  static void LogError(const std::exception_ptr& exception, const NullableString& message, const Boxed& obj = nullptr);
  static void LogWarning(const std::exception_ptr& exception);
  static void LogWarning(const std::exception_ptr& exception, const NullableString& message,
                         const Boxed& obj = nullptr);
};

}  // namespace Vessa
