// The data module's read of the built-in bundles against the same work
// called directly, in the same run: the rule tables' load, the two layer
// loads from their frames, and the model's cache rebuild.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "client/app/data_sub_system.h"
#include "framework/data/data_storage.h"
#include "framework/data/data_storage_extensions.h"
#include "framework/engine/localization_manager.h"
#include "game/rules/rule_tables.h"
#include "model/config/config_records.h"
#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "platform/engine/sprite.h"
#include "ratio_report.h"

namespace Bench {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Pack {
  Engine::Resources resources;
  std::shared_ptr<Vavovi::DataSubSystem> module;
};

Pack& ThePack() {
  static Pack pack;
  return pack;
}

void Prepare() {
  Vavovi::Model::AddPetsModelTypes();
  Vavovi::Model::ConfigRecords::Register();
  Vavovi::Model::ModelFormatter::Initialize();
  const fs::path folder = fs::path(DUDOD_SOURCE_DIR) / "data" / "packs" / "builtin";
  Pack& pack = ThePack();
  for (const char* name : {"data", "en_us"}) pack.resources.AddTextAsset(name, ReadFile(folder / (std::string(name) + ".lz4")));
  pack.resources.AddTextAsset("DudodDirro", ReadFile(folder / "DudodDirro.xml"));
  pack.resources.AddTextAsset("Text", ReadFile(folder / "Text.xml"));
  Vavovi::DataSubSystemSettings settings;
  settings.BuiltIn = &pack.resources;
  settings.LocalResMode = true;
  pack.module = std::make_shared<Vavovi::DataSubSystem>(settings);
  Vessa::Extensions::Tessel::LocalizationManager::Language("en_us");
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A read of the very bytes the last read took, with the store as it left
// them, keeps its records: each read here follows the language layer's pop
// a bundle load makes, so that every one is whole.
void ReadAssetBundleData(benchmark::State& s) {
  for (auto _ : s) {
    Vessa::DataStorage::PopDataLayer();
    benchmark::DoNotOptimize(ThePack().module->ReadAssetBundleData());
  }
}

// What every boot after the first reads: the same bytes again.
void ReadTheSameBytesAgain(benchmark::State& s) {
  ThePack().module->ReadAssetBundleData();
  for (auto _ : s) benchmark::DoNotOptimize(ThePack().module->ReadAssetBundleData());
}

void DirectWork(benchmark::State& s) {
  const Engine::Resources& r = ThePack().resources;
  for (auto _ : s) {
    Vavovi::Infos::LoadRuleTables(*r.FindTextAsset("DudodDirro"));
    Vessa::DataStorage::Clear(false);
    Vessa::DataExtensions::LoadCompressed(*Vessa::DataStorage::CurrentLayer(), Bytes(*r.FindTextAsset("data")),
                                          Vessa::DataConflictMode::Override);
    auto language = std::make_shared<Vessa::DataLayer>();
    Vessa::DataExtensions::LoadCompressed(*language, Bytes(*r.FindTextAsset("en_us")), Vessa::DataConflictMode::Override);
    Vessa::DataStorage::PopDataLayer();
    Vessa::DataStorage::PushDataLayer(language);
    Vavovi::Model::Model::CreateCache();
  }
}

constexpr Goal kGoals[] = {{"Bench::ReadAssetBundleData", "Bench::DirectWork", 1.2},
                           {"Bench::ReadTheSameBytesAgain", "Bench::DirectWork", kNoGoal}};

}  // namespace Bench

BENCHMARK(Bench::ReadAssetBundleData);
BENCHMARK(Bench::DirectWork);
BENCHMARK(Bench::ReadTheSameBytesAgain);

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] { Bench::Prepare(); }); }
