/*
 * Gives two service interfaces their runtime type records and fetches their current providers from
 * the global RezMapper, asking again on each call.
 */
#include "client/texts/app_services.h"

#include "framework/reactive/rez_mapper.h"

namespace Vavovi::Client {

const Vessa::Type& IOperatorSettings::StaticType() {
  // Built on the first call and shared afterwards, so callers may keep the returned reference.
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Client.IOperatorSettings", Vessa::TypeKind::Interface});
  return type;
}

const Vessa::Type& ILevelSeriesSource::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Client.ILevelSeriesSource", Vessa::TypeKind::Interface});
  return type;
}

std::shared_ptr<IOperatorSettings> FindOperatorSettings() {
  return Vessa::Rez::RezMapper::Global()->Get<IOperatorSettings>();
}

std::shared_ptr<ILevelSeriesSource> FindLevelSeriesSource() {
  return Vessa::Rez::RezMapper::Global()->Get<ILevelSeriesSource>();
}

}  // namespace Vavovi::Client
