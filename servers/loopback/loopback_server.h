#pragma once
// The common part of the loopback login, game and guild servers: a listener
// on 127.0.0.1 with one I/O thread, sessions that cut frames with the
// client's receive filter and answer with the client's frame code, a journal
// of every request, and a fault plan that makes the next reply misbehave.
//
// A server keeps what the client needs to see and refuses the rest; it is a
// test and local-mode double, not a game server. Its clock is a function the
// owner passes (a test's fixed or stepped clock, the device's UTC in the local
// mode): nothing here reads the system clock, except the real-time waits of
// the delay and trickle faults.
//
// Threads: Start, Stop, Restart, SetFault and the readers may be called from
// any one owner thread; requests are served on the I/O thread. A derived
// server guards its own state with its own lock and calls Stop() first in its
// destructor, so no request reaches a half-destroyed server.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/net/ip_end_point.h"
#include "framework/types/binary_data.h"

namespace Vessa::Networking {
class PacketFormatter;
}

namespace Vavovi::Servers {

using ServerClock = std::function<Vessa::DateTime()>;
using ServerLog = std::function<void(const std::string&)>;

struct ServerSettings {
  // 0: an ephemeral port, chosen at the first Start and kept by Restart.
  std::uint16_t Port = 0;
  // The largest body a request may state.
  std::int32_t MaxBodyLength = 1024 * 1024;
  // The AES key (32 characters) and IV (16 characters); absent for a
  // connection without cipher (the login server's).
  Vessa::NullableString CipherKey;
  Vessa::NullableString CipherIv;
  // Required: the server's only source of time.
  ServerClock Clock;
  // Where the server's lines go (none when absent). Lines name sessions and
  // type names, never bodies, bytes or secrets.
  ServerLog Log;
};

enum class FaultKind {
  None,
  // The port stays bound but unlistened until the fault is cleared: a connect
  // is refused, and no other process can take the port meanwhile.
  NotListening,
  // Every connection is accepted and closed at once, until cleared.
  AcceptAndClose,
  // The next reply's first Bytes bytes are written, then the session closes.
  CloseAfterBytes,
  // The next reply waits Wait of real time.
  Delay,
  // The next request is never answered.
  NeverAnswer,
  // The next reply goes on Channel instead of the request's.
  OtherChannel,
  // The next reply is sent twice.
  Twice,
  // A reply on Channel that nobody asked for goes before the next reply.
  Unrequested,
  // The next reply is replaced by the garbage of Garbage.
  Garbage,
  // The next reply is written one byte every Wait.
  Trickle,
  // Instead of the next reply the server reopens its listener on the same
  // port and then drops every session, keeping its state.
  Restart,
  // Every request whose short type name is Type (every request, when Type
  // is empty) is answered with an error of status Status, until cleared.
  // The request is journaled as usual; the server's state does not change.
  Refuse,
  // The next reply's body is replaced by Body (the server's state changes
  // as for the real reply).
  Replace,
};

enum class GarbageKind {
  NegativeLength,  // a header stating -1
  Length,          // a header stating Length (cap + 1, 2^31 - 1), no body
  BadPadding,      // a body whose cipher padding fails (raw bytes without cipher)
  LyingLz4Length,  // an LZ4 frame claiming more than its block unpacks to
  LyingBsonLength, // a BSON document whose own length is wrong
};

struct Fault {
  FaultKind Kind = FaultKind::None;
  std::int32_t Bytes = 0;
  std::chrono::milliseconds Wait{0};
  std::int32_t Channel = 0;
  GarbageKind Garbage = GarbageKind::NegativeLength;
  std::int32_t Length = 0;
  std::string Type{};
  std::string Status = "BadRequest";
  Vessa::Boxed Body{};
};

struct JournalEntry {
  std::uint64_t Session = 0;
  // The full type name the body decoded as.
  std::string Type;
  std::int32_t Channel = 0;
  // The decoded request itself (the server changes none).
  Vessa::Boxed Body;
  // Arrival order over the server's lifetime, from 1.
  std::uint64_t Order = 0;
};

// One packet a server sends in answer to a request.
struct Outgoing {
  Vessa::Boxed Body;
  // 5 for the answer on the request's channel, 1 for pushes on channel 0.
  std::int32_t Method = 5;
  std::int32_t Channel = 0;
  // The answer the fault plan acts on (at most one per request).
  bool IsAnswer = false;
  // Another session of the same server (0: the requesting one).
  std::uint64_t Session = 0;
  // Another session is closed once this push is written (a kick).
  bool CloseAfter = false;

  static Outgoing Answer(Vessa::Boxed body, std::int32_t channel) {
    return {std::move(body), 5, channel, true, 0, false};
  }
  static Outgoing Push(Vessa::Boxed body, std::uint64_t session = 0) { return {std::move(body), 1, 0, false, session, false}; }
  // The last push to another session, which then closes.
  static Outgoing Kick(Vessa::Boxed body, std::uint64_t session) { return {std::move(body), 1, 0, false, session, true}; }
};

// What a session writes: bytes, maybe after a real-time wait, maybe one byte
// at a time, maybe followed by the session's close.
struct WriteStep {
  std::vector<std::uint8_t> Bytes;
  std::chrono::milliseconds Delay{0};
  std::chrono::milliseconds Trickle{0};
  bool CloseAfter = false;
  // Why the session closes after this step (null: the fault plan closed it).
  const char* CloseReason = nullptr;
  // Restart the listener after this step (the session closes with the rest).
  bool RestartAfter = false;
};

class LoopbackServer;
class ServerCodec;

// The protocol part of one session, without a socket: it cuts the received
// stream into frames, decodes them, has the server serve them and turns the
// answers into write steps. The socket part and the fuzz target feed it.
class SessionCore {
public:
  SessionCore(LoopbackServer& server, std::uint64_t id);
  ~SessionCore();
  SessionCore(const SessionCore&) = delete;
  SessionCore& operator=(const SessionCore&) = delete;

  // Takes received bytes: the steps to write for this session, in order;
  // steps for other sessions go to the server (SendTo). After a bad frame or
  // a body that does not decode, MustClose() holds and the rest is ignored.
  std::vector<WriteStep> Receive(std::span<const std::uint8_t> bytes);
  // The same, appending the steps to `steps` (the socket's session keeps
  // one list for every read).
  void Receive(std::span<const std::uint8_t> bytes, std::vector<WriteStep>& steps);
  bool MustClose() const { return mustClose_; }
  std::uint64_t Id() const { return id_; }
  // One frame of `body` in this session's codec chain, in a spare array when
  // there is one.
  std::vector<std::uint8_t> Frame(const Vessa::Boxed& body, std::int32_t method, std::int32_t channel);
  // Takes back the array of a written step for a later frame.
  void Recycle(std::vector<std::uint8_t> bytes);

private:
  class ReceiveFilter;
  // One decoded frame: what the filter's packet would carry.
  struct Request {
    Vessa::NullableString Key;
    Vessa::Boxed Body;
    std::int32_t Channel = 0;
  };
  void Close(const char* reason);

  LoopbackServer& server_;
  std::uint64_t id_;
  std::shared_ptr<ServerCodec> codec_;
  std::unique_ptr<ReceiveFilter> filter_;
  std::vector<std::vector<std::uint8_t>> spare_;
  // The frames the last Receive cut, let go at the next call, so their
  // release comes after the answers are written.
  std::vector<Request> requests_;
  bool mustClose_ = false;
};

class LoopbackServer {
public:
  explicit LoopbackServer(std::string name, ServerSettings settings);
  virtual ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Binds 127.0.0.1 (the settings' port, or the one chosen before) and
  // starts the I/O thread; a second Start does nothing. A port that cannot
  // be bound is an error of the call.
  void Start();
  // Closes every session and the listener and joins the thread.
  void Stop();
  // Stop, then Start on the same port; the server's state stays.
  void Restart();
  bool IsRunning() const;
  std::uint16_t Port() const;
  Vessa::Networking::IPEndPoint EndPoint() const;
  const std::string& Name() const { return name_; }

  // The fault plan: one fault at a time, replaced by the next call.
  void SetFault(const Fault& fault);
  void ClearFault() { SetFault(Fault{}); }
  Fault CurrentFault() const;

  // The journal, oldest first; past JournalLimit entries the older half
  // goes. Readers look at the last few requests: a long journal holds every
  // decoded request alive, so each request's memory is some taken long ago,
  // cold in every cache, and the heap keeps growing and faulting pages in.
  std::vector<JournalEntry> Journal() const;
  static constexpr std::size_t JournalLimit = 1024;
  // Sessions currently open.
  std::size_t SessionCount() const;

  // Internal to SessionCore: serves one decoded request, journaled first,
  // and appends its steps to `steps`.
  void Dispatch(SessionCore& session, const Vessa::NullableString& key, const Vessa::Boxed& body,
                std::int32_t channel, std::vector<WriteStep>& steps);
  void SessionEnded(std::uint64_t session, const char* reason);
  // The client's codec chain for this server's connections.
  std::shared_ptr<Vessa::Networking::PacketFormatter> MakeCodec() const;
  // A session's own chain: it reads as the client's does and writes the
  // same bytes, keeping its packing state from packet to packet.
  std::shared_ptr<ServerCodec> MakeSessionCodec() const;
  std::int32_t MaxBodyLength() const { return settings_.MaxBodyLength; }
  void WriteLog(const std::string& line) const;

protected:
  // The answers and pushes of one request (I/O thread). An exception thrown
  // here is answered with an ErrorResult "ServerInternalError".
  virtual std::vector<Outgoing> Serve(std::uint64_t session, std::string_view type, const Vessa::Boxed& body,
                                      std::int32_t channel) = 0;
  // A session ended (I/O thread, or the owner's thread in Stop).
  virtual void OnSessionEnded(std::uint64_t /*session*/) {}

  Vessa::DateTime Now() const { return settings_.Clock(); }
  // Sends `body` as a push to a session from any thread (nothing when it is
  // gone or the server is stopped).
  void PushFromOwner(std::uint64_t session, const Vessa::Boxed& body);
  static Vessa::Boxed Error(std::string_view status);

private:
  struct Io;
  struct Session;
  void Plan(SessionCore& session, std::vector<Outgoing> out, std::vector<WriteStep>& steps);
  std::vector<std::uint8_t> GarbageFrame(SessionCore& session, const Outgoing& answer, const Fault& fault);

  std::string name_;
  ServerSettings settings_;
  std::unique_ptr<Io> io_;

  // A journal entry as kept: the type name is one of the server's own
  // copies, not one per request.
  struct Journaled {
    std::uint64_t Session = 0;
    const std::string* Type = nullptr;
    std::int32_t Channel = 0;
    Vessa::Boxed Body;
    std::uint64_t Order = 0;
  };

  mutable std::mutex lock_;  // fault, journal, port
  Fault fault_;
  // Whether fault_ is one the next answer takes, written under lock_: an
  // answer without one (nearly every answer) skips the lock.
  std::atomic<bool> answerFault_{false};
  std::deque<Journaled> journal_;
  std::set<std::string, std::less<>> typeNames_;
  // The last journaled type's name (one of typeNames_): a session mostly
  // sends one type after another of the same.
  const std::string* lastType_ = nullptr;
  std::uint64_t order_ = 0;
  std::uint16_t port_ = 0;
};

}  // namespace Vavovi::Servers
