// Loading a generated configuration document of 10,000 rows across 20 tables
// into a data layer, from JSON text and from its LZ4 frame, beside simdjson's
// parse of the same bytes alone in the same run. The goal is a load within
// twice that parse, in wall time: the load uses helper threads.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "framework/data/data_layer.h"
#include "framework/data/data_storage_extensions.h"
#include "framework/data/data_table_splitter.h"
#include "framework/types/json_data.h"
#include "framework/types/lz4_codec.h"
#include "framework/types/record_io.h"

namespace Bench {
using namespace Vessa;

// A typical configuration row: a handful of numbers and texts.
struct LevelInfo final : RootObject {
  VESSA_DECLARE_TYPE()
  NullableString Name;
  std::int32_t Level = 0;
  std::int32_t Gold = 0;
  std::int32_t Exp = 0;
  double Ratio = 0;
  bool Boss = false;
  static constexpr auto Fields() {
    using L = LevelInfo;
    return Vessa::FieldList{Field("Name", &L::Name), Field("Level", &L::Level), Field("Gold", &L::Gold),
                            Field("Exp", &L::Exp),   Field("Ratio", &L::Ratio), Field("Boss", &L::Boss)};
  }
};
VESSA_DEFINE_TYPE(LevelInfo, "Bench.LevelInfo", nullptr)

constexpr int kTables = 20;
constexpr int kRowsPerTable = 500;

void RegisterOnce() {
  static const bool once = [] {
    RegisterRecordFamily("bench-data-family", "BenchData", RecordType<LevelInfo>("bench-level-info"));
    return true;
  }();
  (void)once;
}

const std::string& Document() {
  static const std::string doc = [] {
    std::string out = R"({"DataCollection":[)";
    for (int t = 0; t < kTables; ++t) {
      if (t) out += ",";
      const std::string table = "Table" + std::to_string(t);
      out += R"({"Key":")" + table + R"(","TableId":"T)" + std::to_string(t) + R"(","Data":[)";
      for (int r = 0; r < kRowsPerTable; ++r) {
        if (r) out += ",";
        const std::string n = std::to_string(r);
        out += R"({"Key":")" + table + "_" + n + R"(","LocalId":")" + n +
               R"(","Component":[{"@type":"Bench.LevelInfo","Name":"Level )" + n + R"(","Level":)" + n +
               R"(,"Gold":)" + std::to_string(r * 10) + R"(,"Exp":)" + std::to_string(r * 37) + R"(,"Ratio":)" +
               std::to_string(r % 7) + R"(.25,"Boss":)" + (r % 10 == 9 ? "true" : "false") + "}]}";
      }
      out += "]}";
    }
    return out + "]}";
  }();
  return doc;
}

const std::vector<std::uint8_t>& Frame() {
  static const std::vector<std::uint8_t> frame = LZ4Codec::Pickle(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(Document().data()), Document().size()));
  return frame;
}

void SimdjsonParse(benchmark::State& state) {
  simdjson::dom::parser parser;
  const simdjson::padded_string text(Document());
  for (auto _ : state) {
    simdjson::dom::element doc = parser.parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(SimdjsonParse)->Unit(benchmark::kMillisecond);

template <class LoadFn>
void RunLoad(benchmark::State& state, LoadFn load) {
  RegisterOnce();
  for (auto _ : state) {
    state.PauseTiming();
    auto layer = std::make_shared<DataLayer>();
    state.ResumeTiming();
    load(*layer);
    state.PauseTiming();
    if (!layer->GetObject<LevelInfo>("T19.499")) state.SkipWithError("last row missing");
    // Let go here, untimed: the timed part is the load alone.
    layer->Clear();
    layer.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = kTables * kRowsPerTable;
}

void LoadJson(benchmark::State& state) {
  RunLoad(state, [](DataLayer& layer) { layer.Load(Document(), DataConflictMode::Override); });
}
BENCHMARK(LoadJson)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadLz4Frame(benchmark::State& state) {
  RunLoad(state, [](DataLayer& layer) { DataExtensions::LoadCompressed(layer, Frame(), DataConflictMode::Override); });
}
BENCHMARK(LoadLz4Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Finding the tables of the document, the loading thread's first step.
void SplitTablesOnly(benchmark::State& state) {
  const simdjson::padded_string text(Document());
  std::vector<std::string_view> tables;
  for (auto _ : state) {
    tables.clear();
    benchmark::DoNotOptimize(DataIndex::SplitTables(text, tables));
  }
  if (tables.size() != kTables) state.SkipWithError("tables not found");
}
BENCHMARK(SplitTablesOnly)->Unit(benchmark::kMillisecond);

// Lookups after the load, by data id and by key.
void Lookup(benchmark::State& state) {
  RegisterOnce();
  auto layer = std::make_shared<DataLayer>();
  layer->Load(Document(), DataConflictMode::Override);
  int i = 0;
  for (auto _ : state) {
    const std::string id = "T" + std::to_string(i % kTables) + "." + std::to_string(i % kRowsPerTable);
    benchmark::DoNotOptimize(layer->GetObject<LevelInfo>(id));
    ++i;
  }
}
BENCHMARK(Lookup);

}  // namespace Bench

namespace Bench {
// The tables alone, read but entered in no layer: the share of the load that
// is reading rather than indexing.
void ReadTablesOnly(benchmark::State& state) {
  RegisterOnce();
  for (auto _ : state) {
    auto reader = JsonDataReader::Create(Document());
    std::vector<DataCollectionPtr> tables;
    for (IDataReader* t : reader->Nodes("DataCollection")) tables.push_back(DataCollection::LoadReader(t));
    state.PauseTiming();
    tables.clear();
    reader.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ReadTablesOnly)->Unit(benchmark::kMillisecond);
}  // namespace Bench

namespace Bench {
// Entering tables already read into a layer: the share of the load that is
// indexing.
void EnterTablesOnly(benchmark::State& state) {
  RegisterOnce();
  for (auto _ : state) {
    state.PauseTiming();
    auto reader = JsonDataReader::Create(Document());
    std::vector<DataCollectionPtr> tables;
    for (IDataReader* t : reader->Nodes("DataCollection")) tables.push_back(DataCollection::LoadReader(t));
    auto layer = std::make_shared<DataLayer>();
    state.ResumeTiming();
    for (const auto& t : tables) layer->AddCollection(t, DataConflictMode::Override);
    state.PauseTiming();
    layer->Clear();
    layer.reset();
    tables.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(EnterTablesOnly)->Unit(benchmark::kMillisecond);
}  // namespace Bench

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // glibc hands freed blocks above a threshold back to the system, and
  // raises the threshold to the largest such block the process has freed.
  // Each iteration here builds and drops a layer and buffers of several
  // megabytes, so without fixed thresholds the figures would depend on the
  // largest block some earlier iteration happened to free (a splitter that
  // allocated a 6 MB index kept every later load's memory in the heap; one
  // that allocates nothing left each load to fault its memory in again,
  // some 1,000 page faults). Both the loads and the parse they are compared
  // with run with freed memory kept for reuse.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
