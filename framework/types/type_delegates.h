#pragma once
// The signatures through which the registry calls a type's operations.
#include <functional>
#include <string_view>

#include "framework/foundation/boxed.h"

namespace Vessa {

class IDataReader;
class IDataWriter;
class IExchange;
class FunctionContext;

struct ObjectTypeDelegates {
  // Reads one value of the type; the present flag has been read by the caller.
  using ReadDelegate = std::function<Boxed(IDataReader* reader)>;
  // Writes the fields of obj; the present flag has been written by the caller.
  using WriteDelegate = std::function<void(IDataWriter* writer, const Boxed& obj)>;
  // Deep copy of source into target (when given) or a new object.
  using CloneDelegate = std::function<Boxed(const Boxed& source, const Boxed& target, bool autoNew)>;
  using EqualsDelegate = std::function<bool(const Boxed& obj1, const Boxed& obj2)>;
  // Visits every field by name, storing back what the exchange returns.
  using ExchangeDelegate = std::function<void(const Boxed& obj, IExchange& ex)>;
  using GetPropertyDelegate = std::function<Boxed(const Boxed& obj, std::string_view name)>;
  using SetPropertyDelegate = std::function<void(const Boxed& obj, std::string_view name, const Boxed& value)>;
  using FunctionDelegate = std::function<Boxed(FunctionContext* context)>;
};

}  // namespace Vessa
