// Outside bytes received on a connection: the first byte picks the codec
// chain (body format, LZ4, AES) and the rest is the byte stream, cut into
// frames and decoded by the receive filter, and also decoded whole as one
// body. A message that decodes must encode again, and a binary chain must
// decode its own encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "fuzz_records.h"

namespace {

using Vessa::Networking::AesKey;
using Vessa::Networking::PacketFormatter;

std::shared_ptr<PacketFormatter> Chain(std::uint8_t selector) {
  static const auto key = std::make_shared<AesKey>("0123456789abcdef0123456789abcdef", "fedcba9876543210");
  const auto format = static_cast<Vessa::PacketFormats>(selector % 4);
  return PacketFormatter::CreatePacketFormatter(format, (selector & 4) != 0, (selector & 8) != 0 ? key : nullptr);
}

// Encodes the message again; when that works and `mustRead` is set, the
// frame must decode. (A message may fail to encode: a type registered
// without a writer reads as an object that cannot be written.)
void EncodeAgain(PacketFormatter& chain, const Vessa::Boxed& obj, bool mustRead) {
  Vessa::BinaryDataWriter buffer;
  std::vector<std::uint8_t> frame;
  try {
    frame = Vessa::Networking::TcpPacketFrame::Frame(buffer, chain, obj, 5, 1);
  } catch (const Vessa::Exception&) {
    return;
  }
  if (!mustRead) return;
  Vessa::NullableString name;
  Vessa::Boxed again;
  const auto n = static_cast<std::int32_t>(frame.size());
  bool read = false;
  try {
    read = chain.Decode(frame, Vessa::Networking::TcpPacketFrame::HeaderSize,
                        n - Vessa::Networking::TcpPacketFrame::HeaderSize, name, again);
  } catch (const Vessa::Exception&) {
  }
  if (!read) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRecords::Register();
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const auto chain = Chain(selector);
  const bool binary = (selector % 4) == 0 || (selector % 4) == 1;

  Vessa::Networking::VessaPackageFilter filter;
  filter.SetFormatter(chain);
  filter.SetMaxBodyLength(1 << 20);
  const auto handler = [&](const std::shared_ptr<Vessa::Networking::ObjectPackageInfo>& package) {
    const auto method = static_cast<std::int32_t>(package->Method());
    if (method < 0 || method > 7 || package->Channel() < 0 || package->Channel() > 31) std::abort();
    EncodeAgain(*chain, package->Body(), binary);
  };
  // Fed in two reads, so that frames cut across reads are covered too.
  const std::size_t cut = rest.size() / 2;
  try {
    if (filter.Filter(rest.first(cut), handler)) filter.Filter(rest.subspan(cut), handler);
  } catch (const Vessa::Exception&) {
  }

  try {
    Vessa::NullableString name;
    Vessa::Boxed obj;
    if (chain->Decode(rest, 0, static_cast<std::int32_t>(rest.size()), name, obj)) EncodeAgain(*chain, obj, false);
  } catch (const Vessa::Exception&) {
  }
  return 0;
}
