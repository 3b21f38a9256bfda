/*
 * Defines the runtime types of the two modules the header declares empty, both based on RezModule.
 */
#include "client/entry/pending_modules.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::CardImageSubSystem, "Vavovi.CardImageSubSystem", &Vessa::Rez::RezModule::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::GuildNetworkSubSystem, "Vavovi.GuildNetworkSubSystem", &Vessa::Rez::RezModule::StaticType())

}  // namespace Vavovi
