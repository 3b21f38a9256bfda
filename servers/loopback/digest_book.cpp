/*
 * Issues random hex digests and later checks them against a list with one entry per player and
 * scope. Issue takes its bytes from a shared pool and writes the entry; Redeem and IsLatest look
 * that entry up, and only Redeem can mark it used. One mutex guards both the pool and the entries.
 */
#include "servers/loopback/digest_book.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

namespace Vavovi::Servers {

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  // Zero bytes skip the draw and give an empty string.
  if (bytes > 0 && RAND_bytes(raw.data(), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("the random source failed");
  std::string out = Hex(raw);
  OPENSSL_cleanse(raw.data(), raw.size());
  return out;
}

std::string Hex(std::span<const unsigned char> raw) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out(raw.size() * 2, '0');
  for (std::size_t i = 0; i < raw.size(); ++i) {
    out[2 * i] = Digits[raw[i] >> 4];
    out[2 * i + 1] = Digits[raw[i] & 15];
  }
  return out;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // The sizes are compared first because CRYPTO_memcmp reads the same count from both texts.
  return a.size() == b.size() && (a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0);
}

namespace {
std::int64_t Millis(Vessa::DateTime t) { return t.Ticks() / Vessa::TimeSpan::TicksPerMillisecond; }
}  // namespace

std::string DigestBook::Issue(std::int64_t playerId, std::string_view scope, Vessa::DateTime time) {
  std::lock_guard guard(lock_);
  constexpr std::size_t Bytes = 16;
  // 1024 bytes serve 64 digests of 16, so the 65th draws again. poolUsed_ starts at 1024, which
  // makes the first call fill the pool, and it is reset only after a successful draw, so a failure
  // leaves the pool spent.
  if (pool_.size() - poolUsed_ < Bytes) {
    if (RAND_bytes(pool_.data(), static_cast<int>(pool_.size())) != 1) throw std::runtime_error("the random source failed");
    poolUsed_ = 0;
  }
  const std::span<unsigned char> drawn(pool_.data() + poolUsed_, Bytes);
  poolUsed_ += Bytes;
  std::string digest = Hex(drawn);
  OPENSSL_cleanse(drawn.data(), drawn.size());
  // A player keeps one live digest per scope: an older one is replaced, in
  // its entry (whose texts keep their room).
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.PlayerId == playerId && e.Scope == scope; });
  if (it == entries_.end()) {
    entries_.push_back({playerId, std::string(scope), digest, time, false});
  } else {
    it->Digest.assign(digest);
    it->Time = time;
    it->Used = false;
  }
  return digest;
}

DigestBook::Check DigestBook::Redeem(std::int64_t playerId, std::string_view scope, std::string_view digest,
                                     Vessa::DateTime stated, Vessa::DateTime now) {
  std::lock_guard guard(lock_);
  for (auto& e : entries_) {
    if (e.PlayerId != playerId || e.Scope != scope) continue;
    // A wrong digest, a used one and a different stated time all answer Unknown, before the age is
    // looked at.
    if (!SameSecret(e.Digest, digest) || e.Used || Millis(e.Time) != Millis(stated)) return Check::Unknown;
    // With a lifetime of one minute, a digest of 10:00:00 is accepted at 10:01:00 and expired one
    // tick later; a clock before 10:00:00 counts as expired too.
    if (lifetime_.Ticks > 0 && (now.Ticks() > e.Time.Ticks() + lifetime_.Ticks || now.Ticks() < e.Time.Ticks()))
      return Check::Expired;
    if (singleUse_) e.Used = true;
    return Check::Accepted;
  }
  return Check::Unknown;
}

bool DigestBook::IsLatest(std::int64_t playerId, std::string_view scope, std::string_view digest) const {
  std::lock_guard guard(lock_);
  for (const auto& e : entries_)
    if (e.PlayerId == playerId && e.Scope == scope) return SameSecret(e.Digest, digest);
  return false;
}

}  // namespace Vavovi::Servers
