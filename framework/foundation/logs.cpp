/*
 * Sends log entries either straight to the current device or, while a LogCapture is open on the
 * calling thread, into that capture's LogBuffer as closures to be run later. A thread-local
 * pointer to the innermost open buffer makes this choice, and the Logs operations,
 * KeepsNetworkLogs and Flush all consult it. Flush replays the held closures in order, on
 * whichever thread calls it. The LogsExtensions forms wrap a caught error in a LoggedException and
 * then take the same route.
 */
#include "framework/foundation/logs.h"

#include "framework/foundation/environment.h"

namespace Vessa {

LoggedException::LoggedException(std::exception_ptr error) : error_(std::move(error)) {
  // A null error leaves the message empty. Otherwise the text can only be reached by rethrowing,
  // since an exception_ptr gives no direct access to what it holds.
  if (!error_) return;
  try {
    std::rethrow_exception(error_);
  } catch (const std::exception& e) {
    message_ = e.what();
  } catch (...) {
    message_ = "Unknown exception.";
  }
}

std::shared_ptr<LoggedException> LoggedException::Current() {
  auto error = std::current_exception();
  if (!error) return nullptr;
  return std::make_shared<LoggedException>(std::move(error));
}

namespace {
// The innermost open capture's buffer on this thread, or null when entries go to the device. The
// buffer is not owned, so it must outlive its capture.
thread_local LogBuffer* tCapture = nullptr;
}  // namespace

// Each capture remembers the buffer it displaced and restores it on destruction, so nested
// captures must end in the reverse order of their opening, on the thread that opened them.
LogCapture::LogCapture(LogBuffer& into) : previous_(tCapture) { tCapture = &into; }
LogCapture::~LogCapture() { tCapture = previous_; }

void LogBuffer::Flush() {
  // The entries are taken out first, so anything logged into this buffer during the replay goes to
  // a fresh list and not to the one being walked.
  auto entries = std::move(entries_);
  entries_.clear();
  // A thread that is itself capturing holds the handed-on entries too, behind
  // its own earlier ones, so that nested helper work keeps the one-thread order.
  if (tCapture != nullptr && tCapture != this) {
    for (auto& entry : entries) tCapture->entries_.push_back(std::move(entry));
    return;
  }
  Device& device = Environment::CurrentDevice();
  for (auto& entry : entries) entry(device);
}

void Logs::AddLog(LogMessageType type, const Boxed& message) {
  // The closure copies its arguments because it may run long after the caller's references have
  // ended. The [=] captures below copy for the same reason.
  if (tCapture) tCapture->entries_.push_back([type, message](Device& d) { d.AddLog(type, message); });
  else Environment::CurrentDevice().AddLog(type, message);
}

void Logs::AddNetworkLog(LogMessageType type, Networking::NetworkDirection direction,
                         const NullableString& sessionId, const NullableString& channelId, const Boxed& message) {
  if (tCapture)
    tCapture->entries_.push_back([=](Device& d) { d.AddNetworkLog(type, direction, sessionId, channelId, message); });
  else Environment::CurrentDevice().AddNetworkLog(type, direction, sessionId, channelId, message);
}

bool Logs::KeepsNetworkLogs() { return tCapture != nullptr || Environment::CurrentDevice().KeepsNetworkLogs(); }

void Logs::AddResourceLog(const NullableString& key, const NullableString& path) {
  if (tCapture) tCapture->entries_.push_back([=](Device& d) { d.AddResourceLog(key, path); });
  else Environment::CurrentDevice().AddResourceLog(key, path);
}

void Logs::AddEntityLog(std::int64_t roomId, std::int64_t entityId, const NullableString& entityName,
                        EntityActionTypes actionType, LogMessageType messageType, const Boxed& value) {
  if (tCapture)
    tCapture->entries_.push_back(
        [=](Device& d) { d.AddEntityLog(roomId, entityId, entityName, actionType, messageType, value); });
  else Environment::CurrentDevice().AddEntityLog(roomId, entityId, entityName, actionType, messageType, value);
}

namespace {
// A null exception_ptr stays null instead of becoming a LoggedException with an empty text, so the
// entry is still logged, with a null message or a null Exception.
std::shared_ptr<LoggedException> Wrap(const std::exception_ptr& exception) {
  return exception ? std::make_shared<LoggedException>(exception) : nullptr;
}
}  // namespace

void LogsExtensions::LogError(const std::exception_ptr& exception) { Logs::LogError(Boxed(Wrap(exception))); }

void LogsExtensions::LogError(const std::exception_ptr& exception, const NullableString& message, const Boxed& obj) {
  Logs::LogError(Boxed(std::make_shared<ExceptionLogItem>(message, Wrap(exception), obj)));
}

void LogsExtensions::LogWarning(const std::exception_ptr& exception) { Logs::LogWarning(Boxed(Wrap(exception))); }

void LogsExtensions::LogWarning(const std::exception_ptr& exception, const NullableString& message,
                                const Boxed& obj) {
  Logs::LogWarning(Boxed(std::make_shared<ExceptionLogItem>(message, Wrap(exception), obj)));
}

}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::LoggedException, "Vessa.LoggedException", nullptr)
VESSA_DEFINE_TYPE(Vessa::ActionLogItem, "Vessa.ActionLogItem", nullptr)
VESSA_DEFINE_TYPE(Vessa::ObjectLogItem, "Vessa.ObjectLogItem", nullptr)
VESSA_DEFINE_TYPE(Vessa::ExceptionLogItem, "Vessa.ExceptionLogItem", &Vessa::ObjectLogItem::StaticType())
