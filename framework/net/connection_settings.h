#pragma once
// ConnectionSettings: what one server connection may be tuned by without a
// new build. The application reads them from its settings and hands them to
// the transport (TcpNetworkClient::ApplySettings); the defaults are the
// ones a connection has when nothing is set.
//
// The caps are sized to the protocol: the largest message of the game,
// login and guild servers is far below a mebibyte, so a few MiB leave room
// and keep one hostile frame from costing hundreds of MiB.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"

namespace Vessa::Networking {

class AesKey;

struct ConnectionSettings {
  static constexpr std::int32_t DefaultMaxUnpackedLength = 4 * 1024 * 1024;
  // The unpacked cap plus what LZ4 and the cipher add at most to it.
  static constexpr std::int32_t DefaultMaxBodyLength = DefaultMaxUnpackedLength + DefaultMaxUnpackedLength / 255 + 64;
  static constexpr std::size_t DefaultMaxOutgoingBytes = 8 * 1024 * 1024;

  TimeSpan ConnectTimeOut = TimeSpan::FromSeconds(10);
  // How long a request waits for its reply.
  TimeSpan RequestTimeOut = TimeSpan::FromSeconds(7);
  // The largest body a received frame may state.
  std::int32_t MaxBodyLength = DefaultMaxBodyLength;
  // The largest content a received LZ4 frame may unpack to.
  std::int32_t MaxUnpackedLength = DefaultMaxUnpackedLength;
  // Bytes queued for sending and not yet written; past it a send fails
  // with "Full".
  std::size_t MaxOutgoingBytes = DefaultMaxOutgoingBytes;
  // The AES key (32 characters) and IV (16 characters) texts of an
  // enciphered connection; absent for a connection without cipher. See
  // docs/network.md for what a key shipped in a client protects.
  NullableString CipherKey;
  NullableString CipherIv;

  // The key of CipherKey and CipherIv, or null when either is absent.
  std::shared_ptr<const AesKey> MakeCipherKey() const;
};

}  // namespace Vessa::Networking
