/*
 * Keeps records in a plain list and answers ModelData's lookups from it by linear search. The
 * constructor installs the store and the destructor sets the source to null, so keep one store
 * alive at a time.
 */
#pragma once
// A configuration store for tests: records by key and in insertion order,
// installed as the model's data source for the life of the object.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/boxed.h"
#include "model/core/model_data.h"

namespace Vavovi::Model::Testing {

class FakeModelData final : public IModelDataSource {
public:
  FakeModelData() { ModelData::SetSource(this); }
  ~FakeModelData() override { ModelData::SetSource(nullptr); }
  // ModelData is given this object's address, so a copy would not be the installed source.
  FakeModelData(const FakeModelData&) = delete;
  FakeModelData& operator=(const FakeModelData&) = delete;

  template <class T>
  void Add(const std::string& key, std::shared_ptr<T> record) {
    // Braced initializers run left to right, so the type is read before the record is moved away.
    records_.push_back({key, &record->GetType(), Vessa::Boxed(std::move(record))});
  }
  void Clear() { records_.clear(); }
  int Lookups() const { return lookups_; }

  Vessa::Boxed GetObject(std::string_view idOrKey, const Vessa::Type& type) override {
    ++lookups_;
    // The type must be the very same one, not a base, and the earliest of several equal keys wins.
    for (const auto& r : records_)
      if (r.Key == idOrKey && r.Type == &type) return r.Value;
    return Vessa::Boxed();
  }
  Vessa::Boxed GetFirstObject(const Vessa::Type& type) override {
    ++lookups_;
    for (const auto& r : records_)
      if (r.Type == &type) return r.Value;
    return Vessa::Boxed();
  }

private:
  struct Entry {
    std::string Key;
    const Vessa::Type* Type;
    Vessa::Boxed Value;
  };
  std::vector<Entry> records_;
  int lookups_ = 0;
};

}  // namespace Vavovi::Model::Testing
