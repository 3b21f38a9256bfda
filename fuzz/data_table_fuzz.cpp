// Outside bytes loaded as a configuration data document into a layer, then
// loaded again over it (the reload path that replaces tables), as plain JSON
// or as an LZ4 frame, under each conflict mode; then looked up.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/foundation/errors.h"
#include "framework/data/data_layer.h"
#include "framework/data/data_storage_extensions.h"
#include "fuzz_records.h"

namespace {

void Look(Vessa::DataLayer& layer) {
  for (const char* id : {"a", "b", "T.1", "T.0", "K", "K.1"}) {
    (void)layer.GetObject<FuzzRecords::Everything>(id);
    (void)layer.GetObject<FuzzRecords::Base>(id);
    (void)layer.GetCollection(id);
  }
  for (const auto& leaf : layer.GetObjects<FuzzRecords::Leaf>()) (void)leaf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRecords::Register();
  if (size == 0) return 0;
  // The first byte picks the form and the modes; the rest is the document.
  const std::uint8_t control = data[0];
  const std::span<const std::uint8_t> body(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
  const auto first = static_cast<Vessa::DataConflictMode>(control & 3);
  const auto second = static_cast<Vessa::DataConflictMode>((control >> 2) & 3);
  const bool compressed = (control & 0x10) != 0;
  const bool oneTable = (control & 0x20) != 0;

  Vessa::DataLayer layer;
  for (const auto mode : {first, second}) {
    try {
      if (compressed && oneTable) Vessa::DataExtensions::LoadCollectionCompressed(layer, body, mode);
      else if (compressed) Vessa::DataExtensions::LoadCompressed(layer, body, mode);
      else if (oneTable) layer.LoadCollection(text, mode);
      else layer.Load(text, mode);
    } catch (const Vessa::Exception&) {
    }
    Look(layer);
  }
  layer.Clear();
  return 0;
}
