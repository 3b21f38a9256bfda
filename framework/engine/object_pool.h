#pragma once
// A small reuse pool of shared objects: a stack of idle objects (the most
// recently recycled comes out first), a factory for when it is empty, and an
// optional size limit. The script controllers keep one pool per controller
// kind.
//
// Threads: one thread at a time.
#include <functional>
#include <memory>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vessa::Extensions {

template <class T>
class ObjectPool {
public:
  using Creation = std::function<std::shared_ptr<T>()>;

  // A missing factory is an absent-argument error.
  explicit ObjectPool(Creation creation) : creation_(std::move(creation)) {
    if (!creation_) throw ArgumentNullException("creation");
  }
  virtual ~ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // An idle object, else a new one from the factory; null when the factory
  // gives null (OnCreate is then not called) or the pool has no factory.
  std::shared_ptr<T> GetObject() {
    std::shared_ptr<T> obj;
    if (pool_.empty()) {
      if (!creation_) return nullptr;
      obj = creation_();
      if (!obj) return nullptr;
    } else {
      obj = std::move(pool_.back());
      pool_.pop_back();
    }
    OnCreate(*obj);
    return obj;
  }

  // Keeps the object for reuse; false (and nothing kept) when the pool is at
  // its limit. A null object is an absent-argument error. An object recycled
  // twice is kept twice.
  bool Recycle(std::shared_ptr<T> obj) {
    if (!obj) throw ArgumentNullException("obj");
    if (maxSize_ > 0 && static_cast<int>(pool_.size()) >= maxSize_) return false;
    pool_.push_back(obj);
    OnRecycle(*obj);
    return true;
  }

  // 0 means no limit.
  int MaxSize() const { return maxSize_; }
  void MaxSize(int value) { maxSize_ = value; }
  std::size_t IdleCount() const { return pool_.size(); }

protected:
  // Without a factory: the pool hands out only what was recycled into it.
  ObjectPool() = default;
  virtual void OnCreate(T&) {}
  virtual void OnRecycle(T&) {}

private:
  std::vector<std::shared_ptr<T>> pool_;
  Creation creation_;
  int maxSize_ = 0;
};

}  // namespace Vessa::Extensions
