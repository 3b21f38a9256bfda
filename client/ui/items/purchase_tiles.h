#pragma once
// The shop's diamond packs: one tile per store product, named in the scene
// by the product's Name; the shop page finds the product in the shop
// configuration and hands it over. A tap asks the platform's store to buy
// it; the store's answer comes back through the purchase service, not here.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "model/core/purchase_records.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class ComponentRegistry;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
}

namespace VavoviScripts::GuiComponent {

class Gui_Item_InAppPurchaseBehavior final
    : public Engine::ComponentBase<Gui_Item_InAppPurchaseBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::InAppPurchaseInfo>> {
public:
  using Base = Engine::ComponentBase<Gui_Item_InAppPurchaseBehavior,
                                     Vessa::Rez::ViewBehaviourOf<Vavovi::Model::InAppPurchaseInfo>>;
  std::string_view TypeName() const override { return "Gui_Item_InAppPurchaseBehavior"; }
  Gui_Item_InAppPurchaseBehavior() : Base(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_InAppPurchaseBehavior(const Gui_Item_InAppPurchaseBehavior&) = delete;

  // The Name of the product this tile sells.
  std::string ProductName;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Icon;
  Engine::Ref<Engine::Text> TextProduct, TextAmount, TextPrice;
  Engine::Ref<Engine::Button> BuyButton;

  void UpdateDisplay() override;
  // A tile without a product shows nothing and sells nothing.
  void ClearDisplay() override;
  // The press effect, then the store's purchase of the shown product.
  void OnBuyClick();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  Engine::Vector3 _originScale{1, 1, 1};
  std::uint64_t _buyListener = 0;
};

void RegisterPurchaseTiles(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
