#pragma once
// What objects registered in the mapper fulfil. Registered objects are
// framework reference objects (RootObject), so that the mapper can name their
// run-time type; the contracts themselves are plain interfaces.
#include <memory>

#include "framework/foundation/text.h"
#include "framework/reactive/rez_handle.h"

namespace Vessa::Rez {

class RezMapper;

// The one receiver of records of type T.
template <class T>
class IRezHandler {
public:
  virtual ~IRezHandler() = default;
  virtual void Handle(const std::shared_ptr<T>& value) = 0;
};

// Makes products by name; the mapper calls only Produce.
template <class T>
class IRezProducer {
public:
  virtual ~IRezProducer() = default;
  virtual std::shared_ptr<T> Produce(const NullableString& name) = 0;
  virtual bool Recycle(const NullableString& name, const std::shared_ptr<T>& product) = 0;
};

// Behaviour attached to a view of type T, one fresh mediator per view.
template <class T>
class IRezMediator : public virtual IDisposable {
public:
  virtual void InitializeTarget(const std::shared_ptr<RezMapper>& mapper, const std::shared_ptr<T>& target) = 0;
};

// A preset object that implements this is given the registering mapper.
class IUseRezMapper {
public:
  virtual ~IUseRezMapper() = default;
  virtual void SetMapper(const std::shared_ptr<RezMapper>& mapper) = 0;
};

}  // namespace Vessa::Rez
