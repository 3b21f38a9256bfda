#include "framework/types/data_storage_extensions.h"

#include <simdjson.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>

#include "framework/foundation/file_utils.h"
#include "framework/foundation/io_exception.h"
#include "framework/foundation/path_utility.h"
#include "framework/foundation/stream_helper.h"
#include "framework/foundation/text.h"
#include "framework/types/data_storage.h"
#include "framework/types/json_data.h"
#include "framework/types/json_data_dom.h"
#include "framework/types/lz4_codec.h"

namespace Vessa {

namespace {

// Buffers of decoded frames, kept for the next frame: a fresh one is
// allocated and faulted in page by page, which cost about as much as
// decoding into it. A nested load takes a buffer of its own.
class FrameBuffers {
public:
  struct Buffer {
    std::unique_ptr<std::uint8_t[]> Bytes;
    std::size_t Capacity = 0;
  };
  static constexpr std::size_t kKept = 2;
  static constexpr std::size_t kMaxKept = std::size_t{5} << 20;  // a 4 MiB text, padded and with room

  static Buffer Take(std::size_t size) {
    {
      FrameBuffers& f = Instance();
      std::lock_guard lock(f.mutex_);
      for (auto it = f.spare_.begin(); it != f.spare_.end(); ++it) {
        if (it->Capacity < size) continue;
        Buffer b = std::move(*it);
        f.spare_.erase(it);
        return b;
      }
    }
    const std::size_t capacity = size + size / 4;
    return Buffer{std::make_unique_for_overwrite<std::uint8_t[]>(capacity), capacity};
  }
  static void Give(Buffer b) {
    if (!b.Bytes || b.Capacity > kMaxKept) return;
    FrameBuffers& f = Instance();
    std::lock_guard lock(f.mutex_);
    if (f.spare_.size() < kKept) f.spare_.push_back(std::move(b));
  }

private:
  static FrameBuffers& Instance() {
    static FrameBuffers* buffers = new FrameBuffers();  // never destroyed: loads may end late
    return *buffers;
  }
  std::mutex mutex_;
  std::vector<Buffer> spare_;
};

// The content of a frame with the JSON parser's padding after it, so that a
// document can be parsed where it was decoded.
class PaddedText {
public:
  explicit PaddedText(std::span<const std::uint8_t> frame)
      : size_(static_cast<std::size_t>(LZ4Codec::UnpickledLength(frame))),
        buffer_(FrameBuffers::Take(size_ + simdjson::SIMDJSON_PADDING)) {
    LZ4Codec::UnpickleInto(frame, {buffer_.Bytes.get(), size_});
    std::memset(buffer_.Bytes.get() + size_, 0, simdjson::SIMDJSON_PADDING);
  }
  ~PaddedText() { FrameBuffers::Give(std::move(buffer_)); }
  PaddedText(const PaddedText&) = delete;
  PaddedText& operator=(const PaddedText&) = delete;

  std::string_view Text() const { return {reinterpret_cast<const char*>(buffer_.Bytes.get()), size_}; }
  // The common case: already valid UTF-8 (checked by simdjson's vectorised
  // check, some twenty times faster than decoding it).
  bool Valid() const { return simdjson::validate_utf8(Text().data(), Text().size()); }

private:
  std::size_t size_;
  FrameBuffers::Buffer buffer_;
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
  PaddedText padded(data);
  // A large document of the plain form loads in one go; its parse checks
  // the UTF-8 on the way, and text it refuses is looked at again below.
  if (layer.TryLoadPadded(padded.Text(), mode)) return;
  std::string repaired;
  auto reader = ReadCompressed(padded, repaired);
  layer.Load(reader.get(), mode);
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
