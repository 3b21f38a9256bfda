#pragma once
// The shop's goods: the pet card offers bought for gold and the chests
// bought with a currency or an ad. The card tile opens the buying dialog;
// the chest tile checks the day's limit and the cooldown, then plays the ad
// or opens the chest dialog, and sends ShopOpenChest itself. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "model/core/shop_records.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class ComponentRegistry;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

class Gui_CardItemBehavior;

// What a tap on a shop chest does, checked in this order.
enum class ShopChestTap { LimitReached, InCooldown, AdRoute, ChestDialog };
ShopChestTap ShopChestTapCheck(const Vavovi::Model::PlayerShopChestItem& item,
                               const Vavovi::Model::ShopChestConfig& chest, Vessa::DateTime now);
// The day's limit line: empty without a limit, the count left while under
// it, the reached text at it.
std::string ShopChestLimitText(const Vavovi::Model::PlayerShopChestItem& item,
                               const Vavovi::Model::ShopChestConfig& chest);

class Gui_Item_ShopChestBehavior final
    : public Engine::ComponentBase<Gui_Item_ShopChestBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ShopChestConfig>> {
public:
  using Base =
      Engine::ComponentBase<Gui_Item_ShopChestBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ShopChestConfig>>;
  std::string_view TypeName() const override { return "Gui_Item_ShopChestBehavior"; }
  Gui_Item_ShopChestBehavior() : Base(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_ShopChestBehavior(const Gui_Item_ShopChestBehavior&) = delete;

  static constexpr Engine::Color Red{1, 0, 0, 1};

  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> PriceIcon;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Price;
  Engine::Ref<Engine::SceneObject> AdIcon;
  Engine::Ref<Engine::Text> AdText;
  Engine::Ref<Engine::Button> BuyBtn;
  Engine::Ref<Engine::Button> PreviewBtn;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> ChestImg;
  Engine::Ref<Engine::Text> ExInfoText;
  Engine::Ref<Engine::Text> TimerText;
  // The chest's place in the shop's list; below 0 nothing is displayed.
  std::int32_t Index = -1;

  void UpdateDisplay() override;
  void OnBuyClick();
  void OnPreviewClick();
  // Pays by ad, or by the chest's own currency, and sends the opening.
  void Buy();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  std::shared_ptr<Vavovi::Model::PlayerShopChestItem> Item() const;
  void RefreshCountdown();
  void BuyByAd();
  void Send();
  std::uint64_t buyListener_ = 0;
  std::uint64_t previewListener_ = 0;
  bool buySubscribed_ = false;
  bool previewSubscribed_ = false;
};

class Gui_Item_ShopCardBehavior final
    : public Engine::ComponentBase<Gui_Item_ShopCardBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ShopCardItem>> {
public:
  using Base =
      Engine::ComponentBase<Gui_Item_ShopCardBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ShopCardItem>>;
  std::string_view TypeName() const override { return "Gui_Item_ShopCardBehavior"; }
  Gui_Item_ShopCardBehavior() : Base(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_ShopCardBehavior(const Gui_Item_ShopCardBehavior&) = delete;

  static constexpr Engine::Color Red{1, 0, 0, 1};

  Engine::Ref<Engine::SceneObject> Card;
  Engine::Ref<Engine::Text> Name;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Price;
  Engine::Ref<Engine::Button> BuyButton;
  // Strengthen mode: the tile prices and offers one more strengthening of
  // the player's card instead of one more copy, and shows its cooldown.
  bool StrengThen = false;

  void UpdateDisplay() override;
  void OnBuyClick();
  // Sends the strengthening of the shown offer's card.
  void BuyStrengthen(bool diamond);
  Gui_CardItemBehavior* CardTile() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;

private:
  void RefreshCooldown();

  Engine::Ref<Gui_CardItemBehavior> _createCardImage;
  std::shared_ptr<Vavovi::Model::ShopCardItem> _buyOffer;
  // What the last display made a tap do, and the remaining count it saw.
  std::int32_t _remaining = 0;
  float _waitTime = 1;
  std::uint64_t buyListener_ = 0;
  bool buySubscribed_ = false;
};

void RegisterShopOffers(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
