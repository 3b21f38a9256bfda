/*
 * Keeps a process-wide list of boards in the order they were provided, each held weakly and keyed
 * by the address of its registration handle.
 */
#include "game/view/board_view/board_service.h"

#include <algorithm>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vavovi::Game {
namespace {

struct Entry {
  const void* Key;
  std::weak_ptr<DudodBoard> Board;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

class Registration final : public Vessa::IDisposable {
public:
  void Dispose() override {
    auto& e = Entries();
    e.erase(std::remove_if(e.begin(), e.end(), [this](const Entry& x) { return x.Key == this; }), e.end());
  }
  // Dropping the last handle ends the registration too, and a second Dispose finds nothing to
  // erase. The entry goes before the address that is its key can be reused.
  ~Registration() override { Dispose(); }
};

}  // namespace

std::shared_ptr<DudodBoard> DudodBoardService::Get() {
  const auto& e = Entries();
  for (auto it = e.rbegin(); it != e.rend(); ++it)
    if (auto board = it->Board.lock()) return board;
  return nullptr;
}

std::shared_ptr<Vessa::IDisposable> DudodBoardService::Provide(const std::shared_ptr<DudodBoard>& board) {
  if (!board) throw Vessa::ArgumentNullException("board");
  auto registration = std::make_shared<Registration>();
  Entries().push_back({registration.get(), board});
  return registration;
}

}  // namespace Vavovi::Game
