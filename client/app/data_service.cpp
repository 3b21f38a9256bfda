/*
 * Builds the runtime type of the data service interface and registers one service object in the
 * global mapper under two types, with one disposable to undo both.
 */
#include "client/app/data_service.h"

#include "framework/reactive/rez_mapper.h"

namespace Vavovi {
namespace {
const Vessa::Type* const kDataServiceBases[] = {&Client::ILevelSeriesSource::StaticType()};
}  // namespace

const Vessa::Type& IDataService::StaticType() {
  static const Vessa::Type type(
      Vessa::Type::Init{"Vavovi.IDataService", Vessa::TypeKind::Interface, nullptr, kDataServiceBases});
  return type;
}

std::shared_ptr<Vessa::IDisposable> ProvideDataService(const std::shared_ptr<IDataService>& service) {
  const auto& mapper = Vessa::Rez::RezMapper::Global();
  std::shared_ptr<Vessa::DisposeCollector> both;
  // The mapper is asked by type, so the same object needs an entry for each.
  both = both + mapper->Provide<IDataService>(service);
  both = both + mapper->Provide<Client::ILevelSeriesSource>(std::shared_ptr<Client::ILevelSeriesSource>(service));
  return both;
}

}  // namespace Vavovi
