/*
 * Keeps one shared cache pointer in a function-local static, created null on first use, so reading
 * it before the application sets it is valid.
 */
#include "game/board/board_services.h"

#include "model/cache/game_data_cache.h"

namespace Vavovi::Game {
namespace {
std::shared_ptr<Storage::GameDataCache>& Cache() {
  static std::shared_ptr<Storage::GameDataCache> cache;
  return cache;
}
}  // namespace

const std::shared_ptr<Storage::GameDataCache>& BoardServices::DataCache() { return Cache(); }
void BoardServices::SetDataCache(std::shared_ptr<Storage::GameDataCache> cache) { Cache() = std::move(cache); }

}  // namespace Vavovi::Game
