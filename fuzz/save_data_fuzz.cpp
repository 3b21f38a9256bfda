// libFuzzer target: the local save store's text on arbitrary bytes. Nothing
// may crash, an unreadable text gives an empty store, and a store that was
// read writes a text that reads back with the same keys.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/app/resources/save_data.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    Vavovi::Model::ConfigRecords::Register();
    Vavovi::Model::ModelFormatter::Initialize();
    return true;
  }();
  (void)registered;
  const auto store = Vavovi::SaveData::FromXml(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!store) __builtin_trap();
  const auto again = Vavovi::SaveData::FromXml(store->ToXml());
  if (!again || again->Keys() != store->Keys()) __builtin_trap();
  return 0;
}
