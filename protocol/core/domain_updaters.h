#pragma once
// The updaters of the game server's message domains: one per received type,
// named after it (`LevelAddNotifyUpdater` for `LevelAddNotify`). Each
// function below gives its domain's updaters in registration order, for
// ProtocolUpdaterFamily.
//
// Two shapes, each declared by a macro of this header so that every domain
// writes only its list:
// - an empty updater: Execute does nothing; the caller's continuation reads
//   the result;
// - a cache updater: Execute hands the record to the class's static `Apply`,
//   on the process-wide cache (VavoviClientGlobal::DataCache). A packet
//   without body changes nothing. `Apply` makes the change through the
//   cache's own update operation, so a record that arrives before the first
//   login is ignored there with a warning (RequireData), and it may be called
//   on any cache, as the tests do.
#include <memory>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/net/network_types.h"
#include "framework/net/network_updater.h"

namespace Vavovi::Storage {
class ClientGameDataCache;
}

namespace Vavovi::Protocol {

// The network layer's updater bases: any updater, and the updater of one
// received type.
using AnyUpdater = Vessa::Networking::NetworkUpdater<>;
template <class T>
using UpdaterOf = Vessa::Networking::NetworkUpdater<T>;
using DomainUpdaterList = std::vector<std::shared_ptr<AnyUpdater>>;

DomainUpdaterList LevelUpdaters();
DomainUpdaterList PetUpdaters();
DomainUpdaterList CookingUpdaters();
DomainUpdaterList PlayerUpdaters();
DomainUpdaterList ShopUpdaters();
DomainUpdaterList BattleUpdaters();
DomainUpdaterList DebugUpdaters();
DomainUpdaterList AdUpdaters();
DomainUpdaterList SeasonUpdaters();
DomainUpdaterList SiteUpdaters();
DomainUpdaterList GuildUpdaters();

}  // namespace Vavovi::Protocol

// The signature of NetworkUpdater<T>::Execute, written once.
#define DUDOD_UPDATER_EXECUTE_PARAMS(Type)                                               \
  (Vessa::Networking::NetworkClient & client, const Vessa::Boxed& request,                \
   const std::shared_ptr<::Vavovi::Protocol::Type>& result, const Vessa::Networking::INetworkInfo& info)

// Declares `<Type>Updater` with an empty Execute.
#define DUDOD_EMPTY_UPDATER(Type)                                                              \
  class Type##Updater final : public ::Vavovi::Protocol::UpdaterOf<::Vavovi::Protocol::Type> { \
  protected:                                                                                   \
    void Execute DUDOD_UPDATER_EXECUTE_PARAMS(Type) override {                                                     \
      (void)client;                                                                            \
      (void)request;                                                                           \
      (void)result;                                                                            \
      (void)info;                                                                              \
    }                                                                                          \
  };

// Declares `<Type>Updater` whose Execute applies the record to the cache.
// `Apply` expects a record (never null).
#define DUDOD_CACHE_UPDATER(Type)                                                              \
  class Type##Updater final : public ::Vavovi::Protocol::UpdaterOf<::Vavovi::Protocol::Type> { \
  public:                                                                                      \
    using Record = ::Vavovi::Protocol::Type;                                                   \
    static void Apply(::Vavovi::Storage::ClientGameDataCache& cache,                           \
                      const std::shared_ptr<::Vavovi::Protocol::Type>& record);                \
                                                                                               \
  protected:                                                                                   \
    void Execute DUDOD_UPDATER_EXECUTE_PARAMS(Type) override;                                                      \
  };

// Defines a cache updater's Execute; in the domain's .cpp, which includes
// vavovi_client_global.h.
#define DUDOD_CACHE_UPDATER_EXECUTE(Type)                                     \
  void Type##Updater::Execute DUDOD_UPDATER_EXECUTE_PARAMS(Type) {                           \
    (void)client;                                                             \
    (void)request;                                                            \
    (void)info;                                                               \
    if (result) Apply(::Vavovi::Protocol::VavoviClientGlobal::DataCache(), result); \
  }
#define DUDOD_NO_EXECUTE(Type)

// One element of a domain's list: a new updater of the type.
#define DUDOD_NEW_UPDATER(Type) std::make_shared<Type##Updater>(),
