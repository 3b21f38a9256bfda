/*
 * Fills a shop tile from its store product and passes a tap on to the purchase service. Starting
 * hooks the buy button and records the resting scale that the press effect returns to; destruction
 * unhooks the button again. Displaying waits until the tile has started.
 */
#include "client/ui/items/purchase_tiles.h"

#include <utility>

#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/purchase_offers.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/purchase.h"
#include "model/config/client_text_info.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {

namespace {

// A press shrinks the tile to nine tenths in 0.1 seconds, and the second yoyo loop takes as long
// to bring it back.
constexpr float kPressScale = 0.9f;
constexpr float kPressSeconds = 0.1f;

}  // namespace

const Engine::FieldTable& Gui_Item_InAppPurchaseBehavior::Fields() {
  using C = Gui_Item_InAppPurchaseBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("ProductName", &C::ProductName),
      Field("Icon", &C::Icon),
      Field("TextProduct", &C::TextProduct),
      Field("TextAmount", &C::TextAmount),
      Field("TextPrice", &C::TextPrice),
      Field("BuyButton", &C::BuyButton),
  });
  return table;
}

void Gui_Item_InAppPurchaseBehavior::OnStart() {
  if (auto* button = BuyButton.Get()) {
    // The listener holds a Ref instead of this, so a click that arrives after the tile's end finds
    // null and does nothing.
    const Engine::Ref<Gui_Item_InAppPurchaseBehavior> self = GetRefAs<Gui_Item_InAppPurchaseBehavior>();
    _buyListener = button->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnBuyClick();
    });
  }
  _originScale = GetTransform().LocalScale();
  Base::OnStart();
}

void Gui_Item_InAppPurchaseBehavior::OnDestroy() {
  if (auto* button = BuyButton.Get(); button && _buyListener) button->OnClick.Remove(_buyListener);
  _buyListener = 0;
  Base::OnDestroy();
}

void Gui_Item_InAppPurchaseBehavior::ClearDisplay() {
  Vavovi::DialogFrame::SetText(TextProduct, std::string());
  Vavovi::DialogFrame::SetText(TextAmount, std::string());
  Vavovi::DialogFrame::SetText(TextPrice, std::string());
}

void Gui_Item_InAppPurchaseBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& product = DisplayedData();
  if (!product) return;
  if (auto* icon = Icon.Get()) icon->UpdateName(product->IconKey.value_or(std::string()));
  const auto title = product->GetTitleObject();
  // The placeholder covers both a product without a title object and a title whose text is unset.
  Vavovi::DialogFrame::SetText(TextProduct, title && title->Text ? *title->Text : std::string("???"));
  Vavovi::DialogFrame::SetText(TextAmount, std::to_string(product->Amount));
  Vavovi::DialogFrame::SetText(TextPrice, Vavovi::PurchaseOffers::PriceText(product));
}

void Gui_Item_InAppPurchaseBehavior::OnBuyClick() {
  auto& t = GetTransform();
  // A second tap can land while the tile is still shrunk. A yoyo returns to the scale it started
  // from, so without the kill and the reset the tile would settle at a smaller size.
  GetWorld().Tweens().Kill(&t);
  t.SetLocalScale(_originScale);
  Engine::Tweens::Scale(t, _originScale * kPressScale, kPressSeconds)
      ->SetEase(Engine::Ease::OutQuad)
      .SetLoops(2, Engine::LoopType::Yoyo);
  // The effect above plays even when there is nothing to buy; the order goes out only with a
  // product, its id and a purchase service at hand.
  const auto& product = DisplayedData();
  auto purchase = Get<Vessa::Purchasing::IPurchase>();
  if (!product || !product->ProductId || !purchase) return;
  purchase->BuyProductID(product->ProductId.value_or(std::string()));
}

void RegisterPurchaseTiles(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_Item_InAppPurchaseBehavior>("Gui_Item_InAppPurchaseBehavior");
}

}  // namespace VavoviScripts::GuiComponent
