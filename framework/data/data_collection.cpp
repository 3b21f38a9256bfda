#include "framework/data/data_collection.h"

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/types/data_exception.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"
#include "framework/types/json_data.h"
#include "framework/types/json_data_dom.h"
#include "framework/types/object_type.h"

namespace Vessa {

VESSA_DEFINE_TYPE(DataCollection, "Vessa.DataCollection", &ResourceObject::StaticType())

DataCollection::DataCollection(NullableString key, NullableString tableId) : tableId_(std::move(tableId)) {
  SetKey(std::move(key));
}

// Reads a table straight from the parsed JSON document: the same reads as
// ReadData's through the named-field contract, without a reader per member
// and per row. Only each component goes through the contract, on a scratch
// reader whose nodes are reused from one component to the next.
struct DataCollectionJson {
  using element = simdjson::dom::element;

  // ReadString of member `name` of `obj` (an object): null when missing.
  static NullableString Text(const simdjson::dom::object& obj, std::string_view name) {
    element v;
    if (obj.at_key(name).get(v) != simdjson::SUCCESS) return std::nullopt;
    return JsonDom::TextOf(v);
  }

  // The members of a row the table reads, found in one walk over the row;
  // of duplicates the first counts, as a lookup by name finds it.
  struct RowMembers {
    enum : std::size_t { kKey, kLocalId, kRawData, kComponent, kCount };
    explicit RowMembers(const simdjson::dom::object& row) {
      static constexpr std::string_view kNames[kCount] = {"Key", "LocalId", "RawData", "Component"};
      std::size_t found = 0;
      for (const simdjson::dom::key_value_pair member : row) {
        for (std::size_t i = 0; i < kCount; ++i) {
          if (member.key != kNames[i]) continue;
          if (!present[i]) {
            values[i] = member.value;
            present[i] = true;
            ++found;
          }
          break;
        }
        if (found == kCount) break;
      }
    }
    bool Has(std::size_t i) const { return present[i]; }
    // ReadString of the member: null when missing.
    NullableString Text(std::size_t i) const { return present[i] ? JsonDom::TextOf(values[i]) : std::nullopt; }

    element values[kCount];
    bool present[kCount] = {};
  };

  // The registration of the last record tag read, for the next component:
  // the rows of a table mostly hold one type, and the registry does not
  // change while a table is read.
  struct TagCache {
    std::string name;
    ClassTypeInfo* info = nullptr;
  };

  // ObjectType::TryReadObject of a component. A record tagged as the last
  // one was is read by its registration straight away: the same read,
  // without the tag's copy and lookup.
  static bool ReadComponent(JsonDom::ScratchReader& scratch, const element& component, TagCache& cache, Boxed& obj) {
    simdjson::dom::object tagged;
    std::string_view tag;
    if (cache.info != nullptr && component.get(tagged) == simdjson::SUCCESS &&
        tagged.at_key("@type").get(tag) == simdjson::SUCCESS && tag == cache.name) {
      try {
        ReadDepthGuard guard;
        obj = cache.info->Reader(&scratch.Over(&component));
      } catch (...) {
        obj = Boxed();
        return false;
      }
      return true;
    }
    NullableString typeName;
    bool isArray = false;
    const bool read = ObjectType::TryReadObject(&scratch.Over(&component), typeName, obj, isArray);
    // Only single records are kept: the tag is then the registered name
    // itself (never empty, never a list's).
    if (read && !isArray && !IsNullOrEmpty(typeName)) {
      TypeInfo* info = ObjectType::GetTypeInfo(*typeName);
      ClassTypeInfo* cls = info ? info->AsClass() : nullptr;
      if (cls != nullptr && !cls->WritesValue()) {
        cache.name = std::move(*typeName);
        cache.info = cls;
      }
    }
    return read;
  }

  static void Read(DataCollection& c, const element* table) {
    simdjson::dom::object tableObject;
    if (table == nullptr || table->get(tableObject) != simdjson::SUCCESS) return;  // reads as an empty table
    c.SetKey(Text(tableObject, "Key"));
    c.tableId_ = Text(tableObject, "TableId");
    simdjson::dom::array rows;
    if (tableObject.at_key("Data").get(rows) != simdjson::SUCCESS) return;
    const std::size_t count = rows.size();
    c.dataList_.reserve(count);
    c.dataDic_.Reserve(count);
    JsonDom::ScratchReader scratch;
    TagCache lastTag;
    for (element row : rows) {
      NullableString itemKey;
      try {
        simdjson::dom::object item;
        if (row.get(item) != simdjson::SUCCESS) continue;  // no key: skipped
        const RowMembers members(item);
        itemKey = members.Text(RowMembers::kKey);
        NullableString localId = members.Text(RowMembers::kLocalId);
        if (IsNullOrEmpty(itemKey)) continue;

        NullableString raw = members.Text(RowMembers::kRawData);
        if (raw) c.AddRawData(std::make_shared<RawStringData>(itemKey, std::move(raw)));

        DataObjectPtr data;
        simdjson::dom::array components;
        if (members.Has(RowMembers::kComponent) &&
            members.values[RowMembers::kComponent].get(components) == simdjson::SUCCESS) {
          for (element component : components) {
            try {
              Boxed obj;
              const bool read = ReadComponent(scratch, component, lastTag, obj);
              scratch.Reset();
              if (!read || obj.IsNull()) continue;
              if (!data) data = std::make_shared<DataObject>(itemKey, std::move(localId));
              data->Add(std::move(obj));
            } catch (...) {
              scratch.Reset();
              throw RowFailed(c, itemKey);
            }
          }
        }
        if (data) c.AddDataObject(data);
      } catch (...) {
        LogsExtensions::LogError(std::current_exception());
      }
    }
  }

  static DataException RowFailed(const DataCollection& c, const NullableString& itemKey);
};

DataCollection::DataCollection(IDataReader* reader) {
  if (reader == nullptr) throw ArgumentNullException("reader");
  simdjson::dom::element value;
  bool present = false;
  if (JsonDom::ValueOf(reader, value, present)) DataCollectionJson::Read(*this, present ? &value : nullptr);
  else ReadData(*reader);
}

DataCollection::~DataCollection() {
  if (!link_) return;
  std::lock_guard lock(link_->Sync);
  link_->Table = nullptr;
}

std::shared_ptr<DataCollection> DataCollection::LoadJson(std::string_view json) {
  auto reader = JsonDataReader::Create(json);
  return std::make_shared<DataCollection>(reader.get());
}

std::shared_ptr<DataCollection> DataCollection::LoadReader(IDataReader* reader) {
  if (reader == nullptr) throw ArgumentNullException("reader");
  return std::make_shared<DataCollection>(reader);
}

std::shared_ptr<const RootObject> DataCollection::KeepAlive() const {
  return weak_from_this().lock();
}

namespace {

std::string OrEmpty(const NullableString& s) { return s.value_or(std::string()); }

}  // namespace

DataException DataCollectionJson::RowFailed(const DataCollection& c, const NullableString& itemKey) {
  return DataException("Data read failed. Key:" + OrEmpty(c.Key()) + " TableId:" + OrEmpty(c.tableId_) +
                           " Key:" + OrEmpty(itemKey),
                       std::current_exception());
}

void DataCollection::ReadData(IDataReader& reader) {
  SetKey(reader.Node("Key").ReadString());
  tableId_ = reader.Node("TableId").ReadString();

  for (IDataReader* item : reader.Nodes("Data")) {
    NullableString itemKey;
    try {
      itemKey = item->Node("Key").ReadString();
      NullableString localId = item->Node("LocalId").ReadString();
      if (IsNullOrEmpty(itemKey)) continue;

      NullableString raw = item->Node("RawData").ReadString();
      if (raw) AddRawData(std::make_shared<RawStringData>(itemKey, std::move(raw)));

      DataObjectPtr data;
      for (IDataReader* element : item->Nodes("Component")) {
        try {
          NullableString typeName;
          Boxed obj;
          bool isArray = false;
          if (!ObjectType::TryReadObject(element, typeName, obj, isArray) || obj.IsNull()) continue;
          if (!data) data = std::make_shared<DataObject>(itemKey, localId);
          data->Add(std::move(obj));
        } catch (...) {
          throw DataException("Data read failed. Key:" + OrEmpty(Key()) + " TableId:" + OrEmpty(tableId_) +
                                  " Key:" + OrEmpty(itemKey),
                              std::current_exception());
        }
      }
      if (data) AddDataObject(data);
    } catch (...) {
      // One bad row never stops the table: it is logged and dropped (a raw
      // text it carried stays, as it was already read).
      LogsExtensions::LogError(std::current_exception());
    }
  }
}

void DataCollection::AddDataObject(const DataObjectPtr& data) {
  if (layer_ != nullptr) throw InvalidOperationException("DataCollection is initialized and can not be modified");
  if (!data) throw ArgumentNullException("data");
  if (data->InCollection()) throw InvalidOperationException("DataObject is in another container");
  const std::string& key = data->KeyText();
  if (key.empty()) throw ArgumentException("Key is empty");
  DataIndex::ReserveEntries(dataList_, dataList_.size() + 1);  // the push below cannot fail once the key is in
  if (!dataDic_.TryEmplace(std::string_view(key), data.get()).second) throw ArgumentException("Key exists : " + key);
  dataList_.push_back(data);
  if (!link_) {
    link_ = std::make_shared<DataTableLink>();
    link_->Table = this;
  }
  data->JoinCollection(link_, tableId_);
}

void DataCollection::AddRawData(RawStringDataPtr raw) {
  if (!rawDataList_) rawDataList_.emplace();
  rawDataList_->push_back(std::move(raw));
}

const DataObject* DataCollection::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dataList_[static_cast<std::size_t>(index)].get();
}

DataObject* DataCollection::Find(std::string_view key) const {
  DataObject* const* d = dataDic_.Find(key);
  return d ? *d : nullptr;
}

NullableString DataCollection::GetKeyAt(int index) const {
  const DataObject* d = At(index);
  return d ? d->Key() : std::nullopt;
}

NullableString DataCollection::GetDataIdAt(int index) const {
  const DataObject* d = At(index);
  return d ? d->DataId() : std::nullopt;
}

namespace {

template <class Project>
Collections::Enumerable<NullableString> RowTexts(std::shared_ptr<const RootObject> keep,
                                                 const std::vector<DataObjectPtr>* rows, Project project) {
  return Collections::Enumerable<NullableString>::Generate([keep = std::move(keep), rows, project]() {
    return [rows, project, i = std::size_t{0}, current = NullableString()]() mutable -> const NullableString* {
      if (i >= rows->size()) return nullptr;
      current = project(*(*rows)[i++]);
      return &current;
    };
  });
}

}  // namespace

Collections::Enumerable<NullableString> DataCollection::Keys() const {
  return RowTexts(KeepAlive(), &dataList_, [](const DataObject& d) { return d.Key(); });
}

Collections::Enumerable<NullableString> DataCollection::DataIds() const {
  return RowTexts(KeepAlive(), &dataList_, [](const DataObject& d) { return d.DataId(); });
}

std::span<const RawStringDataPtr> DataCollection::RawDatas() const {
  if (!rawDataList_) return {};
  return *rawDataList_;
}

std::string DataCollection::ToString() const {
  if (tableId_) return *tableId_;
  if (Key()) return *Key();
  return ResourceObject::ToString();
}

void DataCollection::WriteTo(IDataWriter* writer) const {
  if (writer == nullptr) throw ArgumentNullException("writer");
  writer->Node("Asset").WriteString(Key());
  IDataArrayWriter& rows = writer->Nodes("Data", Count());
  for (const auto& d : dataList_) {
    IDataWriter& row = rows.Item();
    row.Node("Key").WriteString(d->Key());
    IDataArrayWriter& components = row.Nodes("Component", d->Count());
    for (const auto& c : d->Components()) ObjectType::WriteObject(&components.Item(), c.ComponentObject, false);
    components.Finish();
  }
  rows.Finish();
}

}  // namespace Vessa
