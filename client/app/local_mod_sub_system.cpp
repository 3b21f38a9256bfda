#include "client/app/local_mod_sub_system.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::LocalModSubSystem, "Vavovi.LocalModSubSystem", &Vessa::Rez::RezModule::StaticType())

}  // namespace Vavovi
