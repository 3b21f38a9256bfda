#include "client/entry/controller_sub_system.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::ControllerSubSystem, "Vavovi.ControllerSubSystem", &Vessa::Rez::RezModule::StaticType())

}  // namespace Vavovi
