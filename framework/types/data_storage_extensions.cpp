#include "framework/types/data_storage_extensions.h"

#include <fstream>
#include <system_error>

#include "framework/foundation/file_utils.h"
#include "framework/foundation/io_exception.h"
#include "framework/foundation/path_utility.h"
#include "framework/foundation/stream_helper.h"
#include "framework/foundation/text.h"
#include "framework/types/data_storage.h"
#include "framework/types/lz4_codec.h"

namespace Vessa {

std::string DataExtensions::UnpickleText(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> bytes = LZ4Codec::Unpickle(data);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The common case is already valid UTF-8: no second copy.
  if (IsValidUtf8(text)) return std::string(text);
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
  layer.Load(UnpickleText(data), mode);
}

DataCollectionPtr DataExtensions::LoadCollectionCompressed(std::span<const std::uint8_t> data,
                                                           DataConflictMode mode) {
  return LoadCollectionCompressed(*DataStorage::CurrentLayer(), data, mode);
}

DataCollectionPtr DataExtensions::LoadCollectionCompressed(DataLayer& layer, std::span<const std::uint8_t> data,
                                                           DataConflictMode mode) {
  auto collection = DataCollection::LoadJson(UnpickleText(data));
  layer.AddCollection(collection, mode);
  return collection;
}

}  // namespace Vessa
