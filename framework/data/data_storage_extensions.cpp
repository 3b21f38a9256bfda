#include "framework/data/data_storage_extensions.h"

#include <simdjson.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "framework/foundation/file_utils.h"
#include "framework/foundation/io_exception.h"
#include "framework/foundation/path_utility.h"
#include "framework/foundation/stream_helper.h"
#include "framework/foundation/text.h"
#include "framework/data/data_storage.h"
#include "framework/types/json_data.h"
#include "framework/types/json_data_dom.h"
#include "framework/types/lz4_codec.h"

namespace Vessa {

namespace {

// The content of a frame with the JSON parser's padding after it, so that a
// document can be parsed where it was decoded.
class PaddedText {
public:
  explicit PaddedText(std::span<const std::uint8_t> frame)
      : size_(static_cast<std::size_t>(LZ4Codec::UnpickledLength(frame))),
        buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(size_ + simdjson::SIMDJSON_PADDING)) {
    LZ4Codec::UnpickleInto(frame, {buffer_.get(), size_});
    std::memset(buffer_.get() + size_, 0, simdjson::SIMDJSON_PADDING);
  }

  std::string_view Text() const { return {reinterpret_cast<const char*>(buffer_.get()), size_}; }
  // The common case: already valid UTF-8 (checked by simdjson's vectorised
  // check, some twenty times faster than decoding it).
  bool Valid() const { return simdjson::validate_utf8(Text().data(), Text().size()); }

private:
  std::size_t size_;
  std::unique_ptr<std::uint8_t[]> buffer_;
};

// A reader over the decoded document: parsed in place when its content
// is valid UTF-8, else over the text with malformed bytes replaced.
std::shared_ptr<IDataReader> ReadCompressed(const PaddedText& padded, std::string& repaired) {
  if (padded.Valid()) return JsonDom::CreateInPlace(padded.Text());
  repaired = ToValidUtf8(padded.Text());
  return JsonDataReader::Create(repaired);
}

}  // namespace

std::string DataExtensions::UnpickleText(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> bytes = LZ4Codec::Unpickle(data);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (simdjson::validate_utf8(text.data(), text.size())) return std::string(text);
  return ToValidUtf8(text);
}

std::string DataExtensions::ReadDataText(std::string_view fileName, bool compressed) {
  if (!compressed) return Helpers::FileUtils::Read(fileName);
  if (!Helpers::PathUtility::FileExists(fileName)) throw IOException("File not found:" + std::string(fileName));
  std::ifstream in{std::string(fileName), std::ios::binary};
  if (!in) ThrowIOError("Could not open", fileName, std::make_error_code(std::errc::permission_denied));
  std::vector<std::uint8_t> bytes = Helpers::StreamHelper::ReadAllBytes(in);
  return UnpickleText(bytes);
}

DataCollectionPtr DataExtensions::LoadJsonFile(std::string_view fileName, bool compressed) {
  return DataCollection::LoadJson(ReadDataText(fileName, compressed));
}

void DataExtensions::LoadFromFile(std::string_view fileName, bool compressed, DataConflictMode mode) {
  LoadFromFile(*DataStorage::CurrentLayer(), fileName, compressed, mode);
}

void DataExtensions::LoadFromFile(DataLayer& layer, std::string_view fileName, bool compressed,
                                  DataConflictMode mode) {
  layer.Load(ReadDataText(fileName, compressed), mode);
}

DataCollectionPtr DataExtensions::LoadCollectionFromFile(std::string_view fileName, bool compressed,
                                                         DataConflictMode mode) {
  return LoadCollectionFromFile(*DataStorage::CurrentLayer(), fileName, compressed, mode);
}

DataCollectionPtr DataExtensions::LoadCollectionFromFile(DataLayer& layer, std::string_view fileName,
                                                         bool compressed, DataConflictMode mode) {
  auto collection = LoadJsonFile(fileName, compressed);
  layer.AddCollection(collection, mode);
  return collection;
}

void DataExtensions::LoadCompressed(std::span<const std::uint8_t> data, DataConflictMode mode) {
  LoadCompressed(*DataStorage::CurrentLayer(), data, mode);
}

void DataExtensions::LoadCompressed(DataLayer& layer, std::span<const std::uint8_t> data, DataConflictMode mode) {
  DataLayer::ReloadEnd end(layer);
  PaddedText padded(data);
  // A large document of the plain form loads in one go; its parse checks
  // the UTF-8 on the way, and text it refuses is looked at again below.
  if (layer.TryLoadPadded(padded.Text(), mode)) return;
  std::string repaired;
  auto reader = ReadCompressed(padded, repaired);
  layer.LoadFrom(*reader, mode);
}

DataCollectionPtr DataExtensions::LoadCollectionCompressed(std::span<const std::uint8_t> data,
                                                           DataConflictMode mode) {
  return LoadCollectionCompressed(*DataStorage::CurrentLayer(), data, mode);
}

DataCollectionPtr DataExtensions::LoadCollectionCompressed(DataLayer& layer, std::span<const std::uint8_t> data,
                                                           DataConflictMode mode) {
  PaddedText padded(data);
  std::string repaired;
  auto reader = ReadCompressed(padded, repaired);
  auto collection = DataCollection::LoadReader(reader.get());
  layer.AddCollection(collection, mode);
  return collection;
}

}  // namespace Vessa
