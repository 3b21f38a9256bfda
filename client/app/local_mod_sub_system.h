#pragma once
// The local-mode stubs, last module but one. In a development build (the
// settings' development switch, which plays the desktop editor's role on
// this platform) every game login gives each ad platform that nothing
// registered the empty platform, and the mapper the empty share when it has
// none, so ad placements and share buttons complete at once. Each
// registration is logged once, when it is made; what the SDK glue
// registered stays. Without the switch the module does nothing.
//
// Main thread only.
#include <memory>

#include "framework/engine/rez_module.h"

namespace Vavovi {

class LocalModSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

  // The start-up makes it with RezModule::Create<LocalModSubSystem>(); tests
  // may make one themselves and call Attach/Detach.
  LocalModSubSystem() = default;
  ~LocalModSubSystem() override;

  // What OnStart does: listens to "GameConnection.GameLoggedIn". Detach
  // stops listening and withdraws the share it provided.
  void Attach();
  void Detach();

  // The work of one game login.
  void OnGameLoggedIn();

protected:
  void OnStart() override { Attach(); }
  void OnDestroy() override;

private:
  std::shared_ptr<Vessa::DisposeCollector> attached_;
};

}  // namespace Vavovi
