#pragma once
// Local stand-in for the foundation's disposable contract and disposal bag,
// used until they land.
#include <memory>
#include <vector>

namespace Vessa::Rez::Internal {

class IDisposable {
public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

// A bag of registrations, released in the order they were added; a failing
// item is logged and the next one is still released.
class DisposeCollector final : public IDisposable {
public:
  void Add(std::shared_ptr<IDisposable> item) {
    if (item) items_.push_back(std::move(item));
  }
  DisposeCollector& operator+=(std::shared_ptr<IDisposable> item) {
    Add(std::move(item));
    return *this;
  }
  std::size_t Count() const { return items_.size(); }
  void Dispose() override;

private:
  std::vector<std::shared_ptr<IDisposable>> items_;
};

}  // namespace Vessa::Rez::Internal
