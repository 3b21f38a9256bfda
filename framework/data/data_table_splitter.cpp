#include "framework/data/data_table_splitter.h"

#include <simdjson.h>

namespace Vessa::DataIndex {

bool SplitTables(std::string_view json, std::vector<std::string_view>& tables) {
  simdjson::ondemand::parser parser;
  simdjson::ondemand::document doc;
  if (parser.iterate(json.data(), json.size(), json.size() + simdjson::SIMDJSON_PADDING).get(doc)) return false;
  simdjson::ondemand::object root;
  if (doc.get_object().get(root)) return false;
  std::size_t members = 0;
  for (auto field : root) {
    std::string_view key;
    if (++members > 1 || field.unescaped_key().get(key) || key != "DataCollection") return false;
    simdjson::ondemand::array array;
    if (field.value().get_array().get(array)) return false;
    for (auto item : array) {
      simdjson::ondemand::object table;
      std::string_view text;
      if (item.get_object().get(table) || table.raw_json().get(text)) return false;
      tables.push_back(text);
    }
  }
  if (members != 1 || tables.empty()) return false;
  // Nothing may follow the array and the root object but white space.
  const char* at = tables.back().data() + tables.back().size();
  const char* const end = json.data() + json.size();
  auto skipSpace = [&] {
    while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
  };
  for (const char close : {']', '}'}) {
    skipSpace();
    if (at == end || *at++ != close) return false;
  }
  skipSpace();
  return at == end;
}


}  // namespace Vessa::DataIndex
