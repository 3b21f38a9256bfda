#include "model/core/model_data.h"

namespace Vavovi::Model {
namespace {

// The client's source until the configuration data store is wired in: a
// store that holds nothing.
class EmptyDataSource final : public IModelDataSource {
public:
  Vessa::Boxed GetObject(std::string_view, const Vessa::Type&) override { return Vessa::Boxed(); }
  Vessa::Boxed GetFirstObject(const Vessa::Type&) override { return Vessa::Boxed(); }
};

IModelDataSource*& Installed() {
  static IModelDataSource* installed = nullptr;
  return installed;
}

}  // namespace

IModelDataSource& ModelData::Source() {
  static EmptyDataSource store;
  IModelDataSource* installed = Installed();
  return installed ? *installed : store;
}

void ModelData::SetSource(IModelDataSource* source) { Installed() = source; }

}  // namespace Vavovi::Model
