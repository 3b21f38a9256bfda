/*
 * Routes the framework's clock, queue and log calls to the current world and the running
 * application. Both are looked up again on each call and the class adds no fields, so the one
 * instance can serve across world changes and application restarts. Log messages become text for
 * the engine log, while the monitor receives the boxed value itself.
 */
#include "framework/engine/tessel_rez_device.h"

#include <chrono>

#include "framework/engine/engine_log.h"
#include "framework/engine/tessel_object_resolver.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/logs.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {

VESSA_DEFINE_TYPE(Vessa::Extensions::Tessel::TesselRezDevice, "Vessa.Extensions.Tessel.TesselRezDevice",
                  &Vessa::Device::StaticType())

const std::shared_ptr<TesselRezDevice>& TesselRezDevice::Instance() {
  // Initialisation of a local static is thread-safe, so threads racing on the first call still get
  // one device.
  static const std::shared_ptr<TesselRezDevice> device = std::make_shared<TesselRezDevice>();
  return device;
}

std::shared_ptr<RootObject> TesselRezDevice::GetService(const Type& serviceType) {
  return TesselObjectResolver::Instance()->GetService(serviceType);
}

float TesselRezDevice::Time() const {
  Engine::World* w = Engine::World::Current();
  return w ? static_cast<float>(w->GetTime().FixedTime()) : 0.0f;
}

DateTime TesselRezDevice::UtcNow() const {
  Engine::World* w = Engine::World::Current();
  if (!w) return DateTime::UtcNow();
  // DateTime ticks are 100 ns from 0001-01-01; the Unix epoch is this many.
  constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // The cast drops anything finer than 100 ns. A clock reading one second past its epoch gives
  // 10,000,000 ticks, hence 621355968010000000 in total.
  const auto since = std::chrono::duration_cast<Ticks>(w->Clock().Now().time_since_epoch());
  return DateTime(kUnixEpochTicks + since.count(), DateTimeKind::Utc);
}

void TesselRezDevice::QueueAction(Callback<void()> action) {
  if (!action) return;
  if (auto app = TesselRezApplication::Instance()) {
    app->QueueAction(std::move(action));
    return;
  }
  EngineLog::LogWarning("TesselRezDevice : no application is running; a queued action was dropped.");
}

std::string TesselRezDevice::MessageText(const Boxed& message) {
  // Null is settled before the typed lookups, so it is written as a word and not as an empty line.
  if (message.IsNull()) return "Null";
  if (const auto* s = message.TryGet<std::string>()) return *s;
  if (auto e = message.TryGetRef<LoggedException>()) return e->Message();
  if (auto item = message.TryGetRef<ExceptionLogItem>()) {
    std::string text = item->Message.value_or("");
    // Message "Load" with error "timeout" gives "Load : timeout"; without a message the separator
    // is left out and the text is just "timeout". With neither, the result is empty.
    if (item->Exception) text += (text.empty() ? "" : " : ") + item->Exception->Message();
    return text;
  }
  if (auto item = message.TryGetRef<ObjectLogItem>()) return item->Message.value_or("");
  if (auto item = message.TryGetRef<ActionLogItem>()) return item->Message.value_or("");
  return message.ToDebugString();
}

void TesselRezDevice::AddLog(LogMessageType type, const Boxed& message) {
  switch (type) {
    case LogMessageType::Debug:
    case LogMessageType::Info: EngineLog::Log(MessageText(message)); break;
    case LogMessageType::Warning: EngineLog::LogWarning(MessageText(message)); break;
    case LogMessageType::Error: EngineLog::LogError(MessageText(message)); break;
    default: break;
  }
  // Stands outside the switch so that types which write no engine line still reach the monitor.
  if (auto app = TesselRezApplication::Instance())
    if (auto m = app->Monitor()) m->AddLog(type, message);
}

void TesselRezDevice::AddNetworkLog(LogMessageType type, Networking::NetworkDirection direction,
                                    const NullableString& sessionId, const NullableString& channelId,
                                    const Boxed& message) {
  if (auto app = TesselRezApplication::Instance())
    if (auto m = app->Monitor()) m->AddNetworkLog(type, direction, sessionId, channelId, message);
}

// Tests the same condition under which AddNetworkLog forwards, so a caller can ask first and spare
// building an entry that would go nowhere. The answer holds only for the moment; AddNetworkLog
// checks again for itself.
bool TesselRezDevice::KeepsNetworkLogs() const {
  const auto app = TesselRezApplication::Instance();
  return app && app->Monitor() != nullptr;
}

// Without an application or monitor the entry vanishes silently, with no line in the engine log.
void TesselRezDevice::AddResourceLog(const NullableString& key, const NullableString& path) {
  if (auto app = TesselRezApplication::Instance())
    if (auto m = app->Monitor()) m->AddResourceLog(key, path);
}

}  // namespace Vessa::Extensions::Tessel
