#pragma once
// Visiting an object's properties by name: the exchange visitor interface,
// the three visitors that read one property, write one and list the names,
// and the interfaces of objects that are not registered but can be visited,
// cloned or compared.
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/boxed.h"

namespace Vessa {

class IExchange {
public:
  virtual ~IExchange() = default;
  // Receives a property's current value; returns what it is to hold after.
  virtual Boxed Exchange(std::string_view name, Boxed value) = 0;
};

// An object that is not registered but can be visited.
class IExchangableObject {
public:
  virtual ~IExchangableObject() = default;
  virtual void ExchangeProperty(IExchange& exchange) = 0;
};

// An object that copies itself (the platform's self-cloning operation).
class ICloneable {
public:
  virtual ~ICloneable() = default;
  virtual Boxed CloneSelf() const = 0;
};

// An object with an ordering comparison.
class IComparable {
public:
  virtual ~IComparable() = default;
  virtual int CompareTo(const Boxed& other) const = 0;
};

// The settable fall-back of the registry for unregistered objects.
class IObjectResolver {
public:
  virtual ~IObjectResolver() = default;
  virtual std::vector<std::string> GetPropertyNames(const Boxed& obj) = 0;
  virtual Boxed GetProperty(const Boxed& obj, std::string_view propertyName) = 0;
  virtual void SetProperty(const Boxed& obj, std::string_view propertyName, const Boxed& value) = 0;
  virtual bool ObjectEquals(const Boxed& objA, const Boxed& objB) = 0;
  virtual Boxed Clone(const Boxed& source) = 0;
};

class GetPropertyExchange final : public IExchange {
public:
  explicit GetPropertyExchange(std::string name) : Name(std::move(name)) {}
  Boxed Exchange(std::string_view name, Boxed value) override {
    if (name == Name) Value = value;
    return value;
  }
  std::string Name;
  Boxed Value;
};

class SetPropertyExchange final : public IExchange {
public:
  SetPropertyExchange(std::string name, Boxed value) : Name(std::move(name)), Value(std::move(value)) {}
  Boxed Exchange(std::string_view name, Boxed value) override { return name == Name ? Value : value; }
  std::string Name;
  Boxed Value;
};

class EnumPropertyExchange final : public IExchange {
public:
  Boxed Exchange(std::string_view name, Boxed value) override {
    Names.emplace_back(name);
    return value;
  }
  std::vector<std::string> Names;
};

struct ExchangeExtensions {
  static std::vector<std::string> GetPropertyNames(IExchangableObject& obj) {
    EnumPropertyExchange ex;
    obj.ExchangeProperty(ex);
    return std::move(ex.Names);
  }
  static Boxed GetProperty(IExchangableObject& obj, std::string_view propertyName) {
    GetPropertyExchange ex{std::string(propertyName)};
    obj.ExchangeProperty(ex);
    return ex.Value;
  }
  static void SetProperty(IExchangableObject& obj, std::string_view propertyName, Boxed value) {
    SetPropertyExchange ex{std::string(propertyName), std::move(value)};
    obj.ExchangeProperty(ex);
  }
};

}  // namespace Vessa
