#pragma once
// Storage for the child readers of one parsed document: they live as long as
// the document, so callers may hold several at once. Chunks grow from small
// (a packet of a few fields) to large (a data table), so each allocation
// serves many nodes.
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
  ~NodeArena() {
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
      const std::size_t n = c + 1 == chunks_.size() ? used_ : chunks_[c].Size;
      for (std::size_t i = 0; i < n; ++i) std::launder(reinterpret_cast<T*>(&chunks_[c].Slots[i]))->~T();
    }
  }

  template <class... A>
  T& Make(A&&... args) {
    if (chunks_.empty() || used_ == chunks_.back().Size) {
      const std::size_t size = chunks_.empty() ? 16 : std::min<std::size_t>(chunks_.back().Size * 2, 1024);
      chunks_.push_back(Chunk{std::make_unique<Slot[]>(size), size});
      used_ = 0;
    }
    return *::new (static_cast<void*>(&chunks_.back().Slots[used_++])) T(std::forward<A>(args)...);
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
  std::size_t used_ = 0;
};

}  // namespace Vessa::Internal
