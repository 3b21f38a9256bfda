#pragma once
// The hand-written binary writer and reader the encoding benchmarks measure
// the generic record operations against: the same bytes, with nothing but a
// bounds check per value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/foundation/text.h"

namespace Bench {

struct Out {
  std::vector<std::uint8_t> b;
  std::size_t n = 0;
  template <class T>
  void Put(T v) {
    if (n + sizeof v > b.size()) b.resize((n + sizeof v) * 2);
    std::memcpy(b.data() + n, &v, sizeof v);
    n += sizeof v;
  }
  void Str(const Vessa::NullableString& s) {
    const std::size_t len = s ? s->size() : 0;
    Put(static_cast<std::uint16_t>(len));
    if (n + len > b.size()) b.resize((n + len) * 2);
    if (len) std::memcpy(b.data() + n, s->data(), len);
    n += len;
  }
};

struct In {
  const std::uint8_t* p;
  const std::uint8_t* end;
  template <class T>
  T Get() {
    if (static_cast<std::size_t>(end - p) < sizeof(T)) throw std::out_of_range("end");
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
  }
  std::string Str() {
    const auto n = Get<std::uint16_t>();
    if (static_cast<std::size_t>(end - p) < n) throw std::out_of_range("end");
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    return s;
  }
};

}  // namespace Bench
