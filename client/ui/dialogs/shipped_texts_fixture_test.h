#pragma once
// What the tests of captions in the shipped languages share: the keyed
// texts of a language as the built-in pack holds them, put where the code's
// captions (the configuration) and the bound ones (the data store) read
// them, and the estimate of whether a caption fits its box.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/data_storage.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "platform/engine/scene_value.h"

namespace Vavovi::ShippedTextsTesting {

using KeyedText = std::pair<std::string, std::string>;

// Every keyed text of the built-in pack's language file (empty when the
// file is missing or does not parse: callers assert a size).
inline std::vector<KeyedText> ShippedTexts(std::string_view language) {
  std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" /
                   (std::string(language) + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  std::vector<KeyedText> texts;
  const auto document = Engine::ParseSceneJson(text.str());
  if (!document) return texts;
  for (const auto& collection : (*document)["DataCollection"].Items())
    for (const auto& row : collection["Data"].Items())
      for (const auto& component : row["Component"].Items())
        if (component.Has("Text")) texts.emplace_back(row["Key"].AsString(), component["Text"].AsString());
  return texts;
}

// The descriptions of the keyed texts of the language file that have one
// (a button's second caption, formatted where the code shows it).
inline std::map<std::string, std::string> ShippedDescriptions(std::string_view language) {
  std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" /
                   (std::string(language) + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, std::string> descriptions;
  const auto document = Engine::ParseSceneJson(text.str());
  if (!document) return descriptions;
  for (const auto& collection : (*document)["DataCollection"].Items())
    for (const auto& row : collection["Data"].Items())
      for (const auto& component : row["Component"].Items())
        if (component.Has("Description")) descriptions[row["Key"].AsString()] = component["Description"].AsString();
  return descriptions;
}

// The texts in both stores: the configuration by key, and one
// "ClientText" collection of the data store, whose rows take their ids from
// `rows` so that they stand beside rows the test added before; with
// `descriptions`, each text's description too.
inline void AddShippedTexts(Model::Testing::FakeModelData& data, const std::vector<KeyedText>& texts, int& rows,
                            const std::map<std::string, std::string>* descriptions = nullptr) {
  auto collection = std::make_shared<Vessa::DataCollection>(Vessa::NullableString("ClientText"),
                                                            Vessa::NullableString("ClientText"));
  for (const auto& [key, text] : texts) {
    auto info = std::make_shared<Model::ClientTextInfo>();
    info->Text = text;
    if (descriptions)
      if (const auto it = descriptions->find(key); it != descriptions->end()) info->Description = it->second;
    data.Add(key, info);
    auto row = std::make_shared<Vessa::DataObject>(Vessa::NullableString(key),
                                                   Vessa::NullableString(std::to_string(++rows)));
    row->Add(info);
    collection->AddDataObject(row);
  }
  Vessa::DataStorage::AddCollection(collection, Vessa::DataConflictMode::Override);
}

// The engine cannot measure a text before it draws it: the estimate of
// data/packs/ui/caption_fit.py, a CJK or full-width character one em wide,
// any other 0.6 em. Reads the UTF-8 character at `i` and steps past it.
inline std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::uint32_t code = c;
  int length = 1;
  if (c >= 0xF0) code = c & 0x07, length = 4;
  else if (c >= 0xE0) code = c & 0x0F, length = 3;
  else if (c >= 0xC0) code = c & 0x1F, length = 2;
  for (int k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
  i += static_cast<std::size_t>(length);
  return code;
}

inline float EstimatedCharacterWidth(std::uint32_t code, int fontSize) {
  const bool wide = code >= 0x2E80 || (code >= 0xFF00 && code <= 0xFFEF);
  return (wide ? 1.0f : 0.6f) * static_cast<float>(fontSize);
}

// The width of `text` set on one line (a line break counts as a character).
inline float EstimatedLineWidth(std::string_view text, int fontSize) {
  float width = 0;
  for (std::size_t i = 0; i < text.size();) width += EstimatedCharacterWidth(NextCodePoint(text, i), fontSize);
  return width;
}

// Whether `text` fits a box of `width` by `height`: wrapped at the box's
// width, a line break starting a line, 1.25 em a line.
inline bool CaptionEstimatedToFit(std::string_view text, int fontSize, float width, float height) {
  float line = 0;
  int lines = 1;
  const auto breakLine = [&] {
    lines += width > 0 ? std::max(0, static_cast<int>(std::ceil(line / width)) - 1) : 0;
    line = 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t code = NextCodePoint(text, i);
    if (code == '\n') {
      breakLine();
      ++lines;
      continue;
    }
    line += EstimatedCharacterWidth(code, fontSize);
  }
  breakLine();
  return static_cast<float>(lines) * 1.25f * static_cast<float>(fontSize) <= height + 0.5f;
}

}  // namespace Vavovi::ShippedTextsTesting
