// Outside bytes as the tables of a layer document large enough to be split
// into its tables and parsed table by table: the load must leave exactly
// what loading the whole parsed document leaves (the same error, or the same
// records under the same keys and data ids), from text and from a frame.
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "framework/foundation/errors.h"
#include "framework/data/data_layer.h"
#include "framework/data/data_storage_extensions.h"
#include "framework/types/json_data.h"
#include "framework/types/lz4_codec.h"
#include "fuzz_records.h"

namespace {

// Past the size from which a document is split.
constexpr std::size_t kLarge = std::size_t{64} << 10;

template <class Load>
std::string Outcome(Load load) {
  Vessa::DataLayer layer;
  std::string out;
  try {
    load(layer);
  } catch (const Vessa::Exception& e) {
    out = std::string("threw ") + e.what() + "\n";
  }
  for (const auto& key : layer.GetKeys<FuzzRecords::Everything>()) out += "E " + key + "\n";
  for (const auto& id : layer.GetDataIds<FuzzRecords::Leaf>()) out += "L " + id + "\n";
  for (const char* id : {"K", "T", "K2", "U"}) out += layer.GetCollection(id) ? "+" : "-";
  layer.Clear();
  return out;
}

[[noreturn]] void Differs(const char* what, const std::string& got, const std::string& whole) {
  std::fprintf(stderr, "%s: differs from the parsed document\n  got:   %s\n  whole: %s\n", what, got.c_str(),
               whole.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRecords::Register();
  if (size == 0) return 0;
  // The first byte picks how many times the table appears and where the
  // white space that makes the document large goes; the rest is the table.
  const std::uint8_t control = data[0];
  const std::string_view table(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string space(kLarge, (control & 0x10) ? '\n' : ' ');
  std::string text = (control & 0x20) ? space : std::string();
  text += R"({"DataCollection":[)";
  const int copies = 1 + (control & 3);
  for (int i = 0; i < copies; ++i) {
    if (i) text += (control & 0x40) ? " ,\t" : ",";
    text += table;
  }
  text += "]";
  if (!(control & 0x20)) text += space;
  text += "}";

  const std::string whole = Outcome([&](Vessa::DataLayer& l) {
    auto reader = Vessa::JsonDataReader::Create(text);
    l.Load(reader.get(), Vessa::DataConflictMode::Override);
  });
  const std::string asText = Outcome([&](Vessa::DataLayer& l) { l.Load(text, Vessa::DataConflictMode::Override); });
  if (asText != whole) Differs("text", asText, whole);
  // A frame repairs malformed UTF-8, which the parsed text refuses.
  if ((control & 0x80) && simdjson::validate_utf8(text.data(), text.size())) {
    const auto frame =
        Vessa::LZ4Codec::Pickle(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const std::string framed = Outcome([&](Vessa::DataLayer& l) {
      Vessa::DataExtensions::LoadCompressed(l, frame, Vessa::DataConflictMode::Override);
    });
    if (framed != whole) Differs("frame", framed, whole);
  }
  return 0;
}
