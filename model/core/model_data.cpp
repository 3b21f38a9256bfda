/*
 * Holds the process-wide pointer to the installed model data source, which is null until SetSource
 * stores one.
 */
#include "model/core/model_data.h"

namespace Vavovi::Model {
namespace {

IModelDataSource*& Installed() {
  static IModelDataSource* installed = nullptr;
  return installed;
}

}  // namespace

IModelDataSource* ModelData::Source() { return Installed(); }

void ModelData::SetSource(IModelDataSource* source) { Installed() = source; }

}  // namespace Vavovi::Model
