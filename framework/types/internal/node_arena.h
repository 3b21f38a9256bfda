#pragma once
// Storage for the child readers of one parsed document (or of one value read
// at a time): they live until the arena is reset or goes, so callers may
// hold several at once. Chunks grow from small (a packet of a few fields) to
// large (a data table), so each allocation serves many nodes, and are kept
// across resets, so an arena reset after every value reads a whole table in
// the same few cache-warm chunks.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Vessa::Internal {

template <class T>
class NodeArena {
public:
  NodeArena() = default;
  NodeArena(const NodeArena&) = delete;
  NodeArena& operator=(const NodeArena&) = delete;
  ~NodeArena() { Reset(); }

  template <class... A>
  T& Make(A&&... args) {
    if (chunk_ < chunks_.size() && used_ == chunks_[chunk_].Size) {
      ++chunk_;
      used_ = 0;
    }
    if (chunk_ == chunks_.size()) {
      const std::size_t size = chunks_.empty() ? 16 : std::min<std::size_t>(chunks_.back().Size * 2, 1024);
      chunks_.push_back(Chunk{std::make_unique_for_overwrite<Slot[]>(size), size});
    }
    T* node = ::new (static_cast<void*>(&chunks_[chunk_].Slots[used_])) T(std::forward<A>(args)...);
    ++used_;
    return *node;
  }

  // Ends every node made; the chunks stay for the next ones.
  void Reset() {
    for (std::size_t c = 0; c <= chunk_ && c < chunks_.size(); ++c) {
      const std::size_t n = c == chunk_ ? used_ : chunks_[c].Size;
      for (std::size_t i = 0; i < n; ++i) std::launder(reinterpret_cast<T*>(&chunks_[c].Slots[i]))->~T();
    }
    chunk_ = 0;
    used_ = 0;
  }

private:
  struct alignas(T) Slot {
    std::byte Bytes[sizeof(T)];
  };
  struct Chunk {
    std::unique_ptr<Slot[]> Slots;
    std::size_t Size;
  };
  std::vector<Chunk> chunks_;
  std::size_t chunk_ = 0;  // the chunk being filled
  std::size_t used_ = 0;   // nodes made in it
};

}  // namespace Vessa::Internal
