#pragma once
// A small store of named values kept on the device as one XML text, in the
// preferences (key "level") or in a ".uml" file.
//
// Values are the primitive kinds, texts, date-times and registered records
// (written through the type registry, tagged with their registered names).
// Engine components are refused. The XML keeps the element structure
// SaveData / fileName / serializedTypes / serializedData / DataContainer /
// key / value; a value element carries its type name in "xsi:type", and a
// record's fields are its JSON form as the element's text.
//
// Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"

namespace Engine {
class Component;
class Preferences;
}  // namespace Engine

namespace Vavovi {

class SaveData {
public:
  static constexpr std::string_view extension = ".uml";
  static constexpr std::string_view PrefsKey = "level";

  SaveData() = default;
  explicit SaveData(std::string fileName) : fileName(std::move(fileName)) {}

  std::string fileName = "SavedData";

  // None when the key is absent.
  Vessa::Boxed Get(std::string_view key) const;
  // Stores or replaces (a replaced key keeps its place); none is allowed.
  void Set(std::string_view key, Vessa::Boxed value);
  // Components cannot be stored: an invalid-operation error "Cannot
  // serialize classes derived from Component!", the store unchanged.
  void Set(std::string_view key, const std::shared_ptr<Engine::Component>& component);
  bool HasKey(std::string_view key) const;
  bool TryGetValue(std::string_view key, Vessa::Boxed& result) const;
  // True only when the stored value's run-time type is exactly T.
  template <class T>
  bool TryGetValue(std::string_view key, T& result) const;
  // A missing key or another type is an invalid-cast error.
  template <class T>
  T GetValue(std::string_view key) const;

  // The keys in store order.
  std::vector<std::string> Keys() const;

  // The XML form. A value whose type is not registered cannot be read back,
  // so it is an invalid-operation error here rather than a store that
  // later reads as empty.
  std::string ToXml() const;
  // Replaces the file atomically.
  void Save(const std::filesystem::path& path) const;
  // In `folder` (the streaming-assets folder), as fileName + ".uml".
  void SaveInFolder(const std::filesystem::path& folder) const;
  void SavePrefs(Engine::Preferences& preferences) const;

  // None when nothing is at `path` or it does not end in ".uml".
  static std::unique_ptr<SaveData> Load(const std::filesystem::path& path);
  static std::unique_ptr<SaveData> LoadFromStreamingAssets(const std::filesystem::path& streamingAssets,
                                                           std::string_view fileName);
  // An empty or missing preference gives a new empty store.
  static std::unique_ptr<SaveData> LoadPrefs(const Engine::Preferences& preferences, std::string_view type);
  // A text that does not read, or that names a type that does not resolve,
  // gives an empty store and one warning line: the data load that reads the
  // store must go on.
  static std::unique_ptr<SaveData> FromXml(std::string_view xml);

private:
  std::vector<std::pair<std::string, Vessa::Boxed>> data_;
};

template <class T>
bool SaveData::TryGetValue(std::string_view key, T& result) const {
  Vessa::Boxed value;
  if (TryGetValue(key, value)) {
    if constexpr (requires { typename T::element_type; }) {
      using E = typename T::element_type;
      const auto* ref = value.TryGetObject();
      const Vessa::RootObject* object = ref ? ref->get() : nullptr;
      if (object && typeid(*object) == typeid(E)) {
        result = std::static_pointer_cast<E>(*ref);
        return true;
      }
    } else if (value.Is<T>()) {
      result = value.Get<T>();
      return true;
    }
  }
  result = T{};
  return false;
}

template <class T>
T SaveData::GetValue(std::string_view key) const {
  Vessa::Boxed value;
  if (!TryGetValue(key, value)) throw Vessa::InvalidCastException();
  if constexpr (requires { typename T::element_type; }) return value.GetRef<typename T::element_type>();
  else return value.Get<T>();
}

}  // namespace Vavovi
