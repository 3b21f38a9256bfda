#include "client/entry/pending_modules.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::SupportSubSystem, "Vavovi.SupportSubSystem", &Vessa::Rez::RezModule::StaticType())

}  // namespace Vavovi
