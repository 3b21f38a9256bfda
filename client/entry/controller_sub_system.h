#pragma once
// The controller module: the level, main-line and global script controllers
// and the one-second tick. Built by the start-up in its place among the
// fourteen modules; its work joins it in a later step, so for now it only
// holds that place in every life-cycle action.
#include "framework/engine/rez_module.h"

namespace Vavovi {

class ControllerSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

private:
  friend class Vessa::Rez::RezModule;
  ControllerSubSystem() = default;
};

}  // namespace Vavovi
