#pragma once
// Store purchases through the platform's in-app purchase package, and the
// empty stand-in.
#include <memory>
#include <string>

namespace Vessa::Purchasing {

class IProduct {
public:
  virtual ~IProduct() = default;
  // The price as the store shows it.
  virtual std::string LocalizedPriceText() const = 0;
};

class IPurchase {
public:
  virtual ~IPurchase() = default;
  virtual std::shared_ptr<IProduct> GetProduct(const std::string& productId) = 0;
  virtual void BuyProductID(const std::string& productId) = 0;
};

// No products; buying does nothing.
class EmptyPurchase final : public IPurchase {
public:
  static const std::shared_ptr<EmptyPurchase>& Empty();
  std::shared_ptr<IProduct> GetProduct(const std::string&) override { return nullptr; }
  void BuyProductID(const std::string&) override {}
};

}  // namespace Vessa::Purchasing
