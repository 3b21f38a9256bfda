#pragma once
// The application module: error reports, the scene loads, the quit and the
// clipboard code. Built by the start-up in its place among the fourteen
// modules; its work joins it in a later step, so for now it only holds that
// place in every life-cycle action.
#include "framework/engine/rez_module.h"

namespace Vavovi {

class AppSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

private:
  friend class Vessa::Rez::RezModule;
  AppSubSystem() = default;
};

}  // namespace Vavovi
