// The containers sit under every listener dispatch and registry look-up:
// look-ups must stay close to the standard hash map, an empty dispatch list
// must come from the pool without allocating, and a walk of a lazy sequence
// allocates once per walk, not per element.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/foundation/collection_extensions.h"
#include "framework/foundation/dictionary.h"
#include "framework/foundation/pool.h"

namespace {

using Vessa::Collections::Dictionary;

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("Gui.Actions.Key" + std::to_string(i));
  return keys;
}

void BM_DictionaryFind(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  Dictionary<std::string, int> d;
  for (std::size_t i = 0; i < keys.size(); ++i) d.Add(keys[i], static_cast<int>(i));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.Find(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_DictionaryFind)->Arg(16)->Arg(1024);

void BM_UnorderedMapFind(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  std::unordered_map<std::string, int> d;
  for (std::size_t i = 0; i < keys.size(); ++i) d.emplace(keys[i], static_cast<int>(i));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.find(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_UnorderedMapFind)->Arg(16)->Arg(1024);

void BM_DictionaryAddRemoveChurn(benchmark::State& state) {
  Dictionary<int, int> d;
  for (int i = 0; i < 64; ++i) d.Add(i, i);
  int next = 64;
  for (auto _ : state) {
    d.Remove(next - 64);
    d.Add(next, next);
    ++next;
  }
}
BENCHMARK(BM_DictionaryAddRemoveChurn);

void BM_DictionaryWalk(benchmark::State& state) {
  Dictionary<int, int> d;
  for (int i = 0; i < state.range(0); ++i) d.Add(i, i);
  for (auto _ : state) {
    int sum = 0;
    for (const auto& kv : d) sum += kv.second;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_DictionaryWalk)->Arg(8)->Arg(1024);

void BM_LazyValuesWalk(benchmark::State& state) {
  Dictionary<int, int> d;
  for (int i = 0; i < state.range(0); ++i) d.Add(i, i);
  const auto values = d.Values();
  for (auto _ : state) {
    int sum = 0;
    for (int v : values) sum += v;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LazyValuesWalk)->Arg(8)->Arg(1024);

// The listener set's pattern: take a list, copy into it, give it back empty.
void BM_PooledDispatchList(benchmark::State& state) {
  Vessa::Collections::Pool<std::vector<int>> pool;
  const std::vector<int> listeners(8, 1);
  for (auto _ : state) {
    auto list = pool.Get();
    list.assign(listeners.begin(), listeners.end());
    benchmark::DoNotOptimize(list.data());
    list.clear();
    pool.Recycle(std::move(list));
  }
}
BENCHMARK(BM_PooledDispatchList);

}  // namespace
