#include "framework/foundation/local_object_id.h"

#include <random>

#include "framework/foundation/errors.h"

namespace Vessa {

namespace {

int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// One generator per thread: ids may be made off the main thread, and sharing
// one engine between threads would be a data race.
std::mt19937& Generator() {
  thread_local std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

const Loid Loid::Empty{};

std::string Loid::Generate(int len) {
  if (len < 0) throw ArgumentOutOfRangeException("len");
  // Indices 0 to 34: the trailing '0' of Chars is never drawn.
  std::uniform_int_distribution<std::size_t> pick(0, Chars.size() - 2);
  std::string id(static_cast<std::size_t>(len), '\0');
  for (char& c : id) c = Chars[pick(Generator())];
  return id;
}

Loid Loid::Create(int len) { return Loid(Generate(len)); }

Loid Loid::Create(const NullableString& prefix, int len) {
  return Loid(prefix.value_or(std::string()) + "-" + Generate(len));
}

int Loid::CompareTo(const Loid& other) const { return Sign(_id.compare(other._id)); }

int Loid::CompareTo(const NullableString& otherText) const {
  if (!otherText) return -1;
  return Sign(ToString().compare(*otherText));
}

}  // namespace Vessa
