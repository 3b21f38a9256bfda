/*
 * Keeps the connection state and the pending requests of a network client, while a derived
 * transport does the actual work behind ClientStart, ClientConnect, ClientDisconnect and
 * ClientSendMessage. The transport reports through the Notify methods, which queue each notice
 * with its connection's number; a notice whose number is out of date is dropped, the others change
 * the state under lock_. Update handles time-outs and due reconnects, and is woken through
 * ClientScheduleWake. A request that expects a reply occupies the slot of its channel until a
 * reply, a time-out or CleanUp empties it. Methods that hold lock_ call others that take it again,
 * so it has to be recursive.
 */
#include "framework/net/network_client.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "framework/foundation/action_queue.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/redaction.h"
#include "framework/net/transport_error.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(NetworkClient, "Vessa.Networking.NetworkClient", &NetworkRequest::StaticType())

namespace {

bool IsErrorResult(const Boxed& body) { return body.TryGetRef<ErrorResult>() != nullptr; }

// The unqualified class name of an exception ("system_error").
std::string ExceptionShortName(const std::exception_ptr& exception) {
  // Rethrowing a null exception_ptr is undefined, so it is answered before the try.
  if (!exception) return "Exception";
  const std::type_info* type = nullptr;
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    // typeid on the caught reference yields the dynamic type, because std::exception is
    // polymorphic. The type_info lives until the program ends, so the pointer stays valid after
    // the catch block.
    type = &typeid(e);
  } catch (...) {
    return "Exception";
  }
  int status = 0;
  // The demangled text is allocated with malloc and belongs to the caller, hence the free below,
  // which accepts null too. If demangling fails, the raw name is used instead.
  char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type->name();
  std::free(demangled);
  // Cuts off the namespaces: in "std::system_error" the last "::" is at index 3, so the name
  // starts at index 5 and "system_error" is left.
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::shared_ptr<ErrorResult> ClientError(StatusCodes code) {
  return MakeErrorResult(code, std::nullopt, Environment::Location());
}

}  // namespace

// ---- ConnectFuture -------------------------------------------------------------

void NetworkClient::ConnectFuture::CallResults() {
  // Works on a copy, so a callback that registers another one does not disturb the loop; the
  // newcomer is not called in this pass.
  const auto calls = results_;
  for (const auto& call : calls) call(Boxed());
}

void NetworkClient::ConnectFuture::CallErrors(const std::shared_ptr<ErrorResult>& error) {
  const auto calls = errors_;
  for (const auto& call : calls) call(error);
}

// ---- construction ----------------------------------------------------------------

NetworkClient::NetworkClient(std::int32_t channelSize, std::int32_t resultChannelSize)
    : channelSize_(channelSize), resultChannelSize_(resultChannelSize) {
  // The sizes must satisfy channelSize >= 1 and 0 <= resultChannelSize <= channelSize. With 32 and
  // 8, channels 0 to 7 can wait for a reply and 8 to 31 can only send.
  if (channelSize < 1) throw ArgumentException("channelSize value invalid", "channelSize");
  if (channelSize < resultChannelSize || resultChannelSize < 0)
    throw ArgumentException("sendOnlyIndexStart value invalid", "channelSize");
  // Both tables are indexed by channel and have to stay the same length: a slot's future and its
  // send time belong together.
  sendFutures_.resize(static_cast<std::size_t>(resultChannelSize));
  sendTimes_.resize(static_cast<std::size_t>(resultChannelSize));
  endPoint_ = IPEndPoint();
}

NetworkClient::~NetworkClient() {
  // The transport is gone by now, so nothing virtual is called: the pending
  // requests only hear that the connection is closed.
  std::vector<std::shared_ptr<ISendFuture>> pending;
  {
    std::lock_guard lock(lock_);
    // The swap takes the requests out under the lock, and their continuations run after this scope
    // has released it. The connect future is just dropped, without calling its callbacks.
    pending.swap(sendFutures_);
    connectFuture_.reset();
  }
  FailAll(std::move(pending), ClientError(StatusCodes::ConnectionClosed));
}

// ---- names, settings -------------------------------------------------------------

NullableString NetworkClient::GetName() const {
  std::lock_guard lock(lock_);
  return clientName_;
}

void NetworkClient::SetName(const NullableString& name) {
  std::lock_guard lock(lock_);
  clientName_ = name;
}

std::string NetworkClient::NameText() const { return GetName().value_or(std::string()); }

DateTime NetworkClient::UtcNow() const { return Environment::CurrentDevice().UtcNow(); }

TimeSpan NetworkClient::ChannelTimeOutSpan() const {
  std::lock_guard lock(lock_);
  return channelTimeOutSpan_;
}
void NetworkClient::SetChannelTimeOutSpan(TimeSpan span) {
  std::lock_guard lock(lock_);
  channelTimeOutSpan_ = span;
}
TimeSpan NetworkClient::TimeSpanWeak() const {
  std::lock_guard lock(lock_);
  return timeSpanWeak_;
}
void NetworkClient::SetTimeSpanWeak(TimeSpan span) {
  std::lock_guard lock(lock_);
  timeSpanWeak_ = span;
}

std::optional<IPEndPoint> NetworkClient::EndPoint() const {
  std::lock_guard lock(lock_);
  return endPoint_;
}
std::optional<IPEndPoint> NetworkClient::LastEndPoint() const {
  std::lock_guard lock(lock_);
  return lastEndPoint_;
}

// Weak has two causes: reconnecting is wanted but there is no connection, or the last HealthCheck
// found a request waiting longer than timeSpanWeak_.
bool NetworkClient::IsSignalWeak() const { return (tryReconnect_ && !IsConnected()) || isWeak_; }

std::shared_ptr<PacketFormatter> NetworkClient::Formatter() const {
  std::lock_guard lock(lock_);
  return formatter_;
}

void NetworkClient::SetFormatter(std::shared_ptr<PacketFormatter> formatter) {
  {
    std::lock_guard lock(lock_);
    formatter_ = std::move(formatter);
  }
  // Called after the new formatter is in place and this scope's lock is released, so an override
  // that asks Formatter() gets the new one.
  OnPacketFormatterUpdated();
}

void NetworkClient::Destroy() { Dispose(); }

// ---- connection ------------------------------------------------------------------

std::string_view ToString(ConnectionState state) {
  switch (state) {
    case ConnectionState::Disconnected: return "Disconnected";
    case ConnectionState::Connecting: return "Connecting";
    case ConnectionState::Connected: return "Connected";
    case ConnectionState::Waiting: return "Waiting";
    case ConnectionState::Closed: return "Closed";
  }
  return "Unknown";
}

TimeSpan NetworkClient::ConnectTimeOut() const {
  std::lock_guard lock(lock_);
  return connectTimeOut_;
}
void NetworkClient::SetConnectTimeOut(TimeSpan span) {
  std::lock_guard lock(lock_);
  connectTimeOut_ = span;
}

void NetworkClient::SetState(ConnectionState state) {
  state_.store(state);
  // retrying_ is derived from the other fields at this moment, so reconnecting_ and retryTimes_
  // must be up to date before SetState is called. While it is true, the time-out warning and error
  // logs of repeated attempts are left out.
  retrying_.store(state == ConnectionState::Connecting && reconnecting_ && retryTimes_ > 0);
}

// Both flags are needed: tryReconnect_ is the setting, while disconnectTriggerReconnect_ is raised
// by Connect and lowered by Close, so a closed client does not come back by itself.
bool NetworkClient::ReconnectArmed() const { return disconnectTriggerReconnect_ && tryReconnect_; }

std::shared_ptr<IFuture<>> NetworkClient::Connect(std::string_view ip, std::int32_t port) {
  return Connect(IPEndPoint(ip, port));
}

std::shared_ptr<IFuture<>> NetworkClient::Connect(const IPEndPoint& endPoint) {
  // Keeps the client alive if a callback below releases its last owner. It is declared before the
  // lock guard and so destroyed after it; the other way round, the mutex could be gone before it
  // is unlocked.
  const auto self = weak_from_this().lock();
  std::lock_guard lock(lock_);
  if (!isStarted_) {
    isStarted_ = true;
    ClientStart();
  }
  // Compared before endPoint_ is overwritten; afterwards the two would match every time.
  const bool sameEndPoint = endPoint_ && *endPoint_ == endPoint;
  endPoint_ = endPoint;
  lastEndPoint_ = endPoint;
  // The decisions below use the state as it was on entry. After leaving an old connection this
  // copy still says Connected, so neither of the Connecting branches is taken.
  const ConnectionState state = state_.load();
  if (state == ConnectionState::Connected) {
    // Already connected to this end point: the caller gets a result future at once and the
    // connection is left as it is.
    if (sameEndPoint) return std::make_shared<ResultFuture<RootObject>>(nullptr);
    // Pending requests belong to the old server: a reply of the new one
    // must not be paired with them by channel.
    CleanUp();
    LeaveConnection("Client connect to the another end point");
  }
  if (logEvent_) AddLog(LogMessageType::Info, Format("{0} connecting to {1}...", NameText(), endPoint.ToString()));
  // A connect future that is still open is shared. If the end point changes during an attempt, the
  // earlier callers are answered by the connection to the new one.
  if (!connectFuture_) connectFuture_ = std::make_shared<ConnectFuture>();
  auto future = connectFuture_;
  disconnectTriggerReconnect_ = true;
  // One attempt for every caller during it; the one under way to another
  // end point, a wait for a reconnect, or a closed client start anew.
  if (state == ConnectionState::Connecting && sameEndPoint) return future;
  if (state == ConnectionState::Connecting) LeaveConnection("Client connect to the another end point");
  // A connect asked for by the caller counts as a first attempt: the reconnect delay starts from
  // zero failures, and its errors are logged, since retrying_ needs retryTimes_ above 0.
  failures_ = 0;
  retryTimes_ = 0;
  BeginConnect(endPoint, false);
  return future;
}

void NetworkClient::BeginConnect(const IPEndPoint& endPoint, bool reconnecting) {
  // The new number goes up before the transport starts, so notices still queued for an earlier
  // attempt no longer match and Post drops them.
  ++connection_;
  connectStarted_ = UtcNow();
  SetState(ConnectionState::Connecting);
  const TimeSpan timeOut = connectTimeOut_;
  ClientConnect(endPoint, reconnecting);
  // The connect may have finished or failed inside ClientConnect already.
  if (state_.load() == ConnectionState::Connecting) ClientScheduleWake(timeOut + TimeSpan::FromMilliseconds(1));
}

// Does not touch the state: each caller sets the next one itself, directly or through
// BeginConnect, ConnectFailed or ScheduleReconnectOrStop.
void NetworkClient::LeaveConnection(const NullableString& reason) {
  // Anything the transport still reports for the connection left is stale.
  ++connection_;
  ClientDisconnect(reason);
}

void NetworkClient::Close(const NullableString& reason) {
  const auto self = weak_from_this().lock();
  std::lock_guard lock(lock_);
  const bool started = isStarted_;
  // Set before CleanUp, so the continuations it runs already find the client closed.
  SetState(ConnectionState::Closed);
  CleanUp();
  isStarted_ = false;
  disconnectTriggerReconnect_ = false;
  reconnecting_ = false;
  // After a Close the next successful connection is a first one again and raises Connected, not
  // Reconnected.
  connectedOnce_ = false;
  retryTimes_ = 0;
  failures_ = 0;
  if (started) {
    LeaveConnection(reason);
  } else {
    // A client that was not started has no transport to disconnect, but the number still rises so
    // that queued notices become stale.
    ++connection_;
  }
  // Set a second time because a continuation run by CleanUp may have called Connect and moved the
  // state on.
  SetState(ConnectionState::Closed);
}

void NetworkClient::Dispose() {
  std::lock_guard lock(lock_);
  Close("Client shutdown");
}

void NetworkClient::ScheduleReconnectOrStop() {
  if (!ReconnectArmed() || !endPoint_) {
    SetState(ConnectionState::Disconnected);
    return;
  }
  const TimeSpan delay = reconnectPolicy_.Delay(failures_);
  // The stored time decides when the attempt is due; the wake only prompts Update to look. An
  // early wake therefore cannot shorten the delay.
  nextAttempt_ = UtcNow() + delay;
  SetState(ConnectionState::Waiting);
  ClientScheduleWake(delay);
}

void NetworkClient::Reconnect() {
  std::lock_guard lock(lock_);
  if (!endPoint_ || state_.load() == ConnectionState::Closed) return;
  // A copy, because CleanUp runs continuations that may connect elsewhere and change endPoint_.
  const IPEndPoint endPoint = *endPoint_;
  if (!isStarted_) {
    isStarted_ = true;
    ClientStart();
  }
  // The count is printed before it is raised, so the first reconnect after a connection shows (0).
  if (logEvent_)
    AddLog(LogMessageType::Info,
           Format("{0} reconnecting to {1}...({2})", NameText(), endPoint.ToString(), retryTimes_));
  CleanUp();
  // Lowered while the old connection is left, so that ReconnectArmed is false if the transport
  // calls back during the disconnect and no second attempt gets scheduled.
  disconnectTriggerReconnect_ = false;
  LeaveConnection("Reconnect");
  disconnectTriggerReconnect_ = true;
  reconnecting_ = true;
  // Raised before BeginConnect, whose SetState reads it: the first retry goes from 0 to 1 and so
  // turns retrying_ on.
  ++retryTimes_;
  BeginConnect(endPoint, true);
}

void NetworkClient::ConnectFailed(StatusCodes code) {
  // Feeds the delay of the reconnect policy. Connect, OnConnected and Close set it back to 0.
  ++failures_;
  if (ReconnectArmed()) {
    // The caller's connect future waits for the connection that succeeds
    // (as Reconnected) or is dropped by Close.
    ScheduleReconnectOrStop();
    return;
  }
  SetState(ConnectionState::Disconnected);
  if (connectFuture_) {
    // Taken out of the field before the callbacks run, so a callback that calls Connect again gets
    // a new future instead of the one being failed.
    const auto future = std::move(connectFuture_);
    connectFuture_.reset();
    future->CallErrors(ClientError(code));
  }
}

// May be called at any time and as often as wanted: each branch compares the clock with its own
// due time, and when nothing is due yet it asks for another wake.
void NetworkClient::Update() {
  const auto self = weak_from_this().lock();
  std::lock_guard lock(lock_);
  const DateTime now = UtcNow();
  switch (state_.load()) {
    case ConnectionState::Waiting:
      // Reconnecting was switched off during the wait, so the client settles as Disconnected
      // instead of trying again.
      if (!ReconnectArmed()) {
        SetState(ConnectionState::Disconnected);
      } else if (now >= nextAttempt_) {
        Reconnect();
      } else {
        ClientScheduleWake(nextAttempt_ - now);
      }
      break;
    case ConnectionState::Connecting:
      if (now - connectStarted_ > connectTimeOut_) {
        if (logEvent_ && !retrying_)
          AddLog(LogMessageType::Warning,
                 Format("{0} connect to {1} time out.", NameText(), endPoint_ ? endPoint_->ToString() : std::string()));
        LeaveConnection("Connect time out");
        ConnectFailed(StatusCodes::TimeOut);
      } else {
        // Asks for the time that is left: with a time-out of 5 s and 2 s gone, the next wake comes
        // after 3001 ms.
        ClientScheduleWake(connectTimeOut_ - (now - connectStarted_) + TimeSpan::FromMilliseconds(1));
      }
      break;
    case ConnectionState::Connected: TimeOutRequests(now); break;
    default: break;
  }
}

void NetworkClient::TimeOutRequests(DateTime now) {
  bool timedOut = false;
  TimeSpan nextDue = channelTimeOutSpan_;
  bool anyPending = false;
  for (std::size_t i = 0; i < sendFutures_.size(); ++i) {
    if (!sendFutures_[i]) continue;
    const TimeSpan age = now - sendFutures_[i]->SendTime();
    if (age <= channelTimeOutSpan_) {
      anyPending = true;
      // Keeps the shortest remaining time. With a time-out of 10 s and requests aged 4 s and 7 s,
      // nextDue ends at 3 s and the wake is set to 3001 ms.
      nextDue = std::min(nextDue, channelTimeOutSpan_ - age);
      continue;
    }
    if (logEvent_)
      AddLog(LogMessageType::Warning, Format("{0} channel {1} time out, reconnecting...", NameText(), i));
    // The slot is emptied before the error is delivered, so the continuation can send on the same
    // channel again.
    const auto future = std::move(sendFutures_[i]);
    sendFutures_[i].reset();
    sendTimes_[i] = DateTime();
    FailAll({future}, ClientError(StatusCodes::TimeOut));
    timedOut = true;
    // A continuation may have closed or reconnected the client.
    if (state_.load() != ConnectionState::Connected) return;
  }
  // One expired request gives up the whole connection, and CleanUp fails the requests that were
  // still in time with ConnectionClosed. If reconnecting is not armed, the connection stays and
  // the others keep waiting.
  if (timedOut && ReconnectArmed()) {
    // A server that stopped answering: the connection is made again, after
    // the policy's delay like every reconnect.
    CleanUp();
    LeaveConnection("Channel time out");
    ScheduleReconnectOrStop();
    return;
  }
  if (anyPending) ClientScheduleWake(nextDue + TimeSpan::FromMilliseconds(1));
}

void NetworkClient::CleanUp() {
  std::vector<std::shared_ptr<ISendFuture>> pending;
  {
    // Held until FailAll has returned: continuations can call back into the client on this thread,
    // while other threads wait for the lock.
    std::lock_guard lock(lock_);
    pending.resize(sendFutures_.size());
    for (std::size_t i = 0; i < sendFutures_.size(); ++i) {
      pending[i] = std::move(sendFutures_[i]);
      sendFutures_[i].reset();
      sendTimes_[i] = DateTime();
    }
    // Only released here; neither its result nor its error callbacks are called.
    connectFuture_.reset();
    // Slots are free before any continuation runs, so one may send again.
    FailAll(std::move(pending), ClientError(StatusCodes::ConnectionClosed));
  }
}

void NetworkClient::FailAll(std::vector<std::shared_ptr<ISendFuture>> futures,
                            const std::shared_ptr<ErrorResult>& error) {
  for (const auto& future : futures) {
    // CleanUp and the destructor pass the whole slot table, idle channels included, so null
    // entries are normal.
    if (!future) continue;
    // Each future has its own try, so one continuation that throws does not keep the remaining
    // requests from hearing of their failure.
    try {
      future->SetSendError(error);
    } catch (...) {
      AddLog(LogMessageType::Error,
             Boxed(std::make_shared<ExceptionLogItem>(
                 Format("{0} error continuation of a closed request failed.", NameText()),
                 LoggedException::Current())));
    }
  }
}

// ---- requests --------------------------------------------------------------------

std::shared_ptr<ErrorResult> NetworkClient::Transmit(const Boxed& obj, NetworkDeliveryMethods method,
                                                     std::int32_t channel) {
  // The buffer is shared by all sends, which is why SendRequest and Push call this with lock_
  // held. Null means sent. Exceptions other than a refusal pass through to the caller.
  buffer_.Reset();
  try {
    ClientSendMessage(obj, method, channel);
  } catch (const SendRefusedException& refused) {
    // The socket ended under the send (its end is on its way to the main
    // loop) or its queue is full: the send fails, the caller hears it
    // through its future.
    if (logErrorEvent_)
      AddNetworkLog(LogMessageType::Warning, NetworkDirection::None, method, channel,
                    Format("{0} send refused on channel {1}: {2}", NameText(), channel, refused.what()));
    return ClientError(refused.Code());
  }
  return nullptr;
}

std::shared_ptr<ErrorResult> NetworkClient::SendRequest(const Boxed& request, const Type& requestType,
                                                        NetworkDeliveryMethods method, std::int32_t channel,
                                                        const PendingFactory& makePending) {
  // A channel out of range is a caller's mistake and throws; the other refusals in this method
  // come back as an error result, and null means the request was sent.
  if (channel < 0 || channel >= channelSize_)
    throw ArgumentException("Channel number out of range : " + std::to_string(channel));
  const auto self = weak_from_this().lock();
  std::lock_guard lock(lock_);
  // Resolved first, because the pairing below depends on the method that is really used.
  method = EffectiveMethod(method);
  if (!IsConnected()) {
    if (logEvent_)
      AddNetworkLog(LogMessageType::Warning, NetworkDirection::None, method, channel,
                    Format("{0} send {1} Channel={2}, but connection is closed.", NameText(),
                           requestType.ShortName(), channel));
    return ClientError(StatusCodes::ConnectionClosed);
  }
  // With resultChannelSize_ 8, a ReliableOrdered request on channel 3 waits for a reply; one on
  // channel 8, or with another method on channel 3, is sent and forgotten.
  const bool paired = method == NetworkDeliveryMethods::ReliableOrdered && channel < resultChannelSize_;
  const auto slot = static_cast<std::size_t>(channel);
  if (paired && sendFutures_[slot]) {
    if (logErrorEvent_)
      AddNetworkLog(LogMessageType::Error, NetworkDirection::None, method, channel,
                    Format("{0} send {1} Channel={2}, but channel is not idle.", NameText(),
                           requestType.ShortName(), channel));
    // An overdue request is timed out here without waiting for the next wake, but this send is
    // refused all the same. The caller has to try again.
    if (UtcNow() - sendFutures_[slot]->SendTime() > channelTimeOutSpan_) TimeOutRequests(UtcNow());
    return ClientError(StatusCodes::ChannelNotIdle);
  }
  if (logEvent_) AddNetworkLog(LogMessageType::Info, NetworkDirection::Upload, method, channel, request);
  // Sent before the slot is taken, so a refused send leaves the channel free. A reply handled on
  // another thread cannot overtake the bookkeeping, since DispatchPacket needs lock_ to look at
  // the slot.
  if (auto refused = Transmit(request, method, channel)) return refused;
  if (paired) {
    sendFutures_[slot] = makePending(request, Environment::Location());
    sendTimes_[slot] = UtcNow();
    ClientScheduleWake(channelTimeOutSpan_ + TimeSpan::FromMilliseconds(1));
    if (!ChannelSending.Empty()) ChannelSending.Raise(*this, ChannelPackageEventArgs(request, channel));
  }
  return nullptr;
}

// Sends without expecting a reply: no slot is taken, whatever the method and channel. False means
// that the client is not connected or the transport refused the send.
bool NetworkClient::Push(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) {
  if (obj.IsNull()) throw ArgumentNullException("obj");
  method = EffectiveMethod(method);
  const auto self = weak_from_this().lock();
  std::lock_guard lock(lock_);
  if (!IsConnected()) {
    if (logEvent_) {
      const Type* type = obj.GetType();
      AddLog(LogMessageType::Warning, Format("{0} send {1} Channel={2}, but connection is closed.", NameText(),
                                             type ? type->ShortName() : std::string_view(), channel));
    }
    return false;
  }
  if (logEvent_) AddNetworkLog(LogMessageType::Info, NetworkDirection::Upload, method, channel, obj);
  return Transmit(obj, method, channel) == nullptr;
}

bool NetworkClient::IsChannelBusy(std::int32_t channel) const {
  // Channels without a slot cannot wait for a reply, so they count as idle, and so does a number
  // out of range.
  if (channel < 0 || channel >= resultChannelSize_) return false;
  std::lock_guard lock(lock_);
  return sendFutures_[static_cast<std::size_t>(channel)] != nullptr;
}

void NetworkClient::HealthCheck() {
  const auto self = weak_from_this().lock();
  std::lock_guard lock(lock_);
  const DateTime now = UtcNow();
  bool weak = false;
  for (std::size_t i = 0; i < sendFutures_.size(); ++i)
    if (sendFutures_[i] && now - sendFutures_[i]->SendTime() > timeSpanWeak_) weak = true;
  // Worked out before Update, which may time out the very requests that make the signal weak.
  isWeak_ = weak;
  Update();
  const double seconds = (now - lastHealthCheck_).TotalSeconds();
  lastHealthCheck_ = now;
  // Reads and clears in one atomic step, so bytes reported by another thread in between go into
  // the next interval and are not lost.
  const std::int64_t sent = bytesSent_.exchange(0);
  const std::int64_t received = bytesReceived_.exchange(0);
  // Two checks at the same clock time would divide by zero, so the former rates stay. Otherwise
  // 3000 bytes in 2 s give 1500 per second.
  if (seconds > 0) {
    bytesSentPerSecond_ = static_cast<double>(sent) / seconds;
    bytesReceivedPerSecond_ = static_cast<double>(received) / seconds;
  }
}

// ---- updaters --------------------------------------------------------------------

void NetworkClient::RegisterUpdaterFamily(const std::shared_ptr<NetworkUpdaterFamily>& family) {
  if (!family) throw ArgumentNullException("family");
  std::lock_guard lock(lock_);
  for (const auto& updater : family->Updaters())
    if (updater) AddUpdater(updater);
}

void NetworkClient::AddUpdater(const std::shared_ptr<NetworkUpdater<>>& updater) {
  if (!updater) throw ArgumentNullException("updater");
  std::lock_guard lock(lock_);
  const NullableString name = updater->GetName();
  // The updater is stored under its name, if it has one, and under the full name of its result
  // type, so a packet's key may be either. A later updater with the same key replaces the earlier
  // one.
  if (name && !name->empty()) updaters_[*name] = updater;
  updaters_[std::string(updater->ResultType().FullName())] = updater;
}

// ---- notifications -----------------------------------------------------------------

void NetworkClient::Post(std::function<void(NetworkClient&)> work, std::uint64_t token) {
  std::weak_ptr<RootObject> weak = weak_from_this();
  // A client that no shared_ptr holds (or one being destroyed) hears nothing.
  if (weak.expired()) return;
  // The action holds only a weak pointer, so a queued notice does not keep the client alive; it
  // turns it into an owner just for the time it runs.
  QueuedAction::Do(Callback<void()>([weak = std::move(weak), work = std::move(work), token]() {
    const auto self = weak.lock();
    if (!self) return;
    auto& client = static_cast<NetworkClient&>(*self);
    // Reported for a connection the client has left since (closed,
    // reconnected, timed out): nothing of it may reach the new one.
    if (client.connection_.load() != token) return;
    try {
      work(client);
    } catch (...) {
      client.AddLog(LogMessageType::Error,
                    Boxed(std::make_shared<ExceptionLogItem>(
                        Format("{0} notification failed.", client.NameText()), LoggedException::Current())));
    }
  }));
}

// Without a token the notice gets the number current at the call. A thread that may outlast its
// connection must pass the number it was started with, or its late notice would count for the next
// connection.
void NetworkClient::NotifyClientConnected() { NotifyClientConnected(connection_.load()); }
void NetworkClient::NotifyClientConnected(std::uint64_t token) {
  Post([](NetworkClient& client) { client.OnConnected(); }, token);
}

void NetworkClient::NotifyClientDisconnected() { NotifyClientDisconnected(connection_.load()); }
void NetworkClient::NotifyClientDisconnected(std::uint64_t token) {
  Post([](NetworkClient& client) { client.OnDisconnected(); }, token);
}

void NetworkClient::NotifyClientError(std::exception_ptr exception) {
  NotifyClientError(std::move(exception), connection_.load());
}
void NetworkClient::NotifyClientError(std::exception_ptr exception, std::uint64_t token) {
  Post([exception = std::move(exception)](NetworkClient& client) { client.OnError(exception, false); }, token);
}
// For an error the transport has logged itself: the flag keeps OnError from logging it twice,
// while the connection ends in the same way.
void NetworkClient::NotifyLoggedClientError(std::exception_ptr exception, std::uint64_t token) {
  Post([exception = std::move(exception)](NetworkClient& client) { client.OnError(exception, true); }, token);
}

void NetworkClient::NotifyConnectionLost(std::uint64_t token) {
  Post([](NetworkClient& client) { client.OnLost(); }, token);
}

// Carries no connection number, because Update decides by state and clock alone; a wake left over
// from an earlier connection finds nothing due.
void NetworkClient::NotifyWake() {
  std::weak_ptr<RootObject> weak = weak_from_this();
  if (weak.expired()) return;
  QueuedAction::Do(Callback<void()>([weak = std::move(weak)]() {
    if (const auto self = weak.lock()) static_cast<NetworkClient&>(*self).Update();
  }));
}

void NetworkClient::NotifyPacket(std::shared_ptr<INetworkInfo> info) {
  NotifyPacket(std::move(info), connection_.load());
}
void NetworkClient::NotifyPacket(std::shared_ptr<INetworkInfo> info, std::uint64_t token) {
  // Checked before queueing, so the caller gets the exception rather than the queued action.
  if (!info) throw ArgumentNullException("info");
  Post([info = std::move(info)](NetworkClient& client) { client.DispatchPacket(*info); }, token);
}

void NetworkClient::NotifyPacket(NullableString key, Boxed obj, NetworkDeliveryMethods method,
                                 std::int32_t channel) {
  NotifyPacket(std::make_shared<NetworkInfo>(std::move(key), std::move(obj), method, channel));
}

void NetworkClient::NotifyPacket(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                                 NetworkDeliveryMethods method, std::int32_t channel) {
  // Holds its own reference, so a SetFormatter on another thread cannot destroy the formatter in
  // the middle of the decode. Decoding runs on the calling thread; only the finished packet is
  // queued.
  const auto formatter = Formatter();
  if (!formatter) return;
  NullableString key;
  Boxed body;
  try {
    if (!formatter->Decode(data, offset, length, key, body)) return;
  } catch (const std::exception&) {
    // A packet that does not decode is dropped; the connection goes on.
    return;
  }
  NotifyPacket(std::move(key), std::move(body), method, channel);
}

void NetworkClient::ReportDataTraffic(NetworkDirection direction, std::int64_t numBytes) {
  if (numBytes < 1) return;
  if (direction == NetworkDirection::Upload) {
    // Two counters per direction: HealthCheck empties this one for its rate, while the total keeps
    // growing.
    bytesSent_ += numBytes;
    bytesSentTotal_ += numBytes;
  } else if (direction == NetworkDirection::Download) {
    bytesReceived_ += numBytes;
    bytesReceivedTotal_ += numBytes;
  }
}

void NetworkClient::OnConnected() {
  std::lock_guard lock(lock_);
  // Only the attempt under way may succeed: a notice of a connection the
  // client has closed or given up on since is stale.
  if (state_.load() != ConnectionState::Connecting) return;
  if (logEvent_) AddLog(LogMessageType::Info, NameText() + " connected.");
  // Future, counters and state are settled before the callbacks run, so a callback can send its
  // first request straight away. The callbacks come before the Connected or Reconnected event.
  const auto future = std::move(connectFuture_);
  connectFuture_.reset();
  retryTimes_ = 0;
  failures_ = 0;
  SetState(ConnectionState::Connected);
  if (future) future->CallResults();
  // A retried first attempt is still the first connection: listeners set
  // up the session on Connected and restore it on Reconnected.
  const bool again = connectedOnce_;
  connectedOnce_ = true;
  reconnecting_ = true;
  if (again) {
    Reconnected.Raise(*this);
  } else {
    Connected.Raise(*this);
  }
}

// The peer closed the connection: pending requests fail, Closed is raised, and only then is a
// reconnect considered.
void NetworkClient::OnDisconnected() {
  std::lock_guard lock(lock_);
  const ConnectionState state = state_.load();
  if (state == ConnectionState::Connecting) {
    // The server took the connection and closed it before it was reported.
    LeaveConnection("Connect failed");
    ConnectFailed(StatusCodes::ClientError);
    return;
  }
  if (state != ConnectionState::Connected) return;
  if (logEvent_) AddLog(LogMessageType::Info, NameText() + " connection closed.");
  // Retires the number without calling ClientDisconnect, as the transport itself reported the end.
  ++connection_;
  CleanUp();
  Closed.Raise(*this);
  // A handler may have closed or reconnected the client.
  if (state_.load() == ConnectionState::Connected) ScheduleReconnectOrStop();
}

// Handles a loss like OnDisconnected, but raises no Closed event: with reconnecting armed,
// listeners next hear Reconnected once the new connection stands.
void NetworkClient::OnLost() {
  std::lock_guard lock(lock_);
  if (state_.load() == ConnectionState::Connecting) {
    LeaveConnection("Connect failed");
    ConnectFailed(StatusCodes::ClientError);
    return;
  }
  if (state_.load() != ConnectionState::Connected) return;
  ++connection_;
  CleanUp();
  ScheduleReconnectOrStop();
}

void NetworkClient::OnError(const std::exception_ptr& exception, bool logged) {
  std::lock_guard lock(lock_);
  const ConnectionState state = state_.load();
  // In the other states there is no connection or attempt left for the error to end.
  if (state != ConnectionState::Connected && state != ConnectionState::Connecting) return;
  if (logErrorEvent_ && !retrying_ && !logged) {
    AddLog(LogMessageType::Error, NameText() + " encounter " + ExceptionShortName(exception));
    AddLog(LogMessageType::Error, Boxed(std::make_shared<LoggedException>(exception)));
  }
  if (state == ConnectionState::Connecting) {
    LeaveConnection("Client error");
    ConnectFailed(StatusCodes::ClientError);
    return;
  }
  // A bad frame, a codec error or a socket error ends the connection: what
  // waits on it fails now, not at a time-out.
  CleanUp();
  LeaveConnection("Client error");
  if (ReconnectArmed()) {
    ScheduleReconnectOrStop();
    return;
  }
  // Set before the event, so a Closed handler sees the final state and may call Connect. When a
  // reconnect is scheduled instead, Closed is not raised.
  SetState(ConnectionState::Disconnected);
  Closed.Raise(*this);
}

// ---- dispatch ----------------------------------------------------------------------

void NetworkClient::Guard(const char* step, const NullableString& key, const std::function<void()>& action) {
  // Every step of a dispatch gets its own guard: if the updater throws, the failure is logged and
  // the request's continuation still runs.
  try {
    action();
  } catch (...) {
    AddLog(LogMessageType::Error,
           Boxed(std::make_shared<ExceptionLogItem>(
               Format("{0} dispatch of {1} failed in the {2}.", NameText(), key.value_or("(no key)"), step),
               LoggedException::Current())));
  }
}

void NetworkClient::RunUpdater(const INetworkInfo& info, const Boxed& request) {
  if (disableUpdater_) return;
  const auto& key = info.Key();
  if (!key) return;
  std::shared_ptr<NetworkUpdater<>> updater;
  {
    // Reads the table without locking, relying on DispatchPacket to hold lock_. A key without an
    // updater is no error.
    const auto found = updaters_.find(*key);
    if (found == updaters_.end()) return;
    updater = found->second;  // a copy: the updater may change the table
  }
  Guard("updater", key, [&] { updater->ExecuteUpdater(*this, request, info); });
}

void NetworkClient::DispatchPacket(const INetworkInfo& info) {
  // A client that is not connected (closed among others) dispatches nothing.
  if (state_.load() != ConnectionState::Connected) return;
  const NullableString& key = info.Key();
  const Boxed& body = info.Body();
  const NetworkDeliveryMethods method = EffectiveMethod(info.Method());
  const std::int32_t channel = info.Channel();
  if (!body.IsNull()) {
    if (logEvent_) AddNetworkLog(LogMessageType::Info, NetworkDirection::Download, method, channel, body);
  } else if (logErrorEvent_) {
    AddNetworkLog(LogMessageType::Error, NetworkDirection::Download, method, channel,
                  NameText() + " receive empty package.");
  }

  std::lock_guard lock(lock_);
  const bool isError = IsErrorResult(body);
  // The same test as in SendRequest, so a packet counts as a reply exactly where a request could
  // have taken a slot.
  const bool reply =
      method == NetworkDeliveryMethods::ReliableOrdered && channel >= 0 && channel < resultChannelSize_;
  if (!reply) {
    // No request belongs to a pushed packet, so the updater gets a null one. It runs for an error
    // body too, but the receivers below do not.
    RunUpdater(info, Boxed());
    if (isError) return;
    Guard("package receivers", key, [&] { OnPackageReceived(body); });
    if (!NotifyPackageReceived.Empty())
      Guard("package receivers", key, [&] { NotifyPackageReceived.Raise(*this, PackageEventArgs(body)); });
    return;
  }

  const auto slot = static_cast<std::size_t>(channel);
  if (!sendFutures_[slot]) {
    // No request waits on the channel (it timed out, or the server is
    // confused): handing the body to its updater would apply a result
    // nobody asked for, such as a stray login result over the player's data.
    if (logErrorEvent_)
      AddLog(LogMessageType::Warning,
             Format("{0} receive {1} Channel={2}, but no request is waiting.", NameText(), key.value_or(""), channel));
    return;
  }
  // The slot is freed before any handler runs, so a handler or the continuation can already send
  // the next request on this channel.
  const auto pending = std::move(sendFutures_[slot]);
  sendFutures_[slot].reset();
  // Copied now, because such a new request would overwrite the slot's send time and spoil the
  // latency.
  const DateTime sentAt = sendTimes_[slot];
  if (!ChannelReceived.Empty())
    Guard("channel receivers", key, [&] { ChannelReceived.Raise(*this, ChannelPackageEventArgs(body, channel)); });
  // An error reply goes only to the channel receivers and the continuation; the updater and the
  // package receivers are left out.
  if (isError) {
    if (pending) {
      OnLatencyUpdated(UtcNow() - sentAt);
      Guard("continuation", key, [&] { pending->SetSendError(body.TryGetRef<ErrorResult>()); });
    }
    return;
  }
  // The updater comes before the continuation, so the continuation finds the updated data. The
  // original request is passed along to it.
  RunUpdater(info, pending ? pending->Request() : Boxed());
  if (pending) {
    OnLatencyUpdated(UtcNow() - sentAt);
    Guard("continuation", key, [&] { pending->SetSendResult(body); });
  }
  Guard("package receivers", key, [&] { OnPackageReceived(body); });
}

// ---- logs --------------------------------------------------------------------------

void NetworkClient::AddLog(LogMessageType type, const Boxed& message) {
  // Redacted once before either log sees the message, so both get the same text without the
  // secrets.
  const Boxed shown = Redaction::Redact(message);
  Logs::AddLog(type, shown);
  Logs::AddNetworkLog(type, NetworkDirection::None, GetName(), std::nullopt, shown);
}

void NetworkClient::AddNetworkLog(LogMessageType type, NetworkDirection direction, NetworkDeliveryMethods method,
                                  std::int32_t channel, const Boxed& message) {
  // Tested here as well as in the overload below, to save building the channel text when nothing
  // is kept.
  if (!Logs::KeepsNetworkLogs()) return;
  AddNetworkLog(type, direction, NullableString(Format("{0}:{1}", Networking::ToString(method), channel)), message);
}

void NetworkClient::AddNetworkLog(LogMessageType type, NetworkDirection direction, const NullableString& channelId,
                                  const Boxed& message) {
  // Requests and replies are logged as they travel, minus their secrets;
  // redacting every packet costs the boot dear, so only for a device that
  // keeps them.
  if (!Logs::KeepsNetworkLogs()) return;
  Logs::AddNetworkLog(type, direction, GetName(), channelId, Redaction::Redact(message));
}

}  // namespace Vessa::Networking
