#include "framework/foundation/disposable.h"

#include <algorithm>
#include <exception>

#include "framework/foundation/logs.h"
#include "framework/foundation/object.h"

namespace Vessa {

bool DisposeCollector::Contains(const Item& item) const {
  return !item.IsNull() && std::find(list_.begin(), list_.end(), item) != list_.end();
}

std::shared_ptr<DisposeCollector> DisposeCollector::Add(std::shared_ptr<DisposeCollector> collector, Item item) {
  if (item.IsNull()) return collector;
  if (!collector) collector = std::make_shared<DisposeCollector>();
  collector->list_.push_back(std::move(item));
  return collector;
}

std::shared_ptr<DisposeCollector> DisposeCollector::Remove(std::shared_ptr<DisposeCollector> collector,
                                                           const Item& item) {
  if (!collector) return nullptr;
  collector->RemoveFirst(item);
  return collector->list_.empty() ? nullptr : collector;
}

void DisposeCollector::RemoveFirst(const Item& item) {
  if (item.IsNull()) return;
  const auto it = std::find(list_.begin(), list_.end(), item);
  if (it != list_.end()) list_.erase(it);
}

void DisposeCollector::Dispose() {
  // Take the items out first: a release that adds to or removes from this bag
  // (an item unsubscribing itself) must not disturb the walk, and what it adds
  // waits for the next Dispose.
  std::vector<Item> items;
  items.swap(list_);
  for (const Item& item : items) {
    try {
      if (item.object_ != nullptr) Object::DestroyObject(item.object_);
      else if (item.disposable_ != nullptr) item.disposable_->Dispose();
    } catch (...) {
      LogsExtensions::LogError(std::current_exception());
    }
  }
}

}  // namespace Vessa
