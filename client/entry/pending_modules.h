#pragma once
// The application modules whose work later parts of the client bring. Each
// exists from now on as an empty module, so the start-up builds all
// fourteen in their order and every life-cycle action already reaches them
// in the place they will hold. The modules that have left this list are
// included, so the module table's readers keep seeing all fourteen here.
#include "client/app/account_network_sub_system.h"
#include "client/app/audio_sub_system.h"
#include "client/app/bootstrapper.h"
#include "client/app/game_network_sub_system.h"
#include "client/app/support_sub_system.h"
#include "client/entry/gui_sub_system.h"
#include "client/entry/resource_sub_system.h"
#include "framework/engine/rez_module.h"

namespace Vavovi {

#define DUDOD_EMPTY_MODULE(Name)                       \
  class Name final : public Vessa::Rez::RezModule {    \
  public:                                              \
    VESSA_DECLARE_TYPE()                               \
                                                       \
  private:                                             \
    friend class Vessa::Rez::RezModule;                \
    Name() = default;                                  \
  };

DUDOD_EMPTY_MODULE(CardImageSubSystem)
DUDOD_EMPTY_MODULE(GuildNetworkSubSystem)

#undef DUDOD_EMPTY_MODULE

}  // namespace Vavovi
