#include "framework/net/tcp_socket_client.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
// Asio's handler fences are std::atomic_thread_fence, which GCC's
// ThreadSanitizer build warns it cannot model. Handlers reach the I/O
// thread through the io_context's locked queue, which orders them anyway.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "framework/foundation/errors.h"

namespace Vessa::Networking {

// Completion handlers hold a plain pointer to the state: they live in the
// state's own io_context and run only on its thread, which holds the state
// for as long as it runs. A handler left when the thread stops is destroyed
// with the io_context, without running, so it must not own the state.
//
// A send finding nothing queued and no write under way writes on the
// caller's thread what the socket takes at once, so a lone request costs
// no wake-up of the I/O thread; only what is left over is queued for it.
// That write holds the lock, and so does everything on the I/O thread that
// opens or closes the socket or starts a write: the descriptor written to
// is the open connection's, and frames never interleave.
struct TcpSocketClient::Impl {
  explicit Impl(Handlers h) : handlers(std::move(h)), work(asio::make_work_guard(io)) {}

  Handlers handlers;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::thread thread;

  // Touched on the I/O thread only, except where the lock is held: the
  // socket's opening and closing, `writing` and `open` change under it.
  asio::ip::tcp::socket socket{io};
  std::array<std::uint8_t, 64 * 1024> readBuffer{};
  bool writing = false;
  bool open = false;  // the current connection has not ended yet
  // The owner's tag of the connection this thread opened last: the bytes
  // and events of that connection carry it, even when a new Connect has
  // changed `tag` while they were being handed on.
  std::uint64_t openTag = 0;

  asio::steady_timer wakeTimer{io};

  std::atomic<bool> stopping{false};
  std::atomic<bool> connected{false};
  mutable std::mutex lock;  // guards the fields below
  // Changed under the lock, read without it too: the read path asks after
  // every run of bytes whether its connection is still the current one,
  // and must not wait for a caller's thread that holds the lock over a
  // write.
  std::atomic<std::uint64_t> generation{0};
  std::uint64_t tag = 0;  // the owner's tag of the current connection
  std::deque<std::vector<std::uint8_t>> outgoing;
  std::size_t queuedBytes = 0;  // outgoing plus the array being written
  std::size_t maxQueuedBytes = 8 * 1024 * 1024;
  std::optional<IPEndPoint> remote;
  // The generation whose socket is connected and may be written to from
  // the caller's thread; 0 while none is.
  std::uint64_t writable = 0;
  std::atomic<bool> stopped{false};
  // The wake-up asked for and not yet raised, posted or armed. A request
  // asks for one each time it is sent; while an earlier one is in force
  // the call returns without posting, so a request costs the I/O thread
  // no wake-up of its own.
  bool wakeArmed = false;
  std::chrono::steady_clock::time_point wakeAt{};

  // Writes what the connected socket takes without blocking, with the lock
  // held; answers the bytes written (0 when it would block or failed: the
  // I/O thread's write then meets the failure and ends the connection).
  std::size_t WriteNow(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n =
          ::send(socket.native_handle(), bytes.data() + done, bytes.size() - done, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
    return done;
  }

  std::uint64_t Generation() const { return generation.load(); }

  template <class F, class... A>
  void Raise(const F& handler, A&&... args) {
    if (handler && !stopping.load()) handler(std::forward<A>(args)...);
  }

  // Ends the current connection once: closes the socket, drops queued
  // sends, then raises the one terminal event.
  void End(std::uint64_t gen, std::exception_ptr error, bool silent = false) {
    std::uint64_t owner = 0;
    {
      const std::lock_guard g(lock);
      if (gen != generation || !open) return;
      open = false;
      writable = 0;
      outgoing.clear();
      queuedBytes = 0;
      remote.reset();
      owner = tag;
      connected.store(false);
      asio::error_code ignored;
      socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      socket.close(ignored);
    }
    if (silent) return;
    if (error) {
      // Handed on, not copied: the owner queues it for its main thread, and
      // this thread keeps no share of it that could outlive that thread's
      // use. ThreadSanitizer cannot see the exception's reference count (it
      // lives in the uninstrumented runtime) and took the last release here
      // for a free racing with the main thread's read.
      Raise(handlers.Error, owner, std::move(error));
    } else {
      Raise(handlers.Closed, owner);
    }
  }

  void StartConnect(std::uint64_t gen, const IPEndPoint& endPoint) {
    asio::error_code ec;
    const asio::ip::address address = asio::ip::make_address(endPoint.Address(), ec);
    {
      const std::lock_guard g(lock);
      // A newer Connect came after this one was posted; its own start
      // follows, with its own tag.
      if (gen != generation) return;
      asio::error_code ignored;
      socket.close(ignored);
      writing = false;
      open = true;
      openTag = tag;
      if (!ec) {
        socket.async_connect(asio::ip::tcp::endpoint(address, static_cast<std::uint16_t>(endPoint.Port())),
                             [self = this, gen](const asio::error_code& error) { self->OnConnect(gen, error); });
      }
    }
    if (ec) End(gen, std::make_exception_ptr(std::system_error(ec)));
  }

  void OnConnect(std::uint64_t gen, const asio::error_code& error) {
    if (gen != Generation() || !open) return;
    if (error) {
      End(gen, std::make_exception_ptr(std::system_error(error)));
      return;
    }
    asio::error_code ec;
    socket.set_option(asio::ip::tcp::no_delay(true), ec);
    const auto peer = socket.remote_endpoint(ec);
    {
      const std::lock_guard g(lock);
      if (gen == generation && !stopping.load()) writable = gen;
      if (!ec) {
        try {
          remote = IPEndPoint(peer.address().to_string(), peer.port());
        } catch (const std::exception&) {
          // An address form the end point does not take (an IPv6 scope):
          // the peer stays unknown.
        }
      }
    }
    connected.store(true);
    Raise(handlers.Connected, openTag);
    if (gen != Generation() || !open) return;
    Read(gen);
    Pump(gen);
  }

  void Read(std::uint64_t gen) {
    socket.async_read_some(asio::buffer(readBuffer),
                           [self = this, gen](const asio::error_code& error, std::size_t n) {
                             self->OnRead(gen, error, n);
                           });
  }

  void OnRead(std::uint64_t gen, const asio::error_code& error, std::size_t n) {
    if (gen != Generation() || !open) return;
    if (error) {
      if (error == asio::error::eof || error == asio::error::connection_reset ||
          error == asio::error::operation_aborted) {
        End(gen, nullptr);
      } else {
        End(gen, std::make_exception_ptr(std::system_error(error)));
      }
      return;
    }
    try {
      Raise(handlers.Received, openTag, std::span<const std::uint8_t>(readBuffer.data(), n));
    } catch (...) {
      End(gen, std::current_exception());
      return;
    }
    if (gen != Generation() || !open) return;
    Read(gen);
  }

  // Writes the queued arrays one after another. The array being written
  // is owned by its completion handler, so dropping the queue (a new
  // connect, an end) never frees bytes a write may still read.
  void Pump(std::uint64_t gen) {
    if (!connected.load()) return;
    auto next = std::make_shared<std::vector<std::uint8_t>>();
    const std::lock_guard g(lock);
    if (writing || gen != generation || outgoing.empty()) return;
    *next = std::move(outgoing.front());
    outgoing.pop_front();
    writing = true;
    asio::async_write(socket, asio::buffer(*next),
                      [self = this, gen, next](const asio::error_code& error, std::size_t) {
                        self->OnWrite(gen, error, next->size());
                      });
  }

  void OnWrite(std::uint64_t gen, const asio::error_code& error, std::size_t written) {
    {
      const std::lock_guard g(lock);
      if (gen != generation || !open) return;
      queuedBytes -= std::min(queuedBytes, written);
      writing = false;
    }
    if (error) {
      if (error == asio::error::operation_aborted) {
        End(gen, nullptr);
      } else {
        End(gen, std::make_exception_ptr(std::system_error(error)));
      }
      return;
    }
    Pump(gen);
  }

  // Runs on the I/O thread for each wake-up WakeAfter posted; every post
  // is earlier than the one before it, so the last one is in force.
  void ArmWake(std::chrono::steady_clock::time_point at) {
    {
      const std::lock_guard g(lock);
      if (!wakeArmed || wakeAt != at) return;
    }
    wakeTimer.expires_at(at);
    wakeTimer.async_wait([self = this, at](const asio::error_code& error) {
      // A wait replaced by an earlier one ends as aborted; only the one in
      // force wakes the owner.
      if (error) return;
      {
        const std::lock_guard g(self->lock);
        if (!self->wakeArmed || self->wakeAt != at) return;
        self->wakeArmed = false;
      }
      self->Raise(self->handlers.Wake);
    });
  }
};

TcpSocketClient::TcpSocketClient(Handlers handlers) : impl_(std::make_shared<Impl>(std::move(handlers))) {
  // The thread keeps the state alive for as long as it runs.
  impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
}

TcpSocketClient::~TcpSocketClient() { Stop(); }

void TcpSocketClient::Stop() {
  if (impl_->stopped.exchange(true)) return;
  impl_->stopping.store(true);
  impl_->connected.store(false);
  {
    const std::lock_guard g(impl_->lock);
    impl_->writable = 0;
  }
  asio::post(impl_->io, [impl = impl_.get()] {
    asio::error_code ignored;
    {
      const std::lock_guard g(impl->lock);
      impl->socket.close(ignored);
    }
    impl->work.reset();
    impl->io.stop();
  });
  if (impl_->thread.get_id() == std::this_thread::get_id()) {
    // Stopped from one of its own handlers: the thread ends by itself once
    // the handler returns, holding the state until then.
    impl_->thread.detach();
  } else {
    impl_->thread.join();
  }
}

void TcpSocketClient::Connect(const IPEndPoint& endPoint, std::uint64_t tag) {
  if (impl_->stopped.load()) return;
  std::uint64_t gen = 0;
  {
    const std::lock_guard g(impl_->lock);
    gen = ++impl_->generation;
    impl_->writable = 0;
    impl_->tag = tag;
    impl_->outgoing.clear();
    impl_->queuedBytes = 0;
    impl_->remote.reset();
  }
  impl_->connected.store(false);
  asio::post(impl_->io, [impl = impl_.get(), gen, endPoint] {
    if (gen == impl->Generation()) impl->StartConnect(gen, endPoint);
  });
}

TcpSocketClient::SendResults TcpSocketClient::Send(std::vector<std::uint8_t> bytes) {
  std::uint64_t gen = 0;
  {
    const std::lock_guard g(impl_->lock);
    if (!impl_->connected.load()) return SendResults::NotConnected;
    if (impl_->queuedBytes > 0 && impl_->queuedBytes + bytes.size() > impl_->maxQueuedBytes)
      return SendResults::QueueFull;
    gen = impl_->generation;
    if (impl_->writable == gen && !impl_->writing && impl_->outgoing.empty()) {
      const std::size_t done = impl_->WriteNow(bytes);
      if (done == bytes.size()) return SendResults::Queued;
      bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(done));
    }
    impl_->queuedBytes += bytes.size();
    impl_->outgoing.push_back(std::move(bytes));
  }
  asio::post(impl_->io, [impl = impl_.get(), gen] { impl->Pump(gen); });
  return SendResults::Queued;
}

std::size_t TcpSocketClient::MaxQueuedBytes() const {
  const std::lock_guard g(impl_->lock);
  return impl_->maxQueuedBytes;
}

void TcpSocketClient::SetMaxQueuedBytes(std::size_t bytes) {
  const std::lock_guard g(impl_->lock);
  impl_->maxQueuedBytes = bytes;
}

void TcpSocketClient::WakeAfter(std::chrono::steady_clock::duration after) {
  if (impl_->stopped.load()) return;
  const auto at = std::chrono::steady_clock::now() + after;
  {
    const std::lock_guard g(impl_->lock);
    if (impl_->wakeArmed && impl_->wakeAt <= at) return;
    impl_->wakeArmed = true;
    impl_->wakeAt = at;
  }
  asio::post(impl_->io, [impl = impl_.get(), at] { impl->ArmWake(at); });
}

void TcpSocketClient::Close() {
  const std::uint64_t gen = impl_->Generation();
  asio::post(impl_->io, [impl = impl_.get(), gen] { impl->End(gen, nullptr, true); });
}

bool TcpSocketClient::IsConnected() const { return impl_->connected.load(); }

std::optional<IPEndPoint> TcpSocketClient::RemoteEndPoint() const {
  const std::lock_guard g(impl_->lock);
  return impl_->remote;
}

}  // namespace Vessa::Networking
