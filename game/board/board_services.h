#pragma once
// The application's services the board reads, declared here and filled by
// the application (client/app) at start-up; tests fill them too. Main
// thread only.
#include <memory>

namespace Vavovi::Storage {
class GameDataCache;
}

namespace Vavovi::Game {

struct BoardServices {
  // The player data cache (VavoviClientGlobal.DataCache); null
  // until the application sets it.
  static const std::shared_ptr<Storage::GameDataCache>& DataCache();
  static void SetDataCache(std::shared_ptr<Storage::GameDataCache> cache);
};

}  // namespace Vavovi::Game
