#include "client/app/app_sub_system.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::AppSubSystem, "Vavovi.AppSubSystem", &Vessa::Rez::RezModule::StaticType())

}  // namespace Vavovi
