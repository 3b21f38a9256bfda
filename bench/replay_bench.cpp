// The replay record of a 300-step battle written and read by the generic
// record operations in the binary and BSON encodings, each beside its
// reference in the same run: a hand-written struct-to-bytes writer and
// reader of the same bytes, and bare libbson building and iteration. The
// goal is that the generic operations stay within twice their reference;
// the ratios are printed at the end from the medians of interleaved
// repetitions.
#include <benchmark/benchmark.h>
#include <bson/bson.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "hand_codec.h"
#include "ratio_report.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/replay_records.h"
#include "model/core/model_formatter.h"

namespace Bench {
using namespace Vessa;
using Vavovi::Model::ReplayInfo;
using Vavovi::Model::ReplayStep;

// Runs the set-up once, in this order: the battle types are added, the formatter is initialised,
// and only then is the type info looked up. Later calls return the same object.
ClassTypeInfo& ReplayTypeInfo() {
  static ClassTypeInfo* info = [] {
    Vavovi::Model::AddBattleModelTypes();
    Vavovi::Model::ModelFormatter::Initialize();
    return Vavovi::Model::ModelFormatter::TypeInfoOf<ReplayInfo>();
  }();
  return *info;
}

// A battle as the client records it: checkpoints off, taps on the board,
// pops and now and then a pet skill.
const std::shared_ptr<ReplayInfo>& Payload() {
  // Built once and shared by both sides of each pair. Benchmarks must not change it, because the
  // byte check in BinaryWrite_Hand compares encodings of this one record.
  static const std::shared_ptr<ReplayInfo> replay = [] {
    auto r = std::make_shared<ReplayInfo>();
    r->Level = "MainLevel.Level_042";
    r->Seed = 123456789;
    r->Version = 3;
    for (int i = 0; i < 300; ++i) {
      auto s = std::make_shared<ReplayStep>();
      // The test on 7 wins over the test on 3: i = 20 passes both and gives 14 + 20 % 4 = 14,
      // while i = 2 gives 24 and i = 0 gives 0.
      s->Action = static_cast<std::uint8_t>(i % 7 == 6 ? 14 + i % 4 : i % 3 == 2 ? 24 : 0);
      // U and V walk an 8 by 8 grid row by row: i = 13 gives U 5, V 1, and i = 64 starts again at
      // 0, 0.
      s->U = static_cast<std::uint8_t>(i % 8);
      s->V = static_cast<std::uint8_t>((i / 8) % 8);
      r->Steps.push_back(std::move(s));
    }
    return r;
  }();
  return replay;
}

// ---- hand-written binary reference: the same bytes, no interfaces ----

void HandWrite(Out& o, const ReplayInfo& r) {
  // A presence byte, which HandRead takes as "not null". The bytes carry no field names, so the
  // order of the calls here is the format, and HandRead must follow it exactly.
  o.Put<std::uint8_t>(1);
  o.Str(r.Level);
  o.Put(r.Seed);
  o.Put(r.Version);
  // The count takes 16 bits, so this layout holds at most 65,535 steps; the payload has 300.
  o.Put(static_cast<std::uint16_t>(r.Steps.size()));
  for (const auto& s : r.Steps) {
    o.Put<std::uint8_t>(1);
    o.Put(s->Action);
    o.Put(s->U);
    o.Put(s->V);
    o.Put(static_cast<std::uint16_t>(0));  // no checkpoints
  }
  o.Put<std::uint8_t>(r.ExInfoEnabled);
}

// Takes the cursor by value, so each call starts from the position the caller passed.
std::shared_ptr<ReplayInfo> HandRead(In in) {
  if (!in.Get<std::uint8_t>()) return nullptr;
  auto r = std::make_shared<ReplayInfo>();
  r->Level = in.Str();
  r->Seed = in.Get<std::int32_t>();
  r->Version = in.Get<std::int32_t>();
  const auto count = in.Get<std::uint16_t>();
  r->Steps.reserve(count);
  for (int i = 0; i < count; ++i) {
    if (!in.Get<std::uint8_t>()) {
      // An absent step still takes its place in the list, so the later steps keep their indices.
      r->Steps.push_back(nullptr);
      continue;
    }
    auto s = std::make_shared<ReplayStep>();
    s->Action = in.Get<std::uint8_t>();
    s->U = in.Get<std::uint8_t>();
    s->V = in.Get<std::uint8_t>();
    // The entries of a checkpoint list are not decoded here. Reading on past a non-zero count
    // would take their bytes for the next step, so the read stops instead.
    if (in.Get<std::uint16_t>() != 0) throw std::runtime_error("checkpoints");
    r->Steps.push_back(std::move(s));
  }
  r->ExInfoEnabled = in.Get<std::uint8_t>() != 0;
  return r;
}

// Encoded by the generic writer. Both binary readers take these bytes as input, and
// BinaryWrite_Hand is checked against them.
const std::vector<std::uint8_t>& BinaryBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    BinaryDataWriter w;
    ReplayTypeInfo().Write(&w, Boxed(Payload()));
    return w.ToBytes();
  }();
  return bytes;
}

void BinaryWrite_Ours(benchmark::State& s) {
  auto& info = ReplayTypeInfo();
  // Boxed before the loop, so that only the writing is timed.
  const Boxed box(Payload());
  BinaryDataWriter w(1 << 14);
  for (auto _ : s) {
    w.Reset();
    info.Write(&w, box);
    benchmark::DoNotOptimize(w.Buffer().data());
  }
}
void BinaryWrite_Hand(benchmark::State& s) {
  Out o;
  // Sized once before the loop. A step takes four single bytes and a 16-bit count, so 300 steps
  // need about 1,800 of the 16,384 bytes.
  o.b.resize(1 << 14);
  for (auto _ : s) {
    o.n = 0;
    HandWrite(o, *Payload());
    benchmark::DoNotOptimize(o.b.data());
  }
  // Compared after the loop, so the check costs no measured time. The buffer keeps its full size,
  // so only its first n bytes are the record. A mismatch turns the run into an error, as the two
  // times would then describe different work.
  if (std::vector<std::uint8_t>(o.b.begin(), o.b.begin() + static_cast<std::ptrdiff_t>(o.n)) != BinaryBytes())
    s.SkipWithError("hand-written bytes differ");
}
void BinaryRead_Ours(benchmark::State& s) {
  auto& info = ReplayTypeInfo();
  for (auto _ : s) {
    BinaryDataReader r(BinaryBytes());
    benchmark::DoNotOptimize(info.Read(&r));
  }
}
void BinaryRead_Hand(benchmark::State& s) {
  const auto& bytes = BinaryBytes();
  // The returned record is a temporary, so each iteration also pays for freeing the steps it
  // built.
  for (auto _ : s) benchmark::DoNotOptimize(HandRead(In{bytes.data(), bytes.data() + bytes.size()}));
}

// ---- BSON: ours against bare libbson ----

const std::vector<std::uint8_t>& BsonBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    BsonDataWriter w;
    ReplayTypeInfo().Write(&w, Boxed(Payload()));
    return w.ToBytes();
  }();
  return bytes;
}

void BsonWrite_Ours(benchmark::State& s) {
  auto& info = ReplayTypeInfo();
  const Boxed box(Payload());
  for (auto _ : s) {
    // The writer is made anew in each iteration, as the libbson side initialises and destroys its
    // document each time.
    BsonDataWriter w;
    info.Write(&w, box);
    benchmark::DoNotOptimize(w.ToBytes());
  }
}
void BsonWrite_Libbson(benchmark::State& s) {
  const ReplayInfo& r = *Payload();
  for (auto _ : s) {
    bson_t doc;
    bson_init(&doc);
    // The number after each key is its length in bytes and must match the literal, as libbson
    // takes that many characters.
    bson_append_utf8(&doc, "Level", 5, r.Level->data(), static_cast<int>(r.Level->size()));
    bson_append_int32(&doc, "Seed", 4, r.Seed);
    bson_append_int32(&doc, "Version", 7, r.Version);
    bson_t arr;
    // Until the matching end call, only the child may be appended to. The nesting here is doc,
    // arr, d, none, closed in reverse order.
    bson_append_array_begin(&doc, "Steps", 5, &arr);
    std::uint32_t i = 0;
    for (const auto& step : r.Steps) {
      const char* k;
      char key[16];
      // BSON arrays are documents keyed by decimal index, so the element at 12 has the key "12". k
      // may point to libbson's own string or into key, so k is the one to use; the -1 below has
      // libbson measure it.
      bson_uint32_to_string(i++, &k, key, sizeof key);
      bson_t d;
      bson_append_document_begin(&arr, k, -1, &d);
      // BSON has no 8-bit integer, so the byte fields are widened to int32 and BsonRead_Libbson
      // narrows them again.
      bson_append_int32(&d, "Action", 6, step->Action);
      bson_append_int32(&d, "U", 1, step->U);
      bson_append_int32(&d, "V", 1, step->V);
      bson_t none;
      bson_append_array_begin(&d, "ExInfos", 7, &none);
      bson_append_array_end(&d, &none);
      bson_append_document_end(&arr, &d);
    }
    bson_append_array_end(&doc, &arr);
    bson_append_bool(&doc, "ExInfoEnabled", 13, r.ExInfoEnabled);
    // Copies the document out, to match the ToBytes call on the other side. It must come before
    // bson_destroy, which frees the buffer the data pointer refers to.
    std::vector<std::uint8_t> out(bson_get_data(&doc), bson_get_data(&doc) + doc.len);
    benchmark::DoNotOptimize(out.data());
    bson_destroy(&doc);
  }
}
void BsonRead_Ours(benchmark::State& s) {
  auto& info = ReplayTypeInfo();
  for (auto _ : s) {
    BsonDataReader r(BsonBytes());
    benchmark::DoNotOptimize(info.Read(&r));
  }
}
void BsonRead_Libbson(benchmark::State& s) {
  const auto& bytes = BsonBytes();
  for (auto _ : s) {
    bson_t doc;
    // Wraps the bytes without copying them, so doc owns nothing and needs no bson_destroy; the
    // static vector outlives it.
    if (!bson_init_static(&doc, bytes.data(), bytes.size())) s.SkipWithError("bad document");
    auto r = std::make_shared<ReplayInfo>();
    bson_iter_t it;
    bson_iter_init(&it, &doc);
    // Fields are matched by key, so their order does not matter and an unknown key is passed over.
    while (bson_iter_next(&it)) {
      const char* key = bson_iter_key(&it);
      if (!std::strcmp(key, "Level")) {
        std::uint32_t n;
        const char* t = bson_iter_utf8(&it, &n);
        // The text belongs to the document, so it is copied; n is its length without the closing
        // zero.
        r->Level = std::string(t, n);
      } else if (!std::strcmp(key, "Seed")) {
        r->Seed = bson_iter_int32(&it);
      } else if (!std::strcmp(key, "Version")) {
        r->Version = bson_iter_int32(&it);
      } else if (!std::strcmp(key, "ExInfoEnabled")) {
        r->ExInfoEnabled = bson_iter_bool(&it);
      } else if (!std::strcmp(key, "Steps") && BSON_ITER_HOLDS_ARRAY(&it)) {
        bson_iter_t arr;
        bson_iter_recurse(&it, &arr);
        while (bson_iter_next(&arr)) {
          bson_iter_t f;
          bson_iter_recurse(&arr, &f);
          auto step = std::make_shared<ReplayStep>();
          while (bson_iter_next(&f)) {
            const char* k = bson_iter_key(&f);
            if (!std::strcmp(k, "Action")) step->Action = static_cast<std::uint8_t>(bson_iter_int32(&f));
            else if (!std::strcmp(k, "U")) step->U = static_cast<std::uint8_t>(bson_iter_int32(&f));
            else if (!std::strcmp(k, "V")) step->V = static_cast<std::uint8_t>(bson_iter_int32(&f));
          }
          r->Steps.push_back(std::move(step));
        }
      }
    }
    benchmark::DoNotOptimize(r);
  }
}

// The names carry "Bench::" because BENCH registers the qualified name as text. A name that
// matches no run drops its row from the table without a message.
constexpr Goal kGoals[] = {
    {"Bench::BinaryWrite_Ours", "Bench::BinaryWrite_Hand", 2.0},
    {"Bench::BinaryRead_Ours", "Bench::BinaryRead_Hand", 2.0},
    {"Bench::BsonWrite_Ours", "Bench::BsonWrite_Libbson", 2.0},
    {"Bench::BsonRead_Ours", "Bench::BsonRead_Libbson", 2.0},
};

}  // namespace Bench

// The unit is the same for both sides of a pair, so it does not affect the ratio.
#define BENCH(name) BENCHMARK(Bench::name)->Unit(benchmark::kMicrosecond)
BENCH(BinaryWrite_Ours);
BENCH(BinaryWrite_Hand);
BENCH(BinaryRead_Ours);
BENCH(BinaryRead_Hand);
BENCH(BsonWrite_Ours);
BENCH(BsonWrite_Libbson);
BENCH(BsonRead_Ours);
BENCH(BsonRead_Libbson);

int main(int argc, char** argv) {
  // The encoded inputs are made before the runs, so that no first repetition
  // counts their making.
  return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {
    // Each call fills a function-local static, and BinaryBytes builds Payload on the way.
    Bench::ReplayTypeInfo();
    Bench::BinaryBytes();
    Bench::BsonBytes();
  });
}
