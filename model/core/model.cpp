#include "model/core/model.h"

#include <map>
#include <utility>

namespace Vavovi::Model {

VESSA_DEFINE_ABSTRACT_TYPE(Model, "Vavovi.Model.Model", nullptr)

namespace {

// Ordered by step: the rebuild's order is the map's. Main thread only.
std::map<ModelCacheStep, std::function<void()>>& Steps() {
  static std::map<ModelCacheStep, std::function<void()>> steps;
  return steps;
}

}  // namespace

void Model::CreateCache() {
  // A copy, so that a step that registers another does not disturb the walk.
  const auto steps = Steps();
  for (const auto& [step, action] : steps) action();
}

void Model::RegisterCacheStep(ModelCacheStep step, std::function<void()> action) {
  if (action) Steps()[step] = std::move(action);
  else Steps().erase(step);
}

std::vector<ModelCacheStep> Model::CacheSteps() {
  std::vector<ModelCacheStep> out;
  for (const auto& entry : Steps()) out.push_back(entry.first);
  return out;
}

void Model::ReportMissingDefault(const Vessa::Type& type) {
  Vessa::Logs::LogWarning(Vessa::Boxed("Model cache rebuild: the configuration data has no \"" +
                                       std::string(type.FullName()) + "\" record; its cache step is skipped."));
}

}  // namespace Vavovi::Model
