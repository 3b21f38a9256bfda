#include "servers/loopback/loopback_server.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
// Asio's handler fences are std::atomic_thread_fence, which GCC's
// ThreadSanitizer build warns it cannot model.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include <algorithm>
#include <optional>
#include <atomic>
#include <future>
#include <cstring>
#include <deque>
#include <exception>
#include <stdexcept>

#include "framework/net/aes_transform.h"
#include "framework/net/connection_settings.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/bson_data.h"
#include "framework/types/error_result.h"
#include "framework/types/lz4_codec.h"
#include "servers/loopback/server_codec.h"

namespace Vavovi::Servers {

namespace {

// The faults the next answer takes, once; the others hold until cleared.
bool TakenByAnswer(FaultKind kind) {
  return kind != FaultKind::None && kind != FaultKind::NotListening && kind != FaultKind::AcceptAndClose &&
         kind != FaultKind::Refuse;
}

}  // namespace

using Vessa::Boxed;
using Vessa::Networking::PacketFormatter;
using Vessa::Networking::TcpPacketFrame;

// ---------------------------------------------------------------- session core

// The client's receive filter, with each decoded frame taken into the
// session's list instead of a packet object of its own (an allocation per
// request); the handler then receives no packet.
class SessionCore::ReceiveFilter final : public Vessa::Networking::VessaPackageFilter {
public:
  explicit ReceiveFilter(std::vector<Request>& into) : into_(into) {}
  bool DecodeFailed = false;

protected:
  std::shared_ptr<Vessa::Networking::ObjectPackageInfo> MakePackage(Vessa::NullableString key, Boxed body,
                                                                    Vessa::Networking::NetworkDeliveryMethods,
                                                                    std::int32_t channel) override {
    into_.push_back({std::move(key), std::move(body), channel});
    return nullptr;
  }
  void OnDecodeFailed() override { DecodeFailed = true; }

private:
  std::vector<Request>& into_;
};

SessionCore::SessionCore(LoopbackServer& server, std::uint64_t id)
    : server_(server), id_(id), codec_(server.MakeSessionCodec()), filter_(std::make_unique<ReceiveFilter>(requests_)) {
  filter_->SetFormatter(codec_);
  filter_->SetMaxBodyLength(server.MaxBodyLength());
  codec_->SetMaxUnpackedLength(server.MaxBodyLength());
}

SessionCore::~SessionCore() = default;

void SessionCore::Close(const char* reason) {
  if (mustClose_) return;
  mustClose_ = true;
  server_.WriteLog(server_.Name() + " session " + std::to_string(id_) + " closed: " + reason);
}

std::vector<std::uint8_t> SessionCore::Frame(const Boxed& body, std::int32_t method, std::int32_t channel) {
  // Into an array the session had written before: a new array per answer
  // cost more than the frame's copy, most of it in the allocator growing
  // the heap.
  std::vector<std::uint8_t> frame;
  if (!spare_.empty()) {
    frame = std::move(spare_.back());
    spare_.pop_back();
  }
  try {
    codec_->WriteFrame(frame, body, TcpPacketFrame::HeaderByte(method, channel));
  } catch (...) {
    // An answer that cannot be encoded is replaced by an error frame next:
    // the array goes back for it.
    Recycle(std::move(frame));
    throw;
  }
  return frame;
}

void SessionCore::Recycle(std::vector<std::uint8_t> bytes) {
  // A few arrays of ordinary answers; a rare large one is let go.
  constexpr std::size_t MaxSpare = 8;
  constexpr std::size_t MaxSpareCapacity = 64 * 1024;
  if (spare_.size() < MaxSpare && bytes.capacity() <= MaxSpareCapacity) spare_.push_back(std::move(bytes));
}

std::vector<WriteStep> SessionCore::Receive(std::span<const std::uint8_t> bytes) {
  std::vector<WriteStep> steps;
  Receive(bytes, steps);
  return steps;
}

void SessionCore::Receive(std::span<const std::uint8_t> bytes, std::vector<WriteStep>& steps) {
  if (mustClose_) return;
  // Frames are served after the filter returns: a request's answer must not
  // be made while the filter is still cutting.
  static const Vessa::Networking::VessaPackageFilter::PackageHandler none = [](auto) {};
  requests_.clear();
  try {
    filter_->Filter(bytes, none);
  } catch (const std::exception&) {
    requests_.clear();
    Close("a body does not decipher or decode");
    return;
  }
  for (const auto& r : requests_) {
    if (mustClose_) break;
    server_.Dispatch(*this, r.Key, r.Body, r.Channel, steps);
  }
  // The requests go at the next call, after the answers are written.
  if (filter_->IsError()) Close("a frame length out of range");
  else if (filter_->DecodeFailed) Close("a body names no known type or does not read");
}

// ---------------------------------------------------------------- sockets

struct LoopbackServer::Session : std::enable_shared_from_this<LoopbackServer::Session> {
  Session(LoopbackServer& server, asio::io_context& io, asio::ip::tcp::socket s, std::uint64_t id)
      : socket(std::move(s)), timer(io), core(server, id) {}
  asio::ip::tcp::socket socket;
  asio::steady_timer timer;
  SessionCore core;
  std::array<std::uint8_t, 16 * 1024> chunk{};
  // What one read's requests are answered with, kept from read to read.
  std::vector<WriteStep> received;
  std::deque<WriteStep> steps;
  std::size_t queuedBytes = 0;
  bool writing = false;
  bool waited = false;
  std::size_t trickled = 0;
  bool closed = false;
};

// A session that does not read its answers is closed before the server holds
// more than this for it.
constexpr std::size_t MaxQueuedBytes = 8 * 1024 * 1024;

struct LoopbackServer::Io {
  explicit Io(LoopbackServer& owner) : server(owner) {}
  LoopbackServer& server;
  std::unique_ptr<asio::io_context> context;
  std::unique_ptr<asio::ip::tcp::acceptor> acceptor;
  std::thread thread;
  std::map<std::uint64_t, std::shared_ptr<Session>> sessions;
  std::uint64_t nextId = 0;
  std::atomic<std::size_t> count{0};
  std::atomic<bool> running{false};
  // Whether the acceptor listens or only holds the port (I/O thread).
  bool listening = false;

  // Binds the port without listening: a connect is refused, yet no other
  // process on the machine can take the port before the server listens again.
  void Hold(std::uint16_t port) {
    acceptor = std::make_unique<asio::ip::tcp::acceptor>(*context);
    const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), port);
    acceptor->open(at.protocol());
    acceptor->set_option(asio::socket_base::reuse_address(true));
    acceptor->bind(at);
    listening = false;
  }
  void Listen(std::uint16_t port) {
    if (!acceptor || listening) {
      Unlisten();
      Hold(port);
    }
    acceptor->listen();
    listening = true;
    Accept();
  }
  // Refuses connections from now on and keeps the port.
  void Refuse() {
    if (!acceptor || !listening) return;
    const std::uint16_t port = acceptor->local_endpoint().port();
    Unlisten();
    Hold(port);
  }
  void Unlisten() {
    listening = false;
    if (!acceptor) return;
    asio::error_code ignored;
    acceptor->close(ignored);
    acceptor.reset();
  }
  void Accept() {
    asio::ip::tcp::acceptor* a = acceptor.get();
    a->async_accept([this, a](const asio::error_code& ec, asio::ip::tcp::socket socket) {
      if (ec || a != acceptor.get()) return;  // closed or replaced
      if (server.CurrentFault().Kind == FaultKind::AcceptAndClose) {
        asio::error_code ignored;
        socket.close(ignored);
      } else {
        asio::error_code ignored;
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        // The session's own sends must never wait for the peer (Pump).
        socket.non_blocking(true, ignored);
        if (ignored) {
          socket.close(ignored);
          Accept();
          return;
        }
        auto s = std::make_shared<Session>(server, *context, std::move(socket), ++nextId);
        sessions.emplace(s->core.Id(), s);
        count.store(sessions.size());
        Read(s);
      }
      Accept();
    });
  }
  void Read(const std::shared_ptr<Session>& s) {
    s->socket.async_read_some(asio::buffer(s->chunk), [this, s](const asio::error_code& ec, std::size_t n) {
      if (s->closed) return;
      if (ec) {
        End(s, nullptr);
        return;
      }
      s->received.clear();
      s->core.Receive(std::span(s->chunk.data(), n), s->received);
      if (s->core.MustClose()) {
        End(s, nullptr);  // the core logged why
        return;
      }
      for (auto& step : s->received) Queue(s, std::move(step));
      s->received.clear();
      if (!s->closed) Read(s);
    });
  }
  void Queue(const std::shared_ptr<Session>& s, WriteStep step) {
    if (s->closed) return;
    s->queuedBytes += step.Bytes.size();
    if (s->queuedBytes > MaxQueuedBytes) {
      End(s, "it does not read its answers");
      return;
    }
    s->steps.push_back(std::move(step));
    Pump(s);
  }
  // Writes the queued steps in order. A step the socket takes whole at once
  // is finished here: handing its completion to the context instead made the
  // scheduler poll the reactor once more and run one more handler per
  // answer. A loop rather than a call per step, so a long queue does not
  // nest.
  void Pump(const std::shared_ptr<Session>& s) {
    while (!s->writing && !s->closed && !s->steps.empty()) {
      WriteStep& step = s->steps.front();
      if (step.Delay.count() > 0 && !s->waited) {
        s->writing = true;
        s->timer.expires_after(step.Delay);
        s->timer.async_wait([this, s](const asio::error_code& ec) {
          s->writing = false;
          if (ec || s->closed) return;
          s->waited = true;
          Pump(s);
        });
        return;
      }
      if (step.Trickle.count() > 0 && s->trickled < step.Bytes.size()) {
        s->writing = true;
        asio::async_write(s->socket, asio::buffer(step.Bytes.data() + s->trickled, 1),
                          [this, s](const asio::error_code& ec, std::size_t) {
                            if (s->closed) return;
                            if (ec) {
                              End(s, nullptr);
                              return;
                            }
                            ++s->trickled;
                            WriteStep& current = s->steps.front();
                            if (s->trickled < current.Bytes.size()) {
                              s->timer.expires_after(current.Trickle);
                              s->timer.async_wait([this, s](const asio::error_code& wait) {
                                s->writing = false;
                                if (wait || s->closed) return;
                                Pump(s);
                              });
                            } else {
                              Done(s);
                            }
                          });
        return;
      }
      std::size_t sent = 0;
      if (step.Trickle.count() == 0 && !step.Bytes.empty()) {
        // The socket is non-blocking for the session's own calls: a full
        // send buffer answers "would block" and the rest goes asynchronously.
        asio::error_code ec;
        sent = s->socket.write_some(asio::buffer(step.Bytes), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
          sent = 0;
        } else if (ec) {
          End(s, nullptr);
          return;
        }
      }
      if (step.Trickle.count() > 0 || sent == step.Bytes.size()) {
        if (!Finish(s)) return;
        continue;
      }
      s->writing = true;
      asio::async_write(s->socket, asio::buffer(step.Bytes.data() + sent, step.Bytes.size() - sent),
                        [this, s](const asio::error_code& ec, std::size_t) {
                          if (s->closed) return;
                          if (ec) {
                            End(s, nullptr);
                            return;
                          }
                          Done(s);
                        });
      return;
    }
  }
  // The front step is written, by a handler.
  void Done(const std::shared_ptr<Session>& s) {
    if (Finish(s)) Pump(s);
  }
  // Takes the written front step off the queue; false when it ended the
  // session or restarted the listener, so nothing more is written.
  bool Finish(const std::shared_ptr<Session>& s) {
    WriteStep step = std::move(s->steps.front());
    s->steps.pop_front();
    s->queuedBytes -= step.Bytes.size();
    s->core.Recycle(std::move(step.Bytes));
    s->writing = false;
    s->waited = false;
    s->trickled = 0;
    if (step.RestartAfter) {
      RestartListening();
      return false;
    }
    if (step.CloseAfter) {
      End(s, step.CloseReason != nullptr ? step.CloseReason : "the fault plan closed it");
      return false;
    }
    return true;
  }
  void End(const std::shared_ptr<Session>& s, const char* reason) {
    if (s->closed) return;
    s->closed = true;
    asio::error_code ignored;
    s->timer.cancel();
    s->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    s->socket.close(ignored);
    sessions.erase(s->core.Id());
    count.store(sessions.size());
    server.SessionEnded(s->core.Id(), reason);
  }
  void EndAll(const char* reason) {
    auto all = sessions;
    for (auto& [id, s] : all) End(s, reason);
  }
  // The listener is open again before any session ends: a client that sees
  // its connection drop and reconnects at once finds the port listening,
  // however late this thread runs on a busy machine.
  void RestartListening() {
    const std::uint16_t port = server.Port();
    Unlisten();
    try {
      Listen(port);
    } catch (const std::exception&) {
      server.WriteLog(server.Name() + " could not listen again on its port");
    }
    EndAll("the server restarts");
  }
  void SendTo(std::uint64_t id, const Boxed& body, std::int32_t method, std::int32_t channel, bool closeAfter = false) {
    const auto it = sessions.find(id);
    if (it == sessions.end()) return;
    const auto s = it->second;
    WriteStep step;
    try {
      step.Bytes = s->core.Frame(body, method, channel);
    } catch (const std::exception&) {
      server.WriteLog(server.Name() + " could not encode a push for session " + std::to_string(id));
      if (closeAfter) End(s, "its player logged in on another session");
      return;
    }
    if (closeAfter) {
      step.CloseAfter = true;
      step.CloseReason = "its player logged in on another session";
    }
    Queue(s, std::move(step));
  }
};

// ---------------------------------------------------------------- server

LoopbackServer::LoopbackServer(std::string name, ServerSettings settings)
    : name_(std::move(name)), settings_(std::move(settings)), io_(std::make_unique<Io>(*this)) {
  if (!settings_.Clock) throw std::invalid_argument("a loopback server needs a clock");
  // A cipher that cannot be made would fail at the first connection, on the
  // I/O thread; refuse it here instead (without quoting the texts).
  auto ascii = [](const std::string& text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
  };
  if (settings_.CipherKey.has_value() != settings_.CipherIv.has_value() ||
      (settings_.CipherKey && (!ascii(*settings_.CipherKey, 32) || !ascii(*settings_.CipherIv, 16))))
    throw std::invalid_argument("the cipher key must be 32 and the IV 16 ASCII characters, or both absent");
  port_ = settings_.Port;
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Start() {
  if (io_->running.load()) return;
  // One thread runs the context (the I/O thread, or the owner's once it has
  // joined it): Asio then queues a completion made on that thread without
  // waking anything. Other threads still post to it safely.
  io_->context = std::make_unique<asio::io_context>(1);
  try {
    if (CurrentFault().Kind != FaultKind::NotListening) {
      io_->Listen(Port());
      std::lock_guard guard(lock_);
      port_ = io_->acceptor->local_endpoint().port();
    } else {
      // Even a server that refuses needs its port.
      io_->Hold(Port());
      std::lock_guard guard(lock_);
      port_ = io_->acceptor->local_endpoint().port();
    }
  } catch (...) {
    io_->acceptor.reset();
    io_->context.reset();
    throw;
  }
  io_->running.store(true);
  asio::io_context* context = io_->context.get();
  io_->thread = std::thread([context] {
    auto guard = asio::make_work_guard(*context);
    context->run();
  });
  WriteLog(name_ + " listening on 127.0.0.1:" + std::to_string(Port()));
}

void LoopbackServer::Stop() {
  if (!io_->running.exchange(false)) return;
  io_->context->stop();
  io_->thread.join();
  // The thread is gone: what it owned is closed here.
  io_->EndAll("the server stops");
  io_->Unlisten();
  // The aborted handlers still hold their sessions: let them run out here,
  // so no socket or timer outlives the context it belongs to.
  io_->context->restart();
  io_->context->poll();
  io_->sessions.clear();
  io_->context.reset();
  WriteLog(name_ + " stopped");
}

void LoopbackServer::Restart() {
  Stop();
  Start();
}

bool LoopbackServer::IsRunning() const { return io_->running.load(); }

std::uint16_t LoopbackServer::Port() const {
  std::lock_guard guard(lock_);
  return port_;
}

Vessa::Networking::IPEndPoint LoopbackServer::EndPoint() const { return {"127.0.0.1", Port()}; }

void LoopbackServer::SetFault(const Fault& fault) {
  FaultKind before = FaultKind::None;
  {
    std::lock_guard guard(lock_);
    before = fault_.Kind;
    fault_ = fault;
    answerFault_.store(TakenByAnswer(fault.Kind), std::memory_order_release);
  }
  if (!io_->running.load()) return;
  const bool close = fault.Kind == FaultKind::NotListening && before != FaultKind::NotListening;
  const bool open = fault.Kind != FaultKind::NotListening && before == FaultKind::NotListening;
  if (!close && !open) return;
  // The listener belongs to the I/O thread; wait until it has changed, so a
  // connect made after this call sees the new state.
  std::promise<void> done;
  auto changed = done.get_future();
  asio::post(*io_->context, [this, close, &done] {
    if (close) {
      io_->Refuse();
    } else {
      try {
        io_->Listen(Port());
      } catch (const std::exception&) {
        WriteLog(name_ + " could not listen again on its port");
      }
    }
    done.set_value();
  });
  changed.wait();
}

Fault LoopbackServer::CurrentFault() const {
  std::lock_guard guard(lock_);
  return fault_;
}

std::vector<JournalEntry> LoopbackServer::Journal() const {
  std::lock_guard guard(lock_);
  std::vector<JournalEntry> entries;
  entries.reserve(journal_.size());
  for (const auto& e : journal_) entries.push_back({e.Session, *e.Type, e.Channel, e.Body, e.Order});
  return entries;
}

std::size_t LoopbackServer::SessionCount() const { return io_->count.load(); }

void LoopbackServer::WriteLog(const std::string& line) const {
  if (settings_.Log) settings_.Log(line);
}

void LoopbackServer::SessionEnded(std::uint64_t session, const char* reason) {
  if (reason != nullptr) WriteLog(name_ + " session " + std::to_string(session) + " closed: " + reason);
  OnSessionEnded(session);
}

std::shared_ptr<PacketFormatter> LoopbackServer::MakeCodec() const {
  std::shared_ptr<const Vessa::Networking::AesKey> key;
  if (settings_.CipherKey && settings_.CipherIv)
    key = std::make_shared<Vessa::Networking::AesKey>(*settings_.CipherKey, *settings_.CipherIv);
  return PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, true, key);
}

std::shared_ptr<ServerCodec> LoopbackServer::MakeSessionCodec() const {
  std::shared_ptr<const Vessa::Networking::AesKey> key;
  if (settings_.CipherKey && settings_.CipherIv)
    key = std::make_shared<Vessa::Networking::AesKey>(*settings_.CipherKey, *settings_.CipherIv);
  return std::make_shared<ServerCodec>(std::move(key));
}

Boxed LoopbackServer::Error(std::string_view status) {
  auto e = std::make_shared<Vessa::ErrorResult>();
  e->StatusCode = std::string(status);
  return Boxed(e);
}

void LoopbackServer::PushFromOwner(std::uint64_t session, const Boxed& body) {
  if (!io_->running.load()) return;
  asio::post(*io_->context, [this, session, body] { io_->SendTo(session, body, 1, 0); });
}

void LoopbackServer::Dispatch(SessionCore& session, const Vessa::NullableString& key, const Boxed& body,
                              std::int32_t channel, std::vector<WriteStep>& steps) {
  static const std::string none;
  const std::string& type = key ? *key : none;
  const auto dot = type.rfind('.');
  const std::string_view shortName = dot == std::string::npos ? std::string_view(type) : std::string_view(type).substr(dot + 1);
  std::optional<std::string> refusal;
  {
    std::lock_guard guard(lock_);
    if (fault_.Kind == FaultKind::Refuse && (fault_.Type.empty() || fault_.Type == shortName)) refusal = fault_.Status;
    // A long run keeps the newest entries; the order numbers go on.
    if (journal_.size() >= JournalLimit) journal_.erase(journal_.begin(), journal_.begin() + JournalLimit / 2);
    if (lastType_ == nullptr || *lastType_ != type) {
      auto name = typeNames_.find(type);
      if (name == typeNames_.end()) name = typeNames_.insert(type).first;
      lastType_ = &*name;
    }
    journal_.push_back({session.Id(), lastType_, channel, body, ++order_});
  }
  std::vector<Outgoing> out;
  try {
    if (refusal) out.push_back(Outgoing::Answer(Error(*refusal), channel));
    else if (type.empty()) out.push_back(Outgoing::Answer(Error("BadRequest"), channel));
    else out = Serve(session.Id(), shortName, body, channel);
  } catch (const std::exception& e) {
    WriteLog(name_ + " session " + std::to_string(session.Id()) + " failed to serve " + std::string(shortName) + ": " +
             e.what());
    out.clear();
    out.push_back(Outgoing::Answer(Error("ServerInternalError"), channel));
  }
  // Pushes to other sessions go to their own queues.
  const auto other = [&](const Outgoing& o) { return o.Session != 0 && o.Session != session.Id(); };
  if (std::any_of(out.begin(), out.end(), other)) {
    std::vector<Outgoing> mine;
    for (auto& o : out) {
      if (other(o)) io_->SendTo(o.Session, o.Body, o.Method, o.Channel, o.CloseAfter);
      else mine.push_back(std::move(o));
    }
    out = std::move(mine);
  }
  const std::size_t before = steps.size();
  try {
    Plan(session, std::move(out), steps);
  } catch (const std::exception&) {
    // An answer that cannot be encoded must not end the I/O thread; none of
    // this request's steps go.
    steps.resize(before);
    WriteLog(name_ + " session " + std::to_string(session.Id()) + " could not encode the answer to " +
             std::string(shortName));
    try {
      steps.push_back(WriteStep{session.Frame(Error("ServerInternalError"), 5, channel)});
    } catch (const std::exception&) {
    }
  }
}

void LoopbackServer::Plan(SessionCore& session, std::vector<Outgoing> out, std::vector<WriteStep>& steps) {
  Fault fault;
  const bool hasAnswer = std::any_of(out.begin(), out.end(), [](const Outgoing& o) { return o.IsAnswer; });
  // The flag only spares the lock: the fault itself is read under it, so a
  // fault set meanwhile goes to this answer or to the next, as with the lock.
  if (hasAnswer && answerFault_.load(std::memory_order_acquire)) {
    std::lock_guard guard(lock_);
    if (TakenByAnswer(fault_.Kind)) {
      // A one-shot fault: the next answer takes it.
      fault = fault_;
      fault_ = Fault{};
      answerFault_.store(false, std::memory_order_relaxed);
    }
  }
  for (const auto& o : out) {
    if (!o.IsAnswer || fault.Kind == FaultKind::None) {
      steps.push_back({session.Frame(o.Body, o.Method, o.Channel)});
      continue;
    }
    switch (fault.Kind) {
      case FaultKind::CloseAfterBytes: {
        WriteStep step{session.Frame(o.Body, o.Method, o.Channel)};
        const auto keep = static_cast<std::size_t>(std::max(0, fault.Bytes));
        if (keep < step.Bytes.size()) step.Bytes.resize(keep);
        step.CloseAfter = true;
        steps.push_back(std::move(step));
        break;
      }
      case FaultKind::Delay: {
        WriteStep step{session.Frame(o.Body, o.Method, o.Channel)};
        step.Delay = fault.Wait;
        steps.push_back(std::move(step));
        break;
      }
      case FaultKind::NeverAnswer: break;
      case FaultKind::OtherChannel: steps.push_back({session.Frame(o.Body, o.Method, fault.Channel)}); break;
      case FaultKind::Twice:
        steps.push_back({session.Frame(o.Body, o.Method, o.Channel)});
        steps.push_back({session.Frame(o.Body, o.Method, o.Channel)});
        break;
      case FaultKind::Unrequested:
        steps.push_back({session.Frame(o.Body, o.Method, fault.Channel)});
        steps.push_back({session.Frame(o.Body, o.Method, o.Channel)});
        break;
      case FaultKind::Garbage: steps.push_back({GarbageFrame(session, o, fault)}); break;
      case FaultKind::Replace: steps.push_back({session.Frame(fault.Body, o.Method, o.Channel)}); break;
      case FaultKind::Trickle: {
        WriteStep step{session.Frame(o.Body, o.Method, o.Channel)};
        step.Trickle = std::max(fault.Wait, std::chrono::milliseconds(1));
        steps.push_back(std::move(step));
        break;
      }
      case FaultKind::Restart: {
        WriteStep step;
        step.RestartAfter = true;
        steps.push_back(std::move(step));
        break;
      }
      case FaultKind::None:
      case FaultKind::NotListening:
      case FaultKind::AcceptAndClose:
      case FaultKind::Refuse: break;
    }
  }
}

namespace {

void PutLength(std::vector<std::uint8_t>& frame, std::int32_t length) {
  const auto u = static_cast<std::uint32_t>(length);
  for (int i = 0; i < 4; ++i) frame[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> LoopbackServer::GarbageFrame(SessionCore& session, const Outgoing& answer,
                                                       const Fault& fault) {
  std::vector<std::uint8_t> frame(TcpPacketFrame::HeaderSize);
  frame[0] = TcpPacketFrame::HeaderByte(answer.Method, answer.Channel);
  const bool cipher = settings_.CipherKey && settings_.CipherIv;
  std::shared_ptr<Vessa::Networking::AesKey> key;
  if (cipher) key = std::make_shared<Vessa::Networking::AesKey>(*settings_.CipherKey, *settings_.CipherIv);
  auto encipher = [&](std::vector<std::uint8_t> plain) {
    if (!key) return plain;
    Vessa::Networking::AesCbcTransform aes(key->Key(), key->Iv(), Vessa::Networking::AesCbcTransform::Direction::Encrypt);
    return aes.Transform(plain);
  };
  // The answer's own BSON body, without the wrapping layers.
  auto bson = [&] {
    Vessa::BsonDataWriter writer;
    return BsonOf(writer, answer.Body);
  };
  std::vector<std::uint8_t> body;
  switch (fault.Garbage) {
    case GarbageKind::NegativeLength: PutLength(frame, -1); return frame;
    case GarbageKind::Length: PutLength(frame, fault.Length); return frame;
    case GarbageKind::BadPadding: {
      if (!key) {
        body.assign(16, 0xEE);
        break;
      }
      // One block whose plaintext ends in 0: no PKCS7 padding ends so.
      Vessa::Networking::AesCbcTransform aes(key->Key(), key->Iv(), Vessa::Networking::AesCbcTransform::Direction::Encrypt);
      const std::vector<std::uint8_t> zeros(16, 0);
      body = aes.Transform(zeros);
      body.resize(16);
      break;
    }
    case GarbageKind::LyingLz4Length: {
      std::vector<std::uint8_t> packed = Vessa::LZ4Codec::Pickle(bson());
      // The stated length is larger than what the block unpacks to.
      std::uint32_t stated = 0;
      std::memcpy(&stated, packed.data(), 4);
      stated += 100;
      std::memcpy(packed.data(), &stated, 4);
      body = encipher(std::move(packed));
      break;
    }
    case GarbageKind::LyingBsonLength: {
      std::vector<std::uint8_t> document = bson();
      if (document.size() >= 4) {
        std::uint32_t stated = 0;
        std::memcpy(&stated, document.data(), 4);
        stated += 1000;
        std::memcpy(document.data(), &stated, 4);
      }
      body = encipher(Vessa::LZ4Codec::Pickle(document));
      break;
    }
  }
  (void)session;
  PutLength(frame, static_cast<std::int32_t>(body.size()));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

}  // namespace Vavovi::Servers
