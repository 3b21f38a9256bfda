#pragma once
// Loaders of data files and compressed data into the data store's layers.
// A compressed data file or resource is the LZ4 frame of the UTF-8 JSON text
// of a document; an uncompressed file is text (UTF-8 unless a byte-order mark
// names another Unicode encoding). Operations without a layer argument work
// on the store's current layer.
//
// The layer's lock is taken inside the layer operations, never around the
// file reading or the decompression.
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/data/data_collection.h"
#include "framework/data/data_layer.h"

namespace Vessa {

class DataExtensions {
public:
  DataExtensions() = delete;

  // The table in the file; it is added to no layer. A missing or unreadable
  // file is an IOException before anything is read; a corrupt frame fails
  // with the LZ4 frame's error.
  static DataCollectionPtr LoadJsonFile(std::string_view fileName, bool compressed);
  // Loads the file as a layer document.
  static void LoadFromFile(std::string_view fileName, bool compressed, DataConflictMode mode);
  static void LoadFromFile(DataLayer& layer, std::string_view fileName, bool compressed, DataConflictMode mode);
  // Reads the table in the file and adds it.
  static DataCollectionPtr LoadCollectionFromFile(std::string_view fileName, bool compressed, DataConflictMode mode);
  static DataCollectionPtr LoadCollectionFromFile(DataLayer& layer, std::string_view fileName, bool compressed,
                                                  DataConflictMode mode);
  // `data` is one LZ4 frame of a layer document / of one table.
  static void LoadCompressed(std::span<const std::uint8_t> data, DataConflictMode mode);
  static void LoadCompressed(DataLayer& layer, std::span<const std::uint8_t> data, DataConflictMode mode);
  static DataCollectionPtr LoadCollectionCompressed(std::span<const std::uint8_t> data, DataConflictMode mode);
  static DataCollectionPtr LoadCollectionCompressed(DataLayer& layer, std::span<const std::uint8_t> data,
                                                    DataConflictMode mode);

  // The text of a data file as the loaders read it: the frame's content as
  // UTF-8 when compressed (a byte-order mark stays, as U+FEFF), else the
  // file decoded by its byte-order mark (which is dropped).
  static std::string ReadDataText(std::string_view fileName, bool compressed);
  // The content of a frame decoded as UTF-8 (malformed bytes become U+FFFD).
  static std::string UnpickleText(std::span<const std::uint8_t> data);
};

}  // namespace Vessa
