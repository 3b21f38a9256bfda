#pragma once
// The contract of every handle bound to one tree path.
#include <memory>

#include "framework/reactive/rez_path.h"

namespace Vessa::Rez {

class RezTree;

template <class T>
class IRezTreeInstance {
public:
  virtual ~IRezTreeInstance() = default;
  virtual const std::shared_ptr<RezTree>& Tree() const = 0;
  virtual const RezPath& Path() const = 0;
};

}  // namespace Vessa::Rez
