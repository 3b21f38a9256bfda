// The client texts against a direct data-store lookup with a prebuilt key,
// in the same run: a fixed text's accessor (its key is a constant, never
// built at a call) and a status name's text (one map read, then the same
// lookup). The store holds a base table of 500 texts and a language layer
// over it, as after a data load.
#include <benchmark/benchmark.h>

#include <string>

#include "client/texts/client_text.h"
#include "client/texts/status_code_helper.h"
#include "framework/data/data_storage.h"
#include "model/config/client_text_info.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "ratio_report.h"

namespace Bench {

using Vavovi::Model::ClientTextInfo;

std::string Row(const std::string& key, int id, const std::string& text) {
  return R"({"Key":")" + key + R"(","LocalId":")" + std::to_string(id) +
         R"(","Component":[{"@type":"Vavovi.Model.ClientTextInfo","Text":")" + text + R"("}]})";
}

void Load() {
  Vavovi::Model::AddPetsModelTypes();
  Vavovi::Model::ConfigRecords::Register();
  Vavovi::Model::ModelFormatter();
  std::string base = R"({"DataCollection":[{"Key":"ClientText","TableId":"CT","Data":[)";
  for (int i = 0; i < 500; ++i) base += Row("ClientText.Filler_" + std::to_string(i), i, "filler") + ",";
  base += Row("ClientText.ButtonText_OK", 500, "OK") + "," + Row("ClientText.StatusCodes_UnLogin", 501, "Sign in") + "]}]}";
  Vessa::DataStorage::Load(base, Vessa::DataConflictMode::Override);
  Vessa::DataStorage::PushDataLayer()->Load(
      R"({"DataCollection":[{"Key":"ClientText","TableId":"CT","Data":[)" + Row("ClientText.Filler_1", 1, "x") + "]}]}",
      Vessa::DataConflictMode::Override);
  Vavovi::Client::StatusCodeHelper::Initialize();
}

std::string DirectText(const std::string& key) {
  const auto info = Vessa::DataStorage::GetObject<ClientTextInfo>(key);
  return info && info->Text ? *info->Text : std::string();
}

void ClientText_Accessor(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(Vavovi::Client::ClientText::ButtonText_OK());
}
void DataStore_Direct(benchmark::State& s) {
  const std::string key = "ClientText.ButtonText_OK";
  for (auto _ : s) benchmark::DoNotOptimize(DirectText(key));
}
void StatusCode_GetText(benchmark::State& s) {
  const Vessa::NullableString code("NotLoggedIn");
  for (auto _ : s) benchmark::DoNotOptimize(Vavovi::Client::StatusCodeHelper::GetText(code));
}
void DataStore_DirectStatus(benchmark::State& s) {
  const std::string key = "ClientText.StatusCodes_UnLogin";
  for (auto _ : s) benchmark::DoNotOptimize(DirectText(key));
}

constexpr Goal kGoals[] = {
    {"Bench::ClientText_Accessor", "Bench::DataStore_Direct", 1.2},
    {"Bench::StatusCode_GetText", "Bench::DataStore_DirectStatus", 1.5},
};

}  // namespace Bench

BENCHMARK(Bench::ClientText_Accessor);
BENCHMARK(Bench::DataStore_Direct);
BENCHMARK(Bench::StatusCode_GetText);
BENCHMARK(Bench::DataStore_DirectStatus);

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] { Bench::Load(); }); }
