#pragma once
// IDisposable and DisposeCollector, the bag in which a module, component or
// view collects every registration it makes (its `Listeners` field) and
// releases them all at once when it ends.
#include <cstddef>
#include <memory>
#include <ranges>
#include <type_traits>
#include <vector>

#include "framework/foundation/object.h"

namespace Vessa {

// Something that holds a registration or resource until Dispose is called.
class IDisposable {
public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;

protected:
  IDisposable() = default;
  IDisposable(const IDisposable&) = default;
  IDisposable& operator=(const IDisposable&) = default;
};

// A bag of collected items, always used through a possibly null
// std::shared_ptr<DisposeCollector> field:
//
//   Listeners += subscription;   // creates the bag on first use
//   Listeners -= subscription;   // the field becomes null once the bag is empty
//   if (Listeners) Listeners->Dispose();
//
// Items are held by shared_ptr and compared by identity (the same object,
// whichever base it is reached through). Framework objects are released by
// Object::DestroyObject, other IDisposable items by Dispose(); anything else
// is only kept alive until the bag is disposed.
//
// Threads: none; the owner adds, removes and disposes on its own thread.
class DisposeCollector final : public IDisposable {
public:
  // One collected item; built implicitly from any std::shared_ptr.
  class Item {
  public:
    Item() = default;
    Item(std::nullptr_t) {}
    template <class T>
    Item(std::shared_ptr<T> p)
        : identity_(Identity(p.get())), object_(AsObject(p.get())), disposable_(AsDisposable(p.get())),
          hold_(std::const_pointer_cast<std::remove_cv_t<T>>(std::move(p))) {}

    bool IsNull() const { return hold_ == nullptr; }
    bool operator==(const Item& o) const { return identity_ == o.identity_; }

  private:
    friend class DisposeCollector;

    template <class T>
    static Object* AsObject(T* p) {
      using U = std::remove_cv_t<T>;
      if constexpr (std::is_base_of_v<Object, U>) return const_cast<U*>(p);
      else if constexpr (std::is_polymorphic_v<U>) return dynamic_cast<Object*>(const_cast<U*>(p));
      else return nullptr;
    }
    template <class T>
    static IDisposable* AsDisposable(T* p) {
      using U = std::remove_cv_t<T>;
      if constexpr (std::is_base_of_v<IDisposable, U>) return const_cast<U*>(p);
      else if constexpr (std::is_polymorphic_v<U>) return dynamic_cast<IDisposable*>(const_cast<U*>(p));
      else return nullptr;
    }
    // The most-derived object's address, so that one object added through one
    // base and removed through another is still the same item.
    template <class T>
    static const volatile void* Identity(T* p) {
      if constexpr (std::is_polymorphic_v<T>) return p ? dynamic_cast<const volatile void*>(p) : nullptr;
      else return static_cast<const volatile void*>(p);
    }

    const volatile void* identity_ = nullptr;
    Object* object_ = nullptr;
    IDisposable* disposable_ = nullptr;
    std::shared_ptr<void> hold_;
  };

  DisposeCollector() = default;

  std::size_t Count() const { return list_.size(); }
  bool Contains(const Item& item) const;

  // `collector` with `item` appended, the collector created when absent; a
  // null item leaves `collector` as it was (absent stays absent).
  static std::shared_ptr<DisposeCollector> Add(std::shared_ptr<DisposeCollector> collector, Item item);
  // Removes the first item equal to `item`; answers the collector while it
  // holds items and null once it is empty (an absent collector stays absent).
  static std::shared_ptr<DisposeCollector> Remove(std::shared_ptr<DisposeCollector> collector, const Item& item);

  template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, Item>
  static std::shared_ptr<DisposeCollector> AddRange(std::shared_ptr<DisposeCollector> collector, R&& items) {
    for (auto&& i : items) collector = Add(std::move(collector), Item(i));
    return collector;
  }
  template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, Item>
  static std::shared_ptr<DisposeCollector> RemoveRange(std::shared_ptr<DisposeCollector> collector, R&& items) {
    if (!collector) return nullptr;
    for (auto&& i : items) collector->RemoveFirst(Item(i));
    return collector->list_.empty() ? nullptr : collector;
  }

  // Releases every item in the order added, then empties the bag (it stays
  // usable). An error from one item is logged and the next item is still
  // released; no error leaves Dispose.
  void Dispose() override;

private:
  void RemoveFirst(const Item& item);

  std::vector<Item> list_;
};

inline std::shared_ptr<DisposeCollector> operator+(std::shared_ptr<DisposeCollector> c, DisposeCollector::Item item) {
  return DisposeCollector::Add(std::move(c), std::move(item));
}
inline std::shared_ptr<DisposeCollector> operator-(std::shared_ptr<DisposeCollector> c,
                                                   const DisposeCollector::Item& item) {
  return DisposeCollector::Remove(std::move(c), item);
}
inline std::shared_ptr<DisposeCollector>& operator+=(std::shared_ptr<DisposeCollector>& c,
                                                     DisposeCollector::Item item) {
  c = DisposeCollector::Add(std::move(c), std::move(item));
  return c;
}
inline std::shared_ptr<DisposeCollector>& operator-=(std::shared_ptr<DisposeCollector>& c,
                                                     const DisposeCollector::Item& item) {
  c = DisposeCollector::Remove(std::move(c), item);
  return c;
}
template <std::ranges::input_range R>
  requires std::convertible_to<std::ranges::range_reference_t<R>, DisposeCollector::Item>
std::shared_ptr<DisposeCollector>& operator+=(std::shared_ptr<DisposeCollector>& c, R&& items) {
  c = DisposeCollector::AddRange(std::move(c), std::forward<R>(items));
  return c;
}
template <std::ranges::input_range R>
  requires std::convertible_to<std::ranges::range_reference_t<R>, DisposeCollector::Item>
std::shared_ptr<DisposeCollector>& operator-=(std::shared_ptr<DisposeCollector>& c, R&& items) {
  c = DisposeCollector::RemoveRange(std::move(c), std::forward<R>(items));
  return c;
}

}  // namespace Vessa
