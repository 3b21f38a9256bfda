#pragma once
// The castle (rank) page: a ladder of twelve castle levels over the home
// page, scrolled to the player's level when it opens. Its entries are made
// once and reused; an entry is displayed only while it is in view. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "client/ui/items/castle_item.h"
#include "client/ui/items/purchase_tiles.h"
#include "client/ui/items/guild_views.h"
#include "client/ui/items/shop_offers.h"
#include "framework/engine/rez_behaviour.h"
#include "model/player/game_data.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class ComponentRegistry;
class Text;
}  // namespace Engine
namespace Vessa {
class IDisposable;
}

namespace VavoviScripts::GuiComponent {

class LevelScreenDragComponent;

// Where the scroller goes for an entry at local y: 135 - y when y < 0.
bool CastleScrollTarget(float entryY, float& scrollY);

class Gui_PageCastleBehavior final
    : public Engine::ComponentBase<Gui_PageCastleBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  using Base = Engine::ComponentBase<Gui_PageCastleBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>;
  std::string_view TypeName() const override { return "Gui_PageCastleBehavior"; }
  Gui_PageCastleBehavior() : Base(false) {}
  // A clone starts from a fresh page given the declared fields: it makes
  // its own entries and subscribes its own back button.
  Gui_PageCastleBehavior(const Gui_PageCastleBehavior&) = delete;

  static constexpr std::int32_t Levels = 12;
  static constexpr float BandLow = -15;
  static constexpr float BandHigh = 25;

  Engine::Ref<Engine::SceneObject> Container;
  Engine::Ref<Engine::Button> ButtonBack;
  Engine::Ref<LevelScreenDragComponent> CastleObject;
  Engine::Ref<Gui_Item_CastleBehavior> CurrentRank;

  const std::vector<Engine::Ref<Gui_Item_CastleBehavior>>& Items() const { return _items; }
  std::int32_t CurrentRankLevel() const { return _currentRankLevel; }

  // Opens or closes the page; the animation and its duration have no effect.
  void SetIsOpen(bool isOpen, bool animation, float duration);
  void ScrollToCurrentRankLevel();
  void UpdateDisplay() override;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  // The scroller's y at which the last castle's foot meets the list view's
  // foot; false while the column or its view is missing.
  bool CastleColumnReach(float& reach);
  std::vector<Engine::Ref<Gui_Item_CastleBehavior>> _items;
  std::vector<bool> _shown;
  std::int32_t _currentRankLevel = 0;
  std::uint64_t backListener_ = 0;
  bool backSubscribed_ = false;
};

// Which parts of the shop show: the content while it is unlocked, the ad
// chest offer while ads and its placement are on (its promotion when also
// visible), the diamond packs while purchases are on.
struct ShopPageSections {
  bool Content = false;
  bool AdGroup = false;
  bool AdPromotion = false;
  bool Diamonds = false;
  bool NotOpened = false;
};
ShopPageSections ShopPageSectionsFor(bool open, bool adsEnabled, bool adShopChestEnabled, bool adPromotionVisible,
                                     bool purchasesEnabled);

// The shop page: the card offers, the chests and the diamond section, or
// the text saying it is not open yet.
class Gui_PageShopBehavior final
    : public Engine::ComponentBase<Gui_PageShopBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  using Base = Engine::ComponentBase<Gui_PageShopBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>;
  std::string_view TypeName() const override { return "Gui_PageShopBehavior"; }
  Gui_PageShopBehavior() : Base(false) {}
  // A clone starts from a fresh page given the declared fields: it
  // subscribes to the sender itself.
  Gui_PageShopBehavior(const Gui_PageShopBehavior&) = delete;

  Engine::Ref<Engine::SceneObject> Layout;
  Engine::Ref<Engine::SceneObject> LayoutFront;
  std::vector<Engine::Ref<Gui_Item_ShopCardBehavior>> ShopCardItems;
  std::vector<Engine::Ref<Gui_Item_ShopChestBehavior>> ShopChestItems;
  std::vector<Engine::Ref<Gui_Item_InAppPurchaseBehavior>> InAppPurchaseItems;
  Engine::Ref<Engine::SceneObject> AdGroup;
  Engine::Ref<Engine::SceneObject> AdGroupPromotion;
  Engine::Ref<Engine::SceneObject> DiamondGroup;
  Engine::Ref<Engine::Text> TextNotOpened;
  std::vector<Engine::Ref<Gui_Item_ShopCardBehavior>> ShopStrengthenItems;
  // Where the first-purchase offer stands: the page puts the dialog pack's
  // offer panel (kFirstChargeTemplate) there as it starts; the panel shows
  // and hides itself with the player's offer.
  Engine::Ref<Engine::SceneObject> FirstChargeHolder;
  static constexpr std::string_view kFirstChargeTemplate = "GuiItems/FirstCharge";

  // Redraws with the cache's current save.
  void UpdateCurrency();
  void UpdateDisplay() override;

  static const Engine::FieldTable& Fields();

  // One block of the page's column, as the scene places it, in the
  // layout's own units: its extent takes in its children (the sign-in's
  // caption stands above its row).
  struct ColumnBlock {
    Engine::Ref<Engine::SceneObject> Object;
    float SceneY = 0;  // its anchored y in the scene
    float Top = 0, Bottom = 0;
    bool Caption = false;  // a lone text: it heads the block under it
    bool SceneActive = true;
  };
  // Whether a block shows: active and, when it holds children, one of them
  // is (the offer's holder goes when its panel hides; a row whose tiles all
  // hide is gone); a block without children while it draws itself.
  static bool BlockShows(const Engine::SceneObject& block);

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  void RedrawFromCache();
  // The shown blocks stand one under the other from the column's top, each
  // keeping the scene's gap to the block that follows it: a hidden block
  // (the store's packs, an advert row, a bought offer, a finished sign-in)
  // leaves no band. A caption shows with the block it heads. Returns the
  // lowest shown edge, or false when nothing shows.
  bool StackColumn(float& lowest);
  // The page's scroll limit follows the column's foot: the scene's limit
  // brings its lowest block above the navigation bar with every block
  // shown; what the column loses takes its height off, so no empty band is
  // scrolled into view.
  void FitScrollToColumn();
  // The sender's events: not in Listeners, removed after the base destroy.
  std::vector<std::shared_ptr<Vessa::IDisposable>> _senderEvents;
  float _fullMaxY = 0;
  float _fullFoot = 0;
  bool _columnMeasured = false;
  std::vector<ColumnBlock> _column;
};

// The guild page: the guild's main view inside a guild, the navigation
// (recommended guilds, search) outside one, or the text saying guilds are
// not open yet. A missing view is skipped. Leaving a guild, and each focus
// of the page without one, asks for recommended guilds.
class Gui_PageGuildBehavior final
    : public Engine::ComponentBase<Gui_PageGuildBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  using Base = Engine::ComponentBase<Gui_PageGuildBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>;
  std::string_view TypeName() const override { return "Gui_PageGuildBehavior"; }
  Gui_PageGuildBehavior() : Base(false) {}

  Engine::Ref<Gui_GuildNaviBehavior> GuildNavi;
  Engine::Ref<Gui_GuildMainBehavior> GuildMain;
  Engine::Ref<Engine::Text> TextNotOpened;

  void UpdateDisplay() override;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void UpdateDisplayOnStart() override;
};

void RegisterShopPages(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
