/*
 * Keeps values by key in the order they were first set and converts the store to XML text and
 * back. Files and preferences both go through ToXml and FromXml, so they share one format. A
 * primitive is stored as plain text with an "xsd:" tag, an object of a registered class as JSON
 * under its registered name. Reading is all or nothing: one entry that does not read gives a new
 * empty store and a warning. Load gives null instead when there is no file to read.
 */
#include "client/app/resources/save_data.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "framework/foundation/atomic_file.h"
#include "framework/foundation/logs.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info.h"
#include "platform/engine/preferences.h"

namespace Vavovi {
namespace {

constexpr std::string_view kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view kSchema = "http://www.w3.org/2001/XMLSchema";

// The primitive kinds by their tag. Flags and numbers are not listed in
// "serializedTypes"; text is, as the store has always done.
enum class Prim { None, Boolean, SByte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double, String };

// The function PrimName below hides this type's name, so code after it would have to write "struct
// PrimName" to mean the type.
struct PrimName {
  Prim Kind;
  std::string_view Name;
};
// These names are part of the stored format, so changing one makes existing stores unreadable. The
// signed 8-bit kind is "byte" and the unsigned one "unsignedByte".
constexpr PrimName kPrimNames[] = {
    {Prim::Boolean, "boolean"}, {Prim::SByte, "byte"},      {Prim::Byte, "unsignedByte"}, {Prim::Int16, "short"},
    {Prim::UInt16, "unsignedShort"}, {Prim::Int32, "int"},  {Prim::UInt32, "unsignedInt"}, {Prim::Int64, "long"},
    {Prim::UInt64, "unsignedLong"}, {Prim::Single, "float"}, {Prim::Double, "double"},    {Prim::String, "string"},
};
// Written to the type list for text values and accepted on reading without a lookup among the
// registered classes.
constexpr std::string_view kStringTypeName = "System.String";

Prim PrimFromName(std::string_view name) {
  for (const auto& p : kPrimNames)
    if (p.Name == name) return p.Kind;
  // An unknown name becomes None, which ReadPrimitive refuses.
  return Prim::None;
}
std::string_view PrimName(Prim kind) {
  for (const auto& p : kPrimNames)
    if (p.Kind == kind) return p.Name;
  return {};
}

// The output does not depend on the locale, and a float or double gets the shortest text that
// reads back to the same value. 64 characters are enough for all the kinds used here.
template <class N>
std::string NumberText(N n) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, res.ptr);
}

template <class N>
bool ParseNumber(std::string_view text, N& out) {
  const char* end = text.data() + text.size();
  const auto res = std::from_chars(text.data(), end, out);
  // The whole text must be used up, so "12x" fails, as do a leading space or "+". A number too
  // large for its type, such as 300 for an 8-bit one, fails as well.
  return res.ec == std::errc{} && res.ptr == end;
}

// The tag and text of a primitive value; Prim::None for anything else.
Prim PrimitiveText(const Vessa::Boxed& v, std::string& text) {
  if (const auto* p = v.TryGet<bool>()) { text = *p ? "true" : "false"; return Prim::Boolean; }
  if (const auto* p = v.TryGet<std::int8_t>()) { text = NumberText(static_cast<int>(*p)); return Prim::SByte; }
  if (const auto* p = v.TryGet<std::uint8_t>()) { text = NumberText(static_cast<unsigned>(*p)); return Prim::Byte; }
  if (const auto* p = v.TryGet<std::int16_t>()) { text = NumberText(*p); return Prim::Int16; }
  if (const auto* p = v.TryGet<std::uint16_t>()) { text = NumberText(*p); return Prim::UInt16; }
  if (const auto* p = v.TryGet<std::int32_t>()) { text = NumberText(*p); return Prim::Int32; }
  if (const auto* p = v.TryGet<std::uint32_t>()) { text = NumberText(*p); return Prim::UInt32; }
  if (const auto* p = v.TryGet<std::int64_t>()) { text = NumberText(*p); return Prim::Int64; }
  if (const auto* p = v.TryGet<std::uint64_t>()) { text = NumberText(*p); return Prim::UInt64; }
  if (const auto* p = v.TryGet<float>()) { text = NumberText(*p); return Prim::Single; }
  if (const auto* p = v.TryGet<double>()) { text = NumberText(*p); return Prim::Double; }
  if (const auto* p = v.TryGet<std::string>()) { text = *p; return Prim::String; }
  return Prim::None;
}

// Boxes the number as exactly N, so a value comes back with the type it was saved with. `out` is
// left alone on failure.
template <class N>
bool ReadAs(std::string_view text, Vessa::Boxed& out) {
  N n{};
  if (!ParseNumber(text, n)) return false;
  out = Vessa::Boxed(n);
  return true;
}

bool ReadPrimitive(Prim kind, std::string_view text, Vessa::Boxed& out) {
  switch (kind) {
    case Prim::Boolean:
      // Only the two words that PrimitiveText writes are accepted; "1" and "0" are refused.
      if (text != "true" && text != "false") return false;
      out = Vessa::Boxed(text == "true");
      return true;
    case Prim::SByte: return ReadAs<std::int8_t>(text, out);
    case Prim::Byte: return ReadAs<std::uint8_t>(text, out);
    case Prim::Int16: return ReadAs<std::int16_t>(text, out);
    case Prim::UInt16: return ReadAs<std::uint16_t>(text, out);
    case Prim::Int32: return ReadAs<std::int32_t>(text, out);
    case Prim::UInt32: return ReadAs<std::uint32_t>(text, out);
    case Prim::Int64: return ReadAs<std::int64_t>(text, out);
    case Prim::UInt64: return ReadAs<std::uint64_t>(text, out);
    case Prim::Single: return ReadAs<float>(text, out);
    case Prim::Double: return ReadAs<double>(text, out);
    case Prim::String: out = Vessa::Boxed(std::string(text)); return true;
    case Prim::None: return false;
  }
  return false;
}

// Null for a box that holds no object, for an empty object pointer and for a class that is not
// registered, so callers need only one check.
Vessa::ClassTypeInfo* RecordInfo(const Vessa::Boxed& v) {
  const auto* ref = v.TryGetObject();
  if (!ref || !*ref) return nullptr;
  return Vessa::ObjectType::GetClassTypeInfo(&(*ref)->GetType());
}

// Thrown and caught inside FromXml, as a short way out of its nested loops.
struct Unreadable {};

void WarnUnreadable(std::string_view why) {
  Vessa::Logs::LogWarning("SaveData: the stored values are not readable (" + std::string(why) +
                       "); starting with an empty store.");
}

}  // namespace

// A missing key and a stored null give the same empty box; HasKey tells them apart.
Vessa::Boxed SaveData::Get(std::string_view key) const {
  Vessa::Boxed out;
  TryGetValue(key, out);
  return out;
}

// Replaces the value where it stands, so a key appears once and keeps its first position, also in
// the XML.
void SaveData::Set(std::string_view key, Vessa::Boxed value) {
  for (auto& [k, v] : data_)
    if (k == key) {
      v = std::move(value);
      return;
    }
  data_.emplace_back(std::string(key), std::move(value));
}

// Picked when a component pointer is passed, so the mistake is reported at the call and the store
// stays unchanged.
void SaveData::Set(std::string_view, const std::shared_ptr<Engine::Component>&) {
  throw Vessa::InvalidOperationException("Cannot serialize classes derived from Component!");
}

// True also for a key that holds null. ToXml leaves such a key out, so it is gone after saving and
// loading.
bool SaveData::HasKey(std::string_view key) const {
  for (const auto& entry : data_)
    if (entry.first == key) return true;
  return false;
}

bool SaveData::TryGetValue(std::string_view key, Vessa::Boxed& result) const {
  for (const auto& [k, v] : data_)
    if (k == key) {
      result = v;
      return true;
    }
  // The result is overwritten on a miss too, so no earlier value remains in it.
  result = Vessa::Boxed();
  return false;
}

std::vector<std::string> SaveData::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : data_) keys.push_back(entry.first);
  return keys;
}

std::string SaveData::ToXml() const {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  auto root = doc.append_child("SaveData");
  // Copied into a std::string because a string_view does not promise the terminating zero that
  // c_str gives.
  root.append_attribute("xmlns:xsi") = std::string(kSchemaInstance).c_str();
  root.append_attribute("xmlns:xsd") = std::string(kSchema).c_str();
  root.append_child("fileName").text() = fileName.c_str();
  // Both sections are created before the loop, so the types stand ahead of the values although one
  // pass fills them both.
  auto types = root.append_child("serializedTypes");
  auto values = root.append_child("serializedData");
  std::vector<std::string> seen;
  // Lists a type once, at its first use.
  const auto listType = [&](const std::string& name) {
    for (const auto& s : seen)
      if (s == name) return;
    seen.push_back(name);
    types.append_child("string").text() = name.c_str();
  };
  for (const auto& [key, value] : data_) {
    if (value.IsNull()) continue;
    auto container = values.append_child("DataContainer");
    container.append_child("key").text() = key.c_str();
    auto element = container.append_child("value");
    std::string text;
    const Prim kind = PrimitiveText(value, text);
    if (kind != Prim::None) {
      if (kind == Prim::String) listType(std::string(kStringTypeName));
      // An int32 of 5 is stored as the text 5 with the tag "xsd:int".
      element.append_attribute("xsi:type") = ("xsd:" + std::string(PrimName(kind))).c_str();
      element.text() = text.c_str();
      continue;
    }
    Vessa::ClassTypeInfo* info = RecordInfo(value);
    // A value that could not be read back stops the conversion here instead of being dropped
    // silently.
    if (!info) throw Vessa::InvalidOperationException("SaveData: the value of \"" + key + "\" has no registered type.");
    listType(info->RegisteredName());
    // Written without the "xsd:" prefix, and that is how FromXml tells an object from a primitive.
    element.append_attribute("xsi:type") = info->RegisteredName().c_str();
    Vessa::JsonDataWriter writer;
    info->Write(&writer, value);
    // When the writer has no text to give, the JSON word null is stored.
    element.text() = writer.ToString().value_or("null").c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

void SaveData::Save(const std::filesystem::path& path) const {
  // Built before the file is touched, so a value that cannot be written throws while the old file
  // is still whole.
  const std::string xml = ToXml();
  Vessa::Helpers::WriteAllBytesAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()));
}

void SaveData::SaveInFolder(const std::filesystem::path& folder) const {
  // Adds the extension that Load insists on.
  Save(folder / (fileName + std::string(extension)));
}

void SaveData::SavePrefs(Engine::Preferences& preferences) const {
  // LoadPrefs takes its key from the caller, who has to pass PrefsKey to get this store back.
  preferences.SetString(PrefsKey, ToXml());
}

std::unique_ptr<SaveData> SaveData::Load(const std::filesystem::path& path) {
  std::error_code ec;
  // The error code keeps the file check from throwing; a path that cannot be examined counts as no
  // file.
  if (path.extension() != extension || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that exists but cannot be opened ends here, with null as for a missing one.
  if (!in && !in.eof()) return nullptr;
  return FromXml(text.str());
}

std::unique_ptr<SaveData> SaveData::LoadFromStreamingAssets(const std::filesystem::path& streamingAssets,
                                                            std::string_view fileName) {
  // The name must include the extension, because Load adds none.
  return Load(streamingAssets / std::filesystem::path(std::string(fileName)));
}

std::unique_ptr<SaveData> SaveData::LoadPrefs(const Engine::Preferences& preferences, std::string_view type) {
  const std::string text = preferences.GetString(type);
  // Nothing saved yet is a normal start, so it gives an empty store without a warning.
  if (text.empty()) return std::make_unique<SaveData>();
  return FromXml(text);
}

// Returns a store in each case, not null, so callers need no check for unreadable text.
std::unique_ptr<SaveData> SaveData::FromXml(std::string_view xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8)) {
    WarnUnreadable("not XML");
    return std::make_unique<SaveData>();
  }
  const auto root = doc.child("SaveData");
  if (!root) {
    WarnUnreadable("no SaveData element");
    return std::make_unique<SaveData>();
  }
  auto store = std::make_unique<SaveData>();
  try {
    // Runs before any value is read. One type that is no longer registered refuses the whole
    // store, even if no value uses it.
    for (const auto& name : root.child("serializedTypes").children("string")) {
      const std::string_view typeName = name.text().get();
      if (typeName != kStringTypeName && !Vessa::ObjectType::GetClassTypeInfo(typeName)) throw Unreadable{};
    }
    // Without this element the new store keeps the file name it was created with.
    if (const auto file = root.child("fileName")) store->fileName = file.text().get();
    for (const auto& container : root.child("serializedData").children("DataContainer")) {
      const auto value = container.child("value");
      // The tag and the text point into `doc`, which has to live until the values are read.
      const std::string_view tag = value.attribute("xsi:type").value();
      const std::string_view text = value.text().get();
      Vessa::Boxed read;
      if (tag.starts_with("xsd:")) {
        // The prefix is four characters long, so "xsd:int" is looked up as "int".
        if (!ReadPrimitive(PrimFromName(tag.substr(4)), text, read)) throw Unreadable{};
      } else {
        Vessa::ClassTypeInfo* info = Vessa::ObjectType::GetClassTypeInfo(tag);
        if (!info) throw Unreadable{};
        Vessa::JsonDataReader reader(text);
        read = info->Read(&reader);
        // The JSON must give an object of the very class the tag names; null or another class
        // makes the store unreadable.
        if (RecordInfo(read) != info) throw Unreadable{};
      }
      // Going through Set keeps keys unique: if the text repeats a key, the last value wins in the
      // first one's place.
      store->Set(container.child("key").text().get(), std::move(read));
    }
  } catch (const Unreadable&) {
    WarnUnreadable("a value or type that does not read");
    // A new store is returned because the one being filled may already hold some of the values.
    return std::make_unique<SaveData>();
  } catch (const Vessa::Exception& e) {
    // Errors from the framework while an object is read end the same way, with their own text as
    // the reason.
    WarnUnreadable(e.what());
    return std::make_unique<SaveData>();
  }
  return store;
}

}  // namespace Vavovi
