// The player's save of a player some weeks into the game (the fixture of the
// save record's tests) written and read by the generic record operations in
// the binary, BSON and JSON encodings. The binary read stands beside a
// reference reader of the same bytes written out field by field
// (save_hand_reader.h); the goal is that the generic read stays within twice
// its time. The ratio is printed at the end from the medians of interleaved
// repetitions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hand_codec.h"
#include "ratio_report.h"
#include "save_hand_reader.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "model/core/model_formatter.h"
#include "model/player/full_save_sample_test.h"
#include "model/player/game_data.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"

namespace Bench {
using namespace Vessa;
using Vavovi::Model::GameData;

ClassTypeInfo& SaveTypeInfo() {
  static ClassTypeInfo* info = [] {
    Vavovi::Model::PlayerRecords::Register();
    Vavovi::Model::ModelFormatter::Initialize();
    Vavovi::QuestModel::QuestModelFormatter::Initialize();
    return Vavovi::Model::ModelFormatter::TypeInfoOf<GameData>();
  }();
  return *info;
}

const Boxed& Save() {
  static const Boxed save(Vavovi::Model::Samples::FullSave());
  return save;
}

const std::vector<std::uint8_t>& BinaryBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    BinaryDataWriter w;
    SaveTypeInfo().Write(&w, Save());
    return w.ToBytes();
  }();
  return bytes;
}
const std::vector<std::uint8_t>& BsonBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    BsonDataWriter w;
    SaveTypeInfo().Write(&w, Save());
    return w.ToBytes();
  }();
  return bytes;
}
const std::string& JsonText() {
  static const std::string text = [] {
    JsonDataWriter w;
    SaveTypeInfo().Write(&w, Save());
    return w.ToString().value_or("null");
  }();
  return text;
}

void BinaryWrite_Ours(benchmark::State& s) {
  auto& info = SaveTypeInfo();
  BinaryDataWriter w(1 << 15);
  for (auto _ : s) {
    w.Reset();
    info.Write(&w, Save());
    benchmark::DoNotOptimize(w.Buffer().data());
  }
}
void BinaryRead_Ours(benchmark::State& s) {
  auto& info = SaveTypeInfo();
  for (auto _ : s) {
    BinaryDataReader r(BinaryBytes());
    benchmark::DoNotOptimize(info.Read(&r));
  }
}
void BinaryRead_Hand(benchmark::State& s) {
  const auto& bytes = BinaryBytes();
  {
    In in{bytes.data(), bytes.data() + bytes.size()};
    BinaryDataReader r(bytes);
    if (in.p == nullptr ||
        !SaveTypeInfo().ObjectEquals(Boxed(SaveHand::ReadGameData(in)), SaveTypeInfo().Read(&r)) || in.p != in.end)
      s.SkipWithError("the reference reader disagrees with the record's own");
  }
  for (auto _ : s) {
    In in{bytes.data(), bytes.data() + bytes.size()};
    benchmark::DoNotOptimize(SaveHand::ReadGameData(in));
  }
}
void BsonWrite_Ours(benchmark::State& s) {
  auto& info = SaveTypeInfo();
  for (auto _ : s) {
    BsonDataWriter w;
    info.Write(&w, Save());
    benchmark::DoNotOptimize(w.ToBytes());
  }
}
void BsonRead_Ours(benchmark::State& s) {
  auto& info = SaveTypeInfo();
  for (auto _ : s) {
    BsonDataReader r(BsonBytes());
    benchmark::DoNotOptimize(info.Read(&r));
  }
}
void JsonWrite_Ours(benchmark::State& s) {
  auto& info = SaveTypeInfo();
  for (auto _ : s) {
    JsonDataWriter w;
    info.Write(&w, Save());
    benchmark::DoNotOptimize(w.ToString());
  }
}
void JsonRead_Ours(benchmark::State& s) {
  auto& info = SaveTypeInfo();
  for (auto _ : s) {
    JsonDataReader r(JsonText());
    benchmark::DoNotOptimize(info.Read(&r));
  }
}

constexpr Goal kGoals[] = {
    {"Bench::BinaryRead_Ours", "Bench::BinaryRead_Hand", 2.0},
};

}  // namespace Bench

#define BENCH(name) BENCHMARK(Bench::name)->Unit(benchmark::kMicrosecond)
BENCH(BinaryWrite_Ours);
BENCH(BinaryRead_Ours);
BENCH(BinaryRead_Hand);
BENCH(BsonWrite_Ours);
BENCH(BsonRead_Ours);
BENCH(JsonWrite_Ours);
BENCH(JsonRead_Ours);

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {
    Bench::SaveTypeInfo();
    Bench::BinaryBytes();
    Bench::BsonBytes();
    Bench::JsonText();
  });
}
