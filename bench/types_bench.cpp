// Write and read of a realistic payload (a list of 1,000 records of 15 mixed
// fields) in the binary, JSON and BSON encodings, each beside its reference
// in the same run: a hand-written struct-to-bytes reader and writer, simdjson's
// parse plus extraction, bare libbson building and iteration, and the bare
// LZ4 block calls. The goals are ratios, printed at the end from the medians
// of interleaved repetitions (this machine's medians drift between runs).
#include <benchmark/benchmark.h>
#include <bson/bson.h>
#include <lz4.h>
#include <simdjson.h>

#include <cstring>
#include <map>
#include <string>

#include "hand_codec.h"
#include "ratio_report.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/internal/text_forms.h"
#include "framework/types/lz4_codec.h"
#include "framework/types/record_io.h"

namespace Bench {

// The values run from 0 to 3 without a gap: RankName indexes its table by them and RankOf loops
// over the same range. A new rank needs an entry in kRanks and in RankName's table, and a wider
// bound in RankOf and in Payload's i % 4.
enum class Ranks : std::int32_t { Bronze = 0, Silver = 1, Gold = 2, Master = 3 };

}
VESSA_DECLARE_ENUM(Bench::Ranks)

namespace Bench {
using namespace Vessa;

struct Player final : RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Id = 0;
  std::int32_t Level = 0;
  std::int64_t Exp = 0;
  bool Active = false;
  float Ratio = 0;
  double Score = 0;
  NullableString Name;
  NullableString Title;
  DateTime Created;
  Ranks Rank{};
  std::uint8_t Stars = 0;
  std::int32_t Gold = 0;
  std::int32_t Diamond = 0;
  std::uint64_t Flags = 0;
  std::vector<std::int32_t> Tags;
  static constexpr auto Fields() {
    using P = Player;
    // The order matters for the binary rows: HandWrite and HandRead follow it by hand, and
    // BinaryWrite_Hand compares its bytes with the framework's. A field added or moved here has to
    // be added or moved there too. The JSON and BSON references go by field name instead.
    return Vessa::FieldList{Field("Id", &P::Id),         Field("Level", &P::Level),     Field("Exp", &P::Exp),
                            Field("Active", &P::Active), Field("Ratio", &P::Ratio),     Field("Score", &P::Score),
                            Field("Name", &P::Name),     Field("Title", &P::Title),     Field("Created", &P::Created),
                            Field("Rank", &P::Rank),     Field("Stars", &P::Stars),     Field("Gold", &P::Gold),
                            Field("Diamond", &P::Diamond), Field("Flags", &P::Flags),   Field("Tags", &P::Tags)};
  }
};

struct Roster final : RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<Player>> Players;
  static constexpr auto Fields() { return Vessa::FieldList{Field("Players", &Roster::Players)}; }
};

constexpr EnumValueName kRanks[] = {{"Bronze", 0}, {"Silver", 1}, {"Gold", 2}, {"Master", 3}};

}  // namespace Bench

VESSA_DEFINE_ENUM(Bench::Ranks, "Bench.Ranks", Bench::kRanks)

namespace Bench {

VESSA_DEFINE_TYPE(Player, "Bench.Player", nullptr)
VESSA_DEFINE_TYPE(Roster, "Bench.Roster", nullptr)

ClassTypeInfo& RosterInfo() {
  // Registration runs once, on the first call, inside the static's initialiser. Info is read after
  // RegisterRecordFamily, so a caller that needs the type information should come through here and
  // not read RecordRegistration directly.
  static ClassTypeInfo* info = [] {
    RegisterRecordFamily("bench-family", "Bench", EnumType<Ranks>("bench-ranks"), RecordType<Player>("bench-player"),
                         RecordType<Roster>("bench-roster"));
    return RecordRegistration<Roster>::Info;
  }();
  return *info;
}

// Builds the thousand records once, each value derived from its index, so every run measures the
// same data. Record 7, for example, gets Level 7, Active true (7 % 3 is 1), Ratio 0, Score 1007.5,
// Rank Master, Stars 1 and Tags {2, 0, 7}.
const Roster& Payload() {
  static const Roster roster = [] {
    Roster r;
    for (int i = 0; i < 1000; ++i) {
      auto p = std::make_shared<Player>();
      p->Id = 100000 + i;
      p->Level = i % 90;
      // Too large for 32 bits, so the 64-bit path of each encoding is exercised.
      p->Exp = 1234567890123LL + i;
      p->Active = i % 3 != 0;
      // Multiples of a quarter from 0 to 1.5 are exact in binary floating point, so widening to
      // double in BSON and back loses nothing.
      p->Ratio = 0.25f * static_cast<float>(i % 7);
      p->Score = 1000.5 + i;
      p->Name = "player" + std::to_string(i);
      p->Title = "the brave knight no. " + std::to_string(i % 10);
      // The day stops at 28, so it is valid in every month. Index 59 gives month 12, day 4,
      // 11:59:59.
      p->Created = DateTime(2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60);
      p->Rank = static_cast<Ranks>(i % 4);
      p->Stars = static_cast<std::uint8_t>(i % 6);
      p->Gold = i * 10;
      p->Diamond = i % 500;
      // The top bit puts each value above the signed 64-bit maximum, so a codec that went through
      // int64 would not keep it. This is why the libbson writer turns it into text and the
      // simdjson reader asks for uint64_t.
      p->Flags = 0x8000000000000000ull | static_cast<std::uint64_t>(i);
      p->Tags = {i % 5, i % 7, i % 11};
      r.Players.push_back(std::move(p));
    }
    return r;
  }();
  return roster;
}

// Copies the Roster once and boxes the same shared pointer at each call. The copied list holds the
// same Player objects as Payload(), so a change made through the box would show in the
// hand-written rows as well.
Boxed PayloadBox() {
  static const std::shared_ptr<Roster> box = std::make_shared<Roster>(Payload());
  return Boxed(box);
}

// ---- hand-written binary reference: the same bytes, no interfaces ----

const std::string& RankName(Ranks r) {
  static const std::string names[] = {"Bronze", "Silver", "Gold", "Master"};
  return names[static_cast<int>(r)];
}

void HandWrite(Out& o, const Roster& r) {
  // The presence byte of the root: HandRead takes 0 here as a null roster.
  o.Put<std::uint8_t>(1);
  // The count takes 16 bits. 1,000 fits; a list longer than 65,535 would be cut to its low bits.
  o.Put(static_cast<std::uint16_t>(r.Players.size()));
  for (const auto& p : r.Players) {
    // Each record has a presence byte of its own. The writer puts 1 without looking, so the list
    // must hold no null player, though HandRead accepts one.
    o.Put<std::uint8_t>(1);
    o.Put(p->Id);
    o.Put(p->Level);
    o.Put(p->Exp);
    o.Put<std::uint8_t>(p->Active);
    o.Put(p->Ratio);
    o.Put(p->Score);
    o.Str(p->Name);
    o.Str(p->Title);
    o.Put(p->Created.Ticks());
    // The rank goes out by its name and not its number, as the framework's bytes have it; the
    // reader pays for the search in RankOf.
    o.Str(RankName(p->Rank));
    o.Put(p->Stars);
    o.Put(p->Gold);
    o.Put(p->Diamond);
    o.Put(p->Flags);
    o.Put(static_cast<std::uint16_t>(p->Tags.size()));
    for (auto t : p->Tags) o.Put(t);
  }
}

// Tries the names in order: "Gold" matches at i = 2. Text that matches none gives Bronze, so a
// caller can't tell an unknown name from a real Bronze.
Ranks RankOf(std::string_view s) {
  for (int i = 0; i < 4; ++i)
    if (RankName(static_cast<Ranks>(i)) == s) return static_cast<Ranks>(i);
  return Ranks::Bronze;
}

// Mirrors HandWrite field by field. The cursor is taken by value, so each call starts at the
// beginning of the caller's bytes.
std::shared_ptr<Roster> HandRead(In in) {
  auto r = std::make_shared<Roster>();
  if (!in.Get<std::uint8_t>()) return nullptr;
  const auto count = in.Get<std::uint16_t>();
  for (int i = 0; i < count; ++i) {
    // A null record stays in the list as a null entry, which keeps the positions of those after
    // it.
    if (!in.Get<std::uint8_t>()) {
      r->Players.push_back(nullptr);
      continue;
    }
    auto p = std::make_shared<Player>();
    p->Id = in.Get<std::int32_t>();
    p->Level = in.Get<std::int32_t>();
    p->Exp = in.Get<std::int64_t>();
    p->Active = in.Get<std::uint8_t>() != 0;
    p->Ratio = in.Get<float>();
    p->Score = in.Get<double>();
    p->Name = in.Str();
    p->Title = in.Str();
    p->Created = DateTime(in.Get<std::int64_t>());
    p->Rank = RankOf(in.Str());
    p->Stars = in.Get<std::uint8_t>();
    p->Gold = in.Get<std::int32_t>();
    p->Diamond = in.Get<std::int32_t>();
    p->Flags = in.Get<std::uint64_t>();
    const auto tags = in.Get<std::uint16_t>();
    for (int t = 0; t < tags; ++t) p->Tags.push_back(in.Get<std::int32_t>());
    r->Players.push_back(std::move(p));
  }
  return r;
}

// The framework's own encoding, made once. It is the input of both binary readers and of the LZ4
// rows, and the yardstick for HandWrite.
const std::vector<std::uint8_t>& BinaryBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    BinaryDataWriter w;
    RosterInfo().Write(&w, PayloadBox());
    return w.ToBytes();
  }();
  return bytes;
}

void BinaryWrite_Ours(benchmark::State& s) {
  auto& info = RosterInfo();
  const Boxed box = PayloadBox();
  BinaryDataWriter w(1 << 17);
  for (auto _ : s) {
    // One writer serves all passes, so its construction stays outside the timing; the reset starts
    // each pass with an empty output.
    w.Reset();
    info.Write(&w, box);
    benchmark::DoNotOptimize(w.Buffer().data());
  }
}
void BinaryWrite_Hand(benchmark::State& s) {
  Out o;
  // Sized before the loop to 131,072 bytes, the same figure BinaryDataWriter is given, so this
  // allocation is not timed.
  o.b.resize(1 << 17);
  for (auto _ : s) {
    o.n = 0;
    HandWrite(o, Payload());
    benchmark::DoNotOptimize(o.b.data());
  }
  // Checked after the loop, outside the timing. The buffer is larger than the output, so just its
  // first o.n bytes are compared. The ratio means something only if both writers make the same
  // bytes, hence a difference turns the row into an error.
  if (std::vector<std::uint8_t>(o.b.begin(), o.b.begin() + static_cast<std::ptrdiff_t>(o.n)) != BinaryBytes())
    s.SkipWithError("hand-written bytes differ");
}
void BinaryRead_Ours(benchmark::State& s) {
  auto& info = RosterInfo();
  for (auto _ : s) {
    BinaryDataReader r(BinaryBytes());
    // The result is a temporary, so releasing the thousand records is timed too, as it is in
    // BinaryRead_Hand.
    benchmark::DoNotOptimize(info.Read(&r));
  }
}
void BinaryRead_Hand(benchmark::State& s) {
  const auto& b = BinaryBytes();
  for (auto _ : s) benchmark::DoNotOptimize(HandRead(In{b.data(), b.data() + b.size()}));
}

// ---- JSON ----

const std::string& JsonText() {
  static const std::string text = [] {
    JsonDataWriter w;
    RosterInfo().Write(&w, PayloadBox());
    return *w.ToString();
  }();
  return text;
}

void JsonWrite_Ours(benchmark::State& s) {
  auto& info = RosterInfo();
  const Boxed box = PayloadBox();
  JsonDataWriter w;
  for (auto _ : s) {
    w.Reset();
    info.Write(&w, box);
    // Making the text is part of each pass, not just filling the writer.
    benchmark::DoNotOptimize(w.ToString());
  }
}
void JsonRead_Ours(benchmark::State& s) {
  auto& info = RosterInfo();
  for (auto _ : s) {
    JsonDataReader r(JsonText());
    benchmark::DoNotOptimize(info.Read(&r));
  }
}
// simdjson's parse of the same text plus extraction into the same records.
void JsonRead_Simdjson(benchmark::State& s) {
  for (auto _ : s) {
    // Made anew in each pass, so the parser's buffers are allocated within the timing, just as
    // JsonDataReader is constructed in its loop.
    simdjson::dom::parser parser;
    simdjson::dom::element doc = parser.parse(JsonText());
    auto r = std::make_shared<Roster>();
    for (simdjson::dom::element e : doc["Players"].get_array()) {
      auto p = std::make_shared<Player>();
      // These casts throw simdjson_error if a field is missing or of another type. Nothing here
      // catches it, so a change in the written JSON ends the run instead of giving a wrong figure.
      p->Id = static_cast<std::int32_t>(int64_t(e["Id"]));
      p->Level = static_cast<std::int32_t>(int64_t(e["Level"]));
      p->Exp = int64_t(e["Exp"]);
      p->Active = bool(e["Active"]);
      p->Ratio = static_cast<float>(double(e["Ratio"]));
      p->Score = double(e["Score"]);
      p->Name = std::string(std::string_view(e["Name"]));
      p->Title = std::string(std::string_view(e["Title"]));
      // simdjson has no date type, so the framework's parser reads the text. Text it can't parse
      // becomes a default DateTime.
      p->Created = Internal::ParseDateTime(std::string_view(e["Created"])).value_or(DateTime());
      p->Rank = RankOf(std::string_view(e["Rank"]));
      p->Stars = static_cast<std::uint8_t>(int64_t(e["Stars"]));
      p->Gold = static_cast<std::int32_t>(int64_t(e["Gold"]));
      p->Diamond = static_cast<std::int32_t>(int64_t(e["Diamond"]));
      p->Flags = uint64_t(e["Flags"]);
      for (simdjson::dom::element t : e["Tags"].get_array()) p->Tags.push_back(static_cast<std::int32_t>(int64_t(t)));
      r->Players.push_back(std::move(p));
    }
    benchmark::DoNotOptimize(r);
  }
}

// ---- BSON ----

const std::vector<std::uint8_t>& BsonBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    BsonDataWriter w;
    RosterInfo().Write(&w, PayloadBox());
    return w.ToBytes();
  }();
  return bytes;
}

void BsonWrite_Ours(benchmark::State& s) {
  auto& info = RosterInfo();
  const Boxed box = PayloadBox();
  BsonDataWriter w;
  for (auto _ : s) {
    w.Reset();
    info.Write(&w, box);
    benchmark::DoNotOptimize(w.ToBytes());
  }
}
// Builds the document by hand with libbson. Each begin opens a child inside its parent, and the
// parent may take nothing more until the matching end, so tags, record, array and document are
// closed from the inside out.
void BsonWrite_Libbson(benchmark::State& s) {
  const Roster& roster = Payload();
  for (auto _ : s) {
    bson_t doc;
    bson_init(&doc);
    bson_t arr;
    bson_append_array_begin(&doc, "Players", 7, &arr);
    char key[16];
    int i = 0;
    for (const auto& p : roster.Players) {
      const char* k;
      // BSON array keys are the decimal indexes "0", "1" and so on. k may point at libbson's own
      // constant text or into key, so k is what gets passed on, with -1 to have its length
      // measured.
      bson_uint32_to_string(static_cast<std::uint32_t>(i++), &k, key, sizeof key);
      bson_t d;
      bson_append_document_begin(&arr, k, -1, &d);
      bson_append_int32(&d, "Id", 2, p->Id);
      bson_append_int32(&d, "Level", 5, p->Level);
      bson_append_int64(&d, "Exp", 3, p->Exp);
      bson_append_bool(&d, "Active", 6, p->Active);
      bson_append_double(&d, "Ratio", 5, p->Ratio);
      bson_append_double(&d, "Score", 5, p->Score);
      bson_append_utf8(&d, "Name", 4, p->Name->data(), static_cast<int>(p->Name->size()));
      bson_append_utf8(&d, "Title", 5, p->Title->data(), static_cast<int>(p->Title->size()));
      // BSON dates are milliseconds since 1970, and a tick is a ten-thousandth of a millisecond.
      // Record 0, at 2024-01-01 00:00:00, becomes 1704067200000.
      bson_append_date_time(&d, "Created", 7, (p->Created.Ticks() - 621355968000000000LL) / 10000);
      const std::string& rank = RankName(p->Rank);
      bson_append_utf8(&d, "Rank", 4, rank.data(), static_cast<int>(rank.size()));
      bson_append_int32(&d, "Stars", 5, p->Stars);
      bson_append_int32(&d, "Gold", 4, p->Gold);
      bson_append_int32(&d, "Diamond", 7, p->Diamond);
      // BSON's int64 is signed and can't hold these values, so they travel as decimal text,
      // "9223372036854775808" for record 0. BsonRead_Libbson parses them back with strtoull.
      const std::string flags = std::to_string(p->Flags);
      bson_append_utf8(&d, "Flags", 5, flags.data(), static_cast<int>(flags.size()));
      bson_t tags;
      bson_append_array_begin(&d, "Tags", 4, &tags);
      int t = 0;
      for (auto v : p->Tags) {
        char tk[16];
        const char* tks;
        bson_uint32_to_string(static_cast<std::uint32_t>(t++), &tks, tk, sizeof tk);
        bson_append_int32(&tags, tks, -1, v);
      }
      bson_append_array_end(&d, &tags);
      bson_append_document_end(&arr, &d);
    }
    bson_append_array_end(&doc, &arr);
    // Copied out before bson_destroy, since the data belongs to doc. The copy also matches the
    // ToBytes call in BsonWrite_Ours.
    std::vector<std::uint8_t> bytes(bson_get_data(&doc), bson_get_data(&doc) + doc.len);
    benchmark::DoNotOptimize(bytes);
    bson_destroy(&doc);
  }
}
void BsonRead_Ours(benchmark::State& s) {
  auto& info = RosterInfo();
  for (auto _ : s) {
    BsonDataReader r(BsonBytes());
    benchmark::DoNotOptimize(info.Read(&r));
  }
}
// Bare libbson: validation and iteration, extraction into the same records.
void BsonRead_Libbson(benchmark::State& s) {
  const auto& b = BsonBytes();
  for (auto _ : s) {
    bson_t doc;
    // Borrows the bytes without copying, so there is nothing to destroy at the end of the pass.
    bson_init_static(&doc, b.data(), b.size());
    if (!bson_validate(&doc, BSON_VALIDATE_NONE, nullptr)) s.SkipWithError("invalid");
    auto r = std::make_shared<Roster>();
    bson_iter_t it, arr, d;
    if (bson_iter_init_find(&it, &doc, "Players") && bson_iter_recurse(&it, &arr)) {
      while (bson_iter_next(&arr)) {
        auto p = std::make_shared<Player>();
        bson_iter_recurse(&arr, &d);
        while (bson_iter_next(&d)) {
          const char* k = bson_iter_key(&d);
          std::uint32_t len = 0;
          // Picks the field by its first letter, with further letters where two names share one. A
          // new field whose initial is already taken needs its own test, or its value lands in the
          // wrong member.
          switch (k[0]) {
            case 'I': p->Id = bson_iter_int32(&d); break;
            case 'L': p->Level = bson_iter_int32(&d); break;
            case 'E': p->Exp = bson_iter_int64(&d); break;
            case 'A': p->Active = bson_iter_bool(&d); break;
            case 'R':
              // Ratio and Rank share "Ra", so the third letter decides.
              if (k[1] == 'a' && k[2] == 't') p->Ratio = static_cast<float>(bson_iter_double(&d));
              else p->Rank = RankOf(bson_iter_utf8(&d, &len));
              break;
            case 'S':
              if (k[1] == 'c') p->Score = bson_iter_double(&d);
              else p->Stars = static_cast<std::uint8_t>(bson_iter_int32(&d));
              break;
            case 'N': {
              const char* v = bson_iter_utf8(&d, &len);
              p->Name = std::string(v, len);
              break;
            }
            case 'T':
              if (k[1] == 'i') {
                const char* v = bson_iter_utf8(&d, &len);
                p->Title = std::string(v, len);
              } else {
                bson_iter_t tags;
                bson_iter_recurse(&d, &tags);
                while (bson_iter_next(&tags)) p->Tags.push_back(bson_iter_int32(&tags));
              }
              break;
            case 'C':
              // The inverse of the writer's conversion. Anything finer than a millisecond would be
              // lost, but the payload's times are whole seconds.
              p->Created = DateTime(621355968000000000LL + bson_iter_date_time(&d) * 10000, DateTimeKind::Utc);
              break;
            case 'G': p->Gold = bson_iter_int32(&d); break;
            case 'D': p->Diamond = bson_iter_int32(&d); break;
            // BSON strings end in a zero byte, so strtoull stops at the end of the text.
            case 'F': p->Flags = std::strtoull(bson_iter_utf8(&d, &len), nullptr, 10); break;
          }
        }
        r->Players.push_back(std::move(p));
      }
    }
    benchmark::DoNotOptimize(r);
  }
}

// ---- LZ4 frame ----

void Lz4Pickle_Ours(benchmark::State& s) {
  // Kept across passes, so the output buffer can be reused as in the bare row.
  std::vector<std::uint8_t> out;
  for (auto _ : s) benchmark::DoNotOptimize(LZ4Codec::Pickle(BinaryBytes(), out));
}
void Lz4Pickle_Bare(benchmark::State& s) {
  const auto& in = BinaryBytes();
  // LZ4's worst-case size for this input, plus 4 bytes in front that stand for the frame's header
  // and are left unwritten.
  std::vector<char> out(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(in.size()))) + 4);
  for (auto _ : s)
    benchmark::DoNotOptimize(LZ4_compress_default(reinterpret_cast<const char*>(in.data()), out.data() + 4,
                                                  static_cast<int>(in.size()), static_cast<int>(out.size() - 4)));
}
const std::vector<std::uint8_t>& Frame() {
  static const std::vector<std::uint8_t> f = LZ4Codec::Pickle(BinaryBytes());
  return f;
}
void Lz4Unpickle_Ours(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(LZ4Codec::Unpickle(Frame()));
}
void Lz4Unpickle_Bare(benchmark::State& s) {
  const auto& f = Frame();
  for (auto _ : s) {
    // Allocated in each pass so that the bare row pays for a fresh output as well. Its size comes
    // from the known input, because this row doesn't read the header.
    std::vector<std::uint8_t> out(BinaryBytes().size());
    // The LZ4 block starts after the frame's 4 header bytes, so both the pointer and the length
    // skip them.
    benchmark::DoNotOptimize(LZ4_decompress_safe(reinterpret_cast<const char*>(f.data() + 4),
                                                 reinterpret_cast<char*>(out.data()), static_cast<int>(f.size() - 4),
                                                 static_cast<int>(out.size())));
  }
}

// Ours, reference, goal.
constexpr Goal kGoals[] = {
    {"Bench::BinaryWrite_Ours", "Bench::BinaryWrite_Hand", 2.0}, {"Bench::BinaryRead_Ours", "Bench::BinaryRead_Hand", 2.0},
    {"Bench::JsonRead_Ours", "Bench::JsonRead_Simdjson", 2.0},   {"Bench::BsonWrite_Ours", "Bench::BsonWrite_Libbson", 1.3},
    {"Bench::BsonRead_Ours", "Bench::BsonRead_Libbson", 1.3},    {"Bench::Lz4Pickle_Ours", "Bench::Lz4Pickle_Bare", 1.15},
    {"Bench::Lz4Unpickle_Ours", "Bench::Lz4Unpickle_Bare", 1.15},
};

}  // namespace Bench

// The name given to BENCHMARK becomes the row's name, with its "Bench::" prefix. The strings in
// kGoals must match it exactly for a pair to be found.
#define BENCH(name) BENCHMARK(Bench::name)->Unit(benchmark::kMicrosecond)
BENCH(BinaryWrite_Ours);
BENCH(BinaryWrite_Hand);
BENCH(BinaryRead_Ours);
BENCH(BinaryRead_Hand);
// Has no reference row and no entry in kGoals, so it yields a time and no ratio.
BENCH(JsonWrite_Ours);
BENCH(JsonRead_Ours);
BENCH(JsonRead_Simdjson);
BENCH(BsonWrite_Ours);
BENCH(BsonWrite_Libbson);
BENCH(BsonRead_Ours);
BENCH(BsonRead_Libbson);
BENCH(Lz4Pickle_Ours);
BENCH(Lz4Pickle_Bare);
BENCH(Lz4Unpickle_Ours);
BENCH(Lz4Unpickle_Bare);

int main(int argc, char** argv) {
  // The payload and its encoded forms are made before the runs, so that no
  // first repetition counts their making.
  return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {
    // Each of these is built on its first call and kept, so calling it once is enough. The
    // encoders call RosterInfo and PayloadBox themselves, so their order here is not critical.
    Bench::RosterInfo();
    Bench::Payload();
    Bench::BinaryBytes();
    Bench::JsonText();
    Bench::BsonBytes();
    Bench::Frame();
  });
}
