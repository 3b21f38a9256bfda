// Loading layer documents: the one route from a document's text (or its
// parsed reader) to tables entered in the layer.
//
// A small document, or one not of the plain form, is read and entered one
// table at a time on the loading thread. A large one is split into its
// tables (data_table_splitter.h), each table is parsed and read on helper
// threads (OrderedWork), and the loading thread enters them in file order
// as they come: the same tables, rows, errors and log entries as a load one
// table at a time.
#include <simdjson.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/data_layer.h"
#include "framework/data/data_table_splitter.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/ordered_work.h"
#include "framework/types/data_reader.h"
#include "framework/types/json_data.h"
#include "framework/types/json_data_dom.h"

namespace Vessa {

namespace {

// A text of fewer bytes is parsed whole: splitting it into its tables costs
// more than it saves.
constexpr std::size_t kTextWorthSplitting = std::size_t{64} << 10;
// Beyond this many helpers, entering the rows on the loading thread is the
// slower half and more helpers gain nothing.
constexpr unsigned kTableHelpers = 7;

}  // namespace

struct DataLayer::Loader {
  // One table, read wherever its document lies, with what its read logged
  // and the error that ended it, held for its turn to be entered.
  struct Read {
    DataCollectionPtr Table;
    LogBuffer Logs;
    std::exception_ptr Error;
  };

  static Read ReadTable(const simdjson::dom::element& table) {
    Read read;
    LogCapture capture(read.Logs);
    try {
      JsonDom::ScratchReader scratch;
      read.Table = DataCollection::LoadReader(&scratch.Over(&table));
    } catch (...) {
      read.Error = std::current_exception();
    }
    return read;
  }

  static void Enter(DataLayer& layer, Read&& read, DataConflictMode mode) {
    read.Logs.Flush();
    if (read.Error) std::rethrow_exception(read.Error);
    layer.AddCollection(read.Table, mode);
  }

  // Loads `json` (followed by simdjson's padding) split into its tables.
  // Every table is parsed before the first is entered: when one does not
  // parse, or the text is not of the plain form, nothing is entered and
  // this answers false, for the text to be loaded whole, which reports the
  // error exactly as a load of the whole text does.
  static bool TryLoadSplit(DataLayer& layer, std::string_view json, DataConflictMode mode) {
    std::vector<std::string_view> texts;
    if (!DataIndex::SplitTables(json, texts)) return false;
    struct Parsed {
      simdjson::dom::document Doc;
      simdjson::dom::element Root;
    };
    std::vector<Parsed> parsed(texts.size());

    // The helpers run the record readers of every table's rows. A record
    // reader therefore touches only its input and the type registry (which
    // is read-only once start-up is over), and whatever it reports goes to
    // the table's own LogBuffer, handed on when the table is entered here.
    return OrderedWork::RunPrepared<Read>(
        texts.size(), OrderedWork::HelpersFor(texts.size(), kTableHelpers),
        [&](std::size_t i) {
          simdjson::dom::parser parser;
          Parsed& p = parsed[i];
          // Each table's text is followed by the rest of the document and
          // its padding, so it is parsed where it lies.
          return parser.parse_into_document(p.Doc, texts[i].data(), texts[i].size(), false).get(p.Root) ==
                 simdjson::SUCCESS;
        },
        [&] {
          // Every table parses: the indexes get room for all their rows at
          // once, rather than growing table by table.
          std::size_t rows = 0;
          for (const Parsed& p : parsed) {
            simdjson::dom::array data;
            if (p.Root["Data"].get_array().get(data) == simdjson::SUCCESS) rows += data.size();
          }
          layer.ReserveRows(rows);
        },
        [&](std::size_t i) { return ReadTable(parsed[i].Root); },
        [&](std::size_t, Read&& read) { Enter(layer, std::move(read), mode); });
  }
};

void DataLayer::Load(std::string_view json, DataConflictMode mode) {
  ReloadEnd end(*this);
  if (json.size() < kTextWorthSplitting) {
    auto reader = JsonDataReader::Create(json);
    LoadFrom(*reader, mode);
    return;
  }
  const simdjson::padded_string padded(json);
  if (TryLoadPadded(padded, mode)) return;
  auto reader = JsonDom::CreateInPlace(padded);
  LoadFrom(*reader, mode);
}

bool DataLayer::TryLoadPadded(std::string_view json, DataConflictMode mode) {
  return json.size() >= kTextWorthSplitting && Loader::TryLoadSplit(*this, json, mode);
}

void DataLayer::Load(IDataReader* reader, DataConflictMode mode) {
  if (reader == nullptr) throw ArgumentNullException("reader");
  ReloadEnd end(*this);
  LoadFrom(*reader, mode);
}

void DataLayer::LoadFrom(IDataReader& reader, DataConflictMode mode) {
  for (IDataReader* table : reader.Nodes("DataCollection")) AddCollection(DataCollection::LoadReader(table), mode);
}

DataCollectionPtr DataLayer::LoadCollection(std::string_view json, DataConflictMode mode) {
  auto collection = DataCollection::LoadJson(json);
  AddCollection(collection, mode);
  return collection;
}

DataCollectionPtr DataLayer::LoadCollection(IDataReader* reader, DataConflictMode mode) {
  auto collection = DataCollection::LoadReader(reader);
  AddCollection(collection, mode);
  return collection;
}

}  // namespace Vessa
