#pragma once
// Login digests handed from one server to the next: the login server issues
// one for the game server, the game server one for the guild server. A
// digest is 128 bits from the cryptographic random source, bound to a player,
// a scope (the guild id, or empty) and the time the answer carried, and
// compared in constant time.
//
// Threads: any; one lock.
#include <array>
#include <cstdint>
#include <span>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/datetime.h"

namespace Vavovi::Servers {

// `bytes` bytes of the cryptographic random source as lower-case hex.
std::string RandomHex(std::size_t bytes);
// The same for bytes already drawn from it.
std::string Hex(std::span<const unsigned char> raw);
// Constant-time comparison of two texts (the length is not hidden).
bool SameSecret(std::string_view a, std::string_view b);

class DigestBook {
public:
  enum class Check { Accepted, Unknown, Expired };

  // `lifetime` zero: a digest never expires. `singleUse`: a redeemed digest
  // is gone.
  DigestBook(Vessa::TimeSpan lifetime, bool singleUse) : lifetime_(lifetime), singleUse_(singleUse) {}

  std::string Issue(std::int64_t playerId, std::string_view scope, Vessa::DateTime time);
  // Accepted when `digest` was issued for this player and scope at `stated`
  // (to the millisecond, what the wire keeps of a time), is unused, and `now`
  // is at most the lifetime after its time.
  Check Redeem(std::int64_t playerId, std::string_view scope, std::string_view digest, Vessa::DateTime stated,
               Vessa::DateTime now);
  // Whether `digest` is the last one issued for the player and scope (the
  // stored-digest login), whatever its use or age.
  bool IsLatest(std::int64_t playerId, std::string_view scope, std::string_view digest) const;

private:
  struct Entry {
    std::int64_t PlayerId;
    std::string Scope;
    std::string Digest;
    Vessa::DateTime Time;
    bool Used;
  };
  Vessa::TimeSpan lifetime_;
  bool singleUse_;
  mutable std::mutex lock_;
  std::vector<Entry> entries_;
  // Bytes drawn from the random source ahead, each handed out once and wiped
  // (a draw costs about a microsecond and a half whatever its size, which
  // every login would pay).
  std::array<unsigned char, 1024> pool_{};
  std::size_t poolUsed_ = 1024;
};

}  // namespace Vavovi::Servers
