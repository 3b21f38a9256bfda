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
#include <type_traits>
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
    if (next_ == end_) [[unlikely]] NextChunk();
    T* node = ::new (static_cast<void*>(next_)) T(std::forward<A>(args)...);
    ++next_;
    return *node;
  }

  // Ends every node made; the chunks stay for the next ones.
  void Reset() {
    if (chunks_.empty()) return;
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (std::size_t c = 0; c <= chunk_; ++c) {
        Slot* first = chunks_[c].Slots.get();
        Slot* last = c == chunk_ ? next_ : first + chunks_[c].Size;
        for (Slot* s = first; s != last; ++s) std::launder(reinterpret_cast<T*>(s))->~T();
      }
    }
    chunk_ = 0;
    next_ = chunks_[0].Slots.get();
    end_ = next_ + chunks_[0].Size;
  }

private:
  struct alignas(T) Slot {
    std::byte Bytes[sizeof(T)];
  };
  struct Chunk {
    std::unique_ptr<Slot[]> Slots;
    std::size_t Size;
  };
  // The next chunk, kept from before a Reset or new, twice the last one's
  // size up to 1024 nodes. Out of line: Make stays a few instructions.
  [[gnu::noinline]] void NextChunk() {
    if (!chunks_.empty() && chunk_ + 1 < chunks_.size()) {
      ++chunk_;
    } else {
      const std::size_t size = chunks_.empty() ? 16 : std::min<std::size_t>(chunks_.back().Size * 2, 1024);
      chunks_.push_back(Chunk{std::make_unique_for_overwrite<Slot[]>(size), size});
      chunk_ = chunks_.size() - 1;
    }
    next_ = chunks_[chunk_].Slots.get();
    end_ = next_ + chunks_[chunk_].Size;
  }

  std::vector<Chunk> chunks_;
  std::size_t chunk_ = 0;  // the chunk being filled
  Slot* next_ = nullptr;   // its first free slot
  Slot* end_ = nullptr;    // its end
};

}  // namespace Vessa::Internal
