#include "servers/loopback/server_codec.h"

#include <lz4.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>

#include "framework/foundation/errors.h"
#include "framework/net/aes_transform.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/cryptographic_exception.h"
#include "framework/net/packet_body_codecs.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/lz4_codec.h"
#include "framework/types/object_type.h"

namespace Vavovi::Servers {

using Vessa::Boxed;
using Vessa::Networking::AesCbcTransform;

VESSA_DEFINE_TYPE(PreparedDocument, "Vavovi.Servers.PreparedDocument", nullptr)

std::uint64_t PreparedDocument::NewStamp() {
  // Shared by every server and session of the process: a session's codec
  // never meets two documents of one stamp from different owners.
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
VESSA_DEFINE_ABSTRACT_TYPE(ServerCodec, "Vavovi.Servers.ServerCodec", &Vessa::Networking::PacketFormatter::StaticType())

std::vector<std::uint8_t> BsonOf(Vessa::BsonDataWriter& writer, const Boxed& body) {
  if (const auto prepared = ExactlyAs<PreparedDocument>(body)) return prepared->Bytes;
  writer.Reset();
  Vessa::ObjectType::WriteObject(&writer, body, false);
  return writer.ToBytes();
}

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The size of an element's value from `at` on, for the element types the
// record writer emits (and a few fixed-size others); nothing for any other
// type or a value that runs past `end`.
std::optional<std::size_t> ValueSize(std::uint8_t type, std::size_t at, std::size_t end,
                                     std::span<const std::uint8_t> doc) {
  std::size_t size = 0;
  switch (type) {
    case 0x0A: size = 0; break;                       // null
    case 0x08: size = 1; break;                       // boolean
    case 0x10: size = 4; break;                       // int32
    case 0x01: case 0x09: case 0x11: case 0x12: size = 8; break;  // double, date-time, timestamp, int64
    case 0x02: case 0x03: case 0x04: case 0x05: {     // string, document, array, binary
      if (end - at < 4) return std::nullopt;
      const std::uint32_t n = Le32(doc.data() + at);
      if (type == 0x02) size = 4 + static_cast<std::size_t>(n);
      else if (type == 0x05) size = 5 + static_cast<std::size_t>(n);
      else size = n;
      if (size < 4) return std::nullopt;
      break;
    }
    default: return std::nullopt;
  }
  if (size > end - at) return std::nullopt;
  return size;
}

// Where the top-level element `key` starts and how long it is.
std::optional<std::pair<std::size_t, std::size_t>> FindTop(std::span<const std::uint8_t> doc, std::string_view key) {
  if (doc.size() < 5) return std::nullopt;
  const std::size_t stated = Le32(doc.data());
  if (stated != doc.size() || doc.back() != 0) return std::nullopt;
  const std::size_t end = doc.size() - 1;  // the closing zero
  std::size_t at = 4;
  while (at < end) {
    const std::size_t start = at;
    const std::uint8_t type = doc[at++];
    const auto* name = doc.data() + at;
    const void* nul = std::memchr(name, 0, end - at);
    if (nul == nullptr) return std::nullopt;
    const auto nameLength = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - name);
    at += nameLength + 1;
    const auto size = ValueSize(type, at, end, doc);
    if (!size) return std::nullopt;
    at += *size;
    if (std::string_view(reinterpret_cast<const char*>(name), nameLength) == key)
      return std::pair{start, at - start};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> TopElement(std::span<const std::uint8_t> document, std::string_view key) {
  const auto found = FindTop(document, key);
  if (!found) return std::nullopt;
  return document.subspan(found->first, found->second);
}

std::optional<Replaced> ReplaceTopElement(std::span<const std::uint8_t> document, std::string_view key,
                                          std::span<const std::uint8_t> element) {
  const auto found = FindTop(document, key);
  if (!found) return std::nullopt;
  const std::size_t size = document.size() - found->second + element.size();
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  Replaced out;
  out.Bytes.reserve(size);
  out.Bytes.insert(out.Bytes.end(), document.begin(), document.begin() + static_cast<std::ptrdiff_t>(found->first));
  out.Bytes.insert(out.Bytes.end(), element.begin(), element.end());
  out.Bytes.insert(out.Bytes.end(), document.begin() + static_cast<std::ptrdiff_t>(found->first + found->second),
                   document.end());
  const auto n = static_cast<std::uint32_t>(size);
  for (int i = 0; i < 4; ++i) out.Bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  out.ElementEnd = found->first + element.size();
  return out;
}

bool MoveTopElementLast(std::vector<std::uint8_t>& document, std::string_view key) {
  const auto found = FindTop(document, key);
  if (!found) return false;
  const auto [start, length] = *found;
  // The element, then everything after it up to the closing zero, which
  // stays last.
  const std::vector<std::uint8_t> element(document.begin() + static_cast<std::ptrdiff_t>(start),
                                          document.begin() + static_cast<std::ptrdiff_t>(start + length));
  const std::size_t end = document.size() - 1;
  std::memmove(document.data() + start, document.data() + start + length, end - start - length);
  std::memcpy(document.data() + end - length, element.data(), length);
  return true;
}

namespace {

// Where the final sequence of an LZ4 block starts and how many literals it
// carries (a block always ends in literals only); nothing for a block that
// does not walk.
std::optional<std::pair<std::size_t, std::size_t>> LastSequence(std::span<const std::uint8_t> block) {
  const std::size_t size = block.size();
  std::size_t at = 0;
  auto more = [&](std::size_t& length) {
    std::uint8_t b = 255;
    while (b == 255) {
      if (at >= size) return false;
      b = block[at++];
      length += b;
    }
    return true;
  };
  while (at < size) {
    const std::size_t token = at++;
    std::size_t literals = block[token] >> 4;
    if (literals == 15 && !more(literals)) return std::nullopt;
    if (literals > size - at) return std::nullopt;
    at += literals;
    if (at == size) return std::pair{token, literals};
    if (size - at < 2) return std::nullopt;
    at += 2;
    std::size_t match = block[token] & 15;
    if (match == 15 && !more(match)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// One LZ4 stream, reset cheaply before each packet: every packet is still
// an independent block, as the client's codec unpacks it, without clearing
// the whole table each time.
struct ServerCodec::Lz4Stream {
  Lz4Stream() : stream(LZ4_createStream()) {
    if (stream == nullptr) throw std::bad_alloc();
  }
  ~Lz4Stream() { LZ4_freeStream(stream); }
  Lz4Stream(const Lz4Stream&) = delete;
  Lz4Stream& operator=(const Lz4Stream&) = delete;
  LZ4_stream_t* stream;
};

// What the codec keeps of one stretch of a prepared document. An LZ4 block
// is a run of sequences, each literals then a back-reference, except the
// last, which holds literals only. The back-references of a stretch packed
// on its own point inside it, so its block stands anywhere in a larger one:
// its first sequence's literals are joined to the literals before it (the
// last literals of the stretch before and the changing bytes between), and
// its last sequence's literals to what follows, in one rewritten token. The
// decoder's limits near a block's end hold too, since each stretch's block
// met them at its own end and more follows it. AES-CBC goes block by block
// from the IV, so the whole cipher blocks of the same leading plaintext come
// out the same every time: the first stretch keeps them.
struct ServerCodec::Stretch {
  std::size_t Offset = 0;
  std::vector<std::uint8_t> Bytes;
  // A stretch whose block is one run of literals goes as literals.
  bool Literals = true;
  std::size_t FirstLiterals = 0;
  std::uint8_t MatchNibble = 0;
  // From the first sequence's offset to the last sequence's token.
  std::vector<std::uint8_t> Body;
  std::size_t LastLiterals = 0;
  // The first stretch only: the whole cipher blocks of the frame's length
  // and the stretch's block up to its last sequence.
  std::vector<std::uint8_t> Cipher;
  // With at least two kept cipher blocks: the plaintext from the last of
  // them to the stretch's last sequence. A frame enciphered from the kept
  // blocks needs no more of the stretch's plaintext than this.
  std::vector<std::uint8_t> PlainTail;
};

// AES-CBC with PKCS7 over one cipher context that is set up once and never
// started again: every message of the session still goes from the IV, since
// CBC mixes each block with the cipher block before it, and a message's
// first block is also mixed with the last cipher block the context chained
// from and the IV, which leaves the IV's mixing alone. Setting the context
// up again per message costs more than a heartbeat's whole cipher work.
class ServerCodec::Cbc {
public:
  static constexpr std::size_t Block = AesCbcTransform::BlockSize;

  Cbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, bool encrypt)
      : ctx_(EVP_CIPHER_CTX_new()), encrypt_(encrypt) {
    if (ctx_ == nullptr) throw Vessa::Networking::CryptographicException();
    const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc() : key.size() == 24 ? EVP_aes_192_cbc()
                               : key.size() == 32 ? EVP_aes_256_cbc() : nullptr;
    if (cipher == nullptr || iv.size() != Block) {
      EVP_CIPHER_CTX_free(ctx_);
      throw Vessa::Networking::CryptographicException(Vessa::Networking::CryptoMessages::InvalidKeySize);
    }
    std::copy(iv.begin(), iv.end(), iv_.begin());
    chain_ = iv_;
    // Padding is the codec's own: the context only ever sees whole blocks.
    if (EVP_CipherInit_ex(ctx_, cipher, nullptr, key.data(), iv_.data(), encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx_, 0) != 1) {
      EVP_CIPHER_CTX_free(ctx_);
      throw Vessa::Networking::CryptographicException();
    }
  }
  ~Cbc() { EVP_CIPHER_CTX_free(ctx_); }
  Cbc(const Cbc&) = delete;
  Cbc& operator=(const Cbc&) = delete;

  // Enciphers `length` bytes at the start of `buffer` in place, padding
  // included (the buffer holds EncryptedLength(length) bytes), as if the
  // chain went on from the cipher block `from` (the IV for a whole message).
  void Encrypt(std::span<std::uint8_t> buffer, std::size_t length, std::span<const std::uint8_t, Block> from) {
    const std::size_t total = AesCbcTransform::EncryptedLength(length);
    if (buffer.size() < total) throw Vessa::ArgumentOutOfRangeException("length");
    const auto pad = static_cast<std::uint8_t>(total - length);
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.begin() + static_cast<std::ptrdiff_t>(total),
              pad);
    for (std::size_t i = 0; i < Block; ++i) buffer[i] ^= static_cast<std::uint8_t>(from[i] ^ chain_[i]);
    Run(buffer.data(), buffer.data(), total);
    std::copy_n(buffer.data() + total - Block, Block, chain_.begin());
  }
  // The plaintext of a whole message, its padding checked and removed, in
  // `out` (resized).
  void Decrypt(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& out) {
    if (input.empty() || input.size() % Block != 0)
      throw Vessa::Networking::CryptographicException(Vessa::Networking::CryptoMessages::IncompleteBlock);
    out.resize(input.size());
    Run(input.data(), out.data(), input.size());
    for (std::size_t i = 0; i < Block; ++i) out[i] ^= static_cast<std::uint8_t>(chain_[i] ^ iv_[i]);
    std::copy_n(input.data() + input.size() - Block, Block, chain_.begin());
    const std::uint8_t pad = out.back();
    bool good = pad >= 1 && pad <= Block;
    for (std::size_t i = 0; good && i < pad; ++i) good = out[out.size() - 1 - i] == pad;
    if (!good) throw Vessa::Networking::CryptographicException(Vessa::Networking::CryptoMessages::BadPadding);
    out.resize(out.size() - pad);
  }
  std::span<const std::uint8_t, Block> Iv() const { return iv_; }

private:
  // Whole blocks only, without padding: EVP_Cipher goes to the cipher
  // itself, past EVP_CipherUpdate's partial-block buffering. It answers the
  // bytes done (a provider's cipher) or 1 (a legacy one), 0 or less on
  // failure.
  void Run(const std::uint8_t* in, std::uint8_t* out, std::size_t length) {
    if (broken_ || length == 0 || length % Block != 0 ||
        length > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        EVP_Cipher(ctx_, out, in, static_cast<unsigned int>(length)) <= 0) {
      // The chain is unknown after a failure: start again from the IV.
      Restart();
      throw Vessa::Networking::CryptographicException();
    }
  }
  void Restart() {
    broken_ = EVP_CipherInit_ex(ctx_, nullptr, nullptr, nullptr, iv_.data(), encrypt_ ? 1 : 0) != 1;
    chain_ = iv_;
  }

  EVP_CIPHER_CTX* ctx_;
  bool encrypt_;
  bool broken_ = false;
  std::array<std::uint8_t, Block> iv_{};
  // The cipher block the context chains the next block with.
  std::array<std::uint8_t, Block> chain_{};
};

ServerCodec::ServerCodec(std::shared_ptr<const Vessa::Networking::AesKey> key)
    : body_(std::make_unique<Vessa::Networking::BsonPacketFormatter>()),
      bson_(std::make_unique<Vessa::BsonDataWriter>()),
      frameWriter_(std::make_unique<Vessa::BinaryDataWriter>()),
      lz4_(std::make_unique<Lz4Stream>()) {
  if (key) {
    encryptor_ = std::make_unique<Cbc>(key->Key(), key->Iv(), true);
    decryptor_ = std::make_unique<Cbc>(key->Key(), key->Iv(), false);
  }
}

ServerCodec::~ServerCodec() = default;

bool ServerCodec::Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                         Vessa::NullableString& typeName, Boxed& obj) {
  std::span<const std::uint8_t> frame = Body(data, offset, length);
  if (decryptor_) {
    decryptor_->Decrypt(frame, plain_);
    frame = plain_;
  }
  // The framework's LZ4 layer, into the codec's own array instead of a new
  // one per request: the stated length refused above the connection's cap
  // before anything is unpacked, and the block must give exactly that many
  // bytes.
  const std::int32_t stated = Vessa::LZ4Codec::UnpickledLength(frame);
  if (stated > maxUnpacked_) throw Vessa::ArgumentException("LZ4 block is corrupted, or invalid length has been given.");
  if (unpacked_.size() < static_cast<std::size_t>(stated)) unpacked_.resize(static_cast<std::size_t>(stated));
  Vessa::LZ4Codec::UnpickleInto(frame, unpacked_);
  // Read by the framework's BSON layer, which keeps its reader from request
  // to request (and reads the message's fields into values of its own).
  const bool read = body_->Decode(unpacked_, 0, stated, typeName, obj);
  // A rare large request's room is let go.
  if (unpacked_.size() > Vessa::Networking::BsonPacketFormatter::KeptDocument)
    std::vector<std::uint8_t>().swap(unpacked_);
  return read;
}

void ServerCodec::SetMaxUnpackedLength(std::int32_t length) {
  maxUnpacked_ = std::clamp(length, 0, Vessa::LZ4Codec::MaxUnpickledLength);
}

void ServerCodec::Pack(Vessa::BinaryDataWriter& writer, std::span<const std::uint8_t> content,
                       std::size_t literalsBelow) {
  if (content.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) throw Vessa::OverflowException();
  const auto n = static_cast<int>(content.size());
  const int bound = LZ4_compressBound(n);
  const std::int32_t at = writer.Offset();
  if (bound > std::numeric_limits<std::int32_t>::max() - 16 - at) throw Vessa::OverflowException();
  writer.SetOffset(at + bound);
  writer.EnsureBufferOffset();
  if (content.size() < literalsBelow) {
    // One run of literals, the block LZ4 itself writes when it finds no
    // match: a heartbeat-sized answer has next to nothing to find, and the
    // search (and the cache lines of its table) cost more than the answer's
    // whole cipher work.
    std::uint8_t* out = writer.MutableBuffer().data() + at;
    std::size_t length = content.size();
    *out++ = static_cast<std::uint8_t>(std::min<std::size_t>(length, 15) << 4);
    if (length >= 15) {
      for (length -= 15; length >= 255; length -= 255) *out++ = 255;
      *out++ = static_cast<std::uint8_t>(length);
    }
    if (!content.empty()) std::memcpy(out, content.data(), content.size());
    writer.SetOffset(static_cast<std::int32_t>(out - writer.MutableBuffer().data()) + n);
    return;
  }
  // Reset, the stream forgets the last packet: each block stands alone.
  LZ4_resetStream_fast(lz4_->stream);
  const int packed =
      LZ4_compress_fast_continue(lz4_->stream, reinterpret_cast<const char*>(content.data()),
                                 reinterpret_cast<char*>(writer.MutableBuffer().data() + at), n, bound, 1);
  if (packed <= 0) throw Vessa::InvalidOperationException();
  writer.SetOffset(at + packed);
}

namespace {

// A token and the literal length's extra bytes, then the literals.
void WriteRun(Vessa::BinaryDataWriter& writer, std::span<const std::uint8_t> literals, std::uint8_t matchNibble) {
  std::size_t length = literals.size();
  const std::int32_t at = writer.Offset();
  const std::size_t room = 2 + length / 255 + length;
  if (room > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 16 - at)) throw Vessa::OverflowException();
  writer.SetOffset(at + static_cast<std::int32_t>(room));
  writer.EnsureBufferOffset();
  std::uint8_t* const begin = writer.MutableBuffer().data() + at;
  std::uint8_t* out = begin;
  *out++ = static_cast<std::uint8_t>(std::min<std::size_t>(length, 15) << 4 | matchNibble);
  if (length >= 15) {
    for (length -= 15; length >= 255; length -= 255) *out++ = 255;
    *out++ = static_cast<std::uint8_t>(length);
  }
  if (!literals.empty()) std::memcpy(out, literals.data(), literals.size());
  out += literals.size();
  writer.SetOffset(at + static_cast<std::int32_t>(out - begin));
}

}  // namespace

const ServerCodec::Stretch& ServerCodec::StretchOf(std::size_t index, std::size_t offset,
                                                   std::span<const std::uint8_t> bytes, bool stamped) {
  if (index < kept_.size()) {
    Stretch& kept = kept_[index];
    const bool same = kept.Offset == offset && kept.Bytes.size() == bytes.size() &&
                      (stamped || std::equal(bytes.begin(), bytes.end(), kept.Bytes.begin()));
    if (same) {
      ++reusedStretches_;
      if (stamped) ++stampedStretches_;
      if (index == 0) reusedHead_ = true;
      return kept;
    }
  }
  if (index >= kept_.size()) kept_.resize(index + 1);
  Stretch& s = kept_[index];
  s = Stretch{};
  s.Offset = offset;
  s.Bytes.assign(bytes.begin(), bytes.end());
  Vessa::BinaryDataWriter packed;
  Pack(packed, bytes);
  const auto block = packed.Buffer().first(static_cast<std::size_t>(packed.Offset()));
  const auto last = LastSequence(block);
  if (!last || last->first == 0 || last->second > bytes.size()) return s;
  // The first sequence: its token, the literal length's extra bytes, the
  // literals.
  std::size_t at = 1;
  std::size_t first = block[0] >> 4;
  if (first == 15) {
    std::uint8_t b = 255;
    while (b == 255 && at < last->first) first += (b = block[at++]);
    if (b == 255) return s;
  }
  if (first > last->first - at || last->first - at - first < 2 || first + last->second > bytes.size()) return s;
  s.Literals = false;
  s.FirstLiterals = first;
  s.MatchNibble = static_cast<std::uint8_t>(block[0] & 15);
  s.Body.assign(block.begin() + static_cast<std::ptrdiff_t>(at + first),
                block.begin() + static_cast<std::ptrdiff_t>(last->first));
  s.LastLiterals = last->second;
  if (encryptor_ && offset == 0 && bytes.size() >= 4) {
    // The frame starts with the document's length, which the stretch holds.
    const std::size_t plain = 4 + last->first;
    s.Cipher.resize(AesCbcTransform::EncryptedLength(plain));
    std::memcpy(s.Cipher.data(), bytes.data(), 4);
    std::memcpy(s.Cipher.data() + 4, block.data(), last->first);
    const std::size_t whole = plain / AesCbcTransform::BlockSize * AesCbcTransform::BlockSize;
    if (whole >= 2 * AesCbcTransform::BlockSize)
      s.PlainTail.assign(s.Cipher.begin() + static_cast<std::ptrdiff_t>(whole - AesCbcTransform::BlockSize),
                         s.Cipher.begin() + static_cast<std::ptrdiff_t>(plain));
    encryptor_->Encrypt(s.Cipher, plain, encryptor_->Iv());
    s.Cipher.resize(whole);
  }
  return s;
}

bool ServerCodec::PackStretches(Vessa::BinaryDataWriter& writer, const PreparedDocument& prepared) {
  const std::span<const std::uint8_t> document = prepared.Bytes;
  const std::vector<PreparedDocument::Range>& changing = prepared.Changing;
  std::size_t at = 0;
  for (const auto& r : changing)
    if (r.Offset < at || r.Length > document.size() || r.Offset > document.size() - r.Length) return false;
    else at = r.Offset + r.Length;
  // The stretches of a document of the kept stamp, size and ranges are the
  // kept ones (the stamp's promise): comparing 3 KiB again per login cost
  // more than the rest of the kept-stretch work. Until this document's
  // stretches are all kept, no stamp is held, so a failure halfway leaves
  // the next document to be compared.
  const bool stamped = prepared.Stamp != 0 && prepared.Stamp == keptStamp_ && document.size() == keptSize_ &&
                       changing == keptChanging_;
  keptStamp_ = 0;
  // Literals from `pending` on are not written yet.
  std::size_t pending = 0;
  std::size_t index = 0;
  auto stretch = [&](std::size_t begin, std::size_t end) {
    if (end == begin) return;
    const Stretch& s = StretchOf(index++, begin, document.subspan(begin, end - begin), stamped);
    if (s.Literals) return;
    if (begin == 0 && !s.PlainTail.empty()) {
      // Encode copies the kept cipher blocks over the frame's start (the
      // content's length, just written, and this stretch's block) and
      // enciphers on from the last of them or the one before: only the
      // plaintext from that one on is written.
      const std::int32_t frame = writer.Offset() - 4;
      writer.SetOffset(frame + static_cast<std::int32_t>(s.Cipher.size() - AesCbcTransform::BlockSize));
      writer.WriteRawBytes(s.PlainTail);
    } else {
      WriteRun(writer, document.subspan(pending, begin + s.FirstLiterals - pending), s.MatchNibble);
      writer.WriteRawBytes(s.Body);
    }
    pending = end - s.LastLiterals;
  };
  at = 0;
  for (const auto& r : changing) {
    stretch(at, r.Offset);
    at = r.Offset + r.Length;
  }
  stretch(at, document.size());
  kept_.resize(index);
  WriteRun(writer, document.subspan(pending), 0);
  keptStamp_ = prepared.Stamp;
  keptSize_ = document.size();
  keptChanging_ = changing;
  return true;
}

void ServerCodec::Encode(Vessa::BinaryDataWriter& writer, const Boxed& obj) {
  const std::int32_t start = writer.Offset();
  const auto head = EncodeLeavingHead(writer, obj);
  if (!head.empty()) std::memcpy(writer.MutableBuffer().data() + start, head.data(), head.size());
}

void ServerCodec::WriteFrame(std::vector<std::uint8_t>& frame, const Boxed& body, std::uint8_t headerByte) {
  // The kept cipher blocks go from the kept stretch straight into the frame:
  // through the writer they were copied twice, 3 KiB each for a login.
  constexpr auto HeaderSize = static_cast<std::size_t>(Vessa::Networking::TcpPacketFrame::HeaderSize);
  frameWriter_->Reset();
  frameWriter_->SetOffset(static_cast<std::int32_t>(HeaderSize));
  const auto head = EncodeLeavingHead(*frameWriter_, body);
  const std::int32_t end = frameWriter_->Offset();
  frameWriter_->SetOffset(0);
  frameWriter_->WriteByte(headerByte);
  frameWriter_->WriteInt32(end - static_cast<std::int32_t>(HeaderSize));
  const auto written = frameWriter_->Buffer().first(static_cast<std::size_t>(end));
  frame.clear();
  frame.reserve(written.size());
  frame.insert(frame.end(), written.begin(), written.begin() + static_cast<std::ptrdiff_t>(HeaderSize));
  frame.insert(frame.end(), head.begin(), head.end());
  frame.insert(frame.end(), written.begin() + static_cast<std::ptrdiff_t>(HeaderSize + head.size()), written.end());
}

std::span<const std::uint8_t> ServerCodec::EncodeLeavingHead(Vessa::BinaryDataWriter& writer, const Boxed& obj) {
  reusedHead_ = false;
  reusedStretches_ = 0;
  stampedStretches_ = 0;
  const auto prepared = ExactlyAs<PreparedDocument>(obj);
  std::vector<std::uint8_t> own;
  std::span<const std::uint8_t> document;
  if (prepared) {
    document = prepared->Bytes;
  } else {
    bson_->Reset();
    Vessa::ObjectType::WriteObject(bson_.get(), obj, false);
    own = bson_->ToBytes();
    document = own;
  }
  if (document.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) throw Vessa::OverflowException();

  // The LZ4 frame: the content's length, then one block.
  const std::int32_t start = writer.Offset();
  writer.WriteInt32(static_cast<std::int32_t>(document.size()));
  const bool stretches = prepared && !prepared->Changing.empty() && document.size() >= 5 &&
                         Le32(document.data()) == document.size();
  if (!stretches || !PackStretches(writer, *prepared)) {
    writer.SetOffset(start + 4);
    Pack(writer, document, SmallDocument);
  }
  if (!encryptor_) return {};

  // Enciphered in place, the padding's room made first. Kept cipher blocks
  // stand for the plaintext they were made from (PackStretches wrote only
  // the plaintext from the last of them on); the rest goes on from the last
  // of them, or from the one before it when less than a block follows them.
  const auto plainLength = static_cast<std::size_t>(writer.Offset() - start);
  const std::size_t cipherLength = AesCbcTransform::EncryptedLength(plainLength);
  if (cipherLength > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - start))
    throw Vessa::OverflowException();
  const std::vector<std::uint8_t>* head = stretches && !kept_.empty() && kept_[0].Offset == 0 ? &kept_[0].Cipher : nullptr;
  std::size_t kept = 0;
  if (head && plainLength >= 2 * AesCbcTransform::BlockSize)
    kept = std::min(head->size(),
                    (plainLength - AesCbcTransform::BlockSize) / AesCbcTransform::BlockSize * AesCbcTransform::BlockSize);
  writer.SetOffset(start + static_cast<std::int32_t>(cipherLength));
  writer.EnsureBufferOffset();
  const auto buffer = writer.MutableBuffer().subspan(static_cast<std::size_t>(start), cipherLength);
  if (kept > 0) {
    const std::span<const std::uint8_t, Cbc::Block> from(head->data() + kept - Cbc::Block, Cbc::Block);
    encryptor_->Encrypt(buffer.subspan(kept), plainLength - kept, from);
    return std::span<const std::uint8_t>(head->data(), kept);
  }
  encryptor_->Encrypt(buffer, plainLength, encryptor_->Iv());
  return {};
}

}  // namespace Vavovi::Servers
