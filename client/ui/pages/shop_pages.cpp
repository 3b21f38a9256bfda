/*
 * Drives three game screens: a column of castle cards, a shop and a guild page. Each redraws in
 * UpdateDisplay, which returns at once until the page has started; the shop and guild pages also
 * wait for a save in the shared data cache, and cache and app events bring them back to it. Castle
 * drawing is split: UpdateDisplay places hidden cards, and the per-frame OnUpdate shows and fills
 * those that come into view. The shop works per frame too, closing the gaps left by hidden blocks
 * and shortening its scroll limit to match. Its first such pass must run before a block is moved,
 * because it records the scene's layout that later passes measure against.
 */
#include "client/ui/pages/shop_pages.h"

#include <algorithm>

#include <string>
#include <utility>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/ui/pages/screen_drag.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/battle_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/shop_messages.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

// Applied to x and y of a new card's rank image only; a card reused by a later redraw keeps the
// scale it was given when made.
constexpr float kRankImageScale = 0.4f;

// A reference that is unset or whose object is gone is skipped, so callers can pass optional
// fields without checking them first.
void ShopPageShow(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
  if (auto* o = ref.Get()) o->SetActive(shown);
}

// The same for a reference to a component: what is switched is the scene object that carries it.
template <class C>
void ShopPageShowView(const Engine::Ref<C>& ref, bool shown) {
  if (auto* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}

}  // namespace

// An entry at -200 gives 335, one at -800 gives 935. For an entry at 0 or above the result is
// false and scrollY keeps the caller's value, so the caller must test the return before using it.
bool CastleScrollTarget(float entryY, float& scrollY) {
  if (entryY >= 0) return false;
  scrollY = 135 - entryY;
  return true;
}

const Engine::FieldTable& Gui_PageCastleBehavior::Fields() {
  using C = Gui_PageCastleBehavior;
  // Built on the first call and shared by every instance; it holds pointers to members, not values
  // of one page.
  static const Engine::FieldTable table({
      Engine::Field("Container", &C::Container),
      Engine::Field("ButtonBack", &C::ButtonBack),
      Engine::Field("CastleObject", &C::CastleObject),
  });
  return table;
}

void Gui_PageCastleBehavior::OnStart() {
  if (auto* back = ButtonBack.Get()) {
    // The handler captures nothing of the page, so it stays valid whatever happens to the page.
    // The returned token is kept because OnDestroy needs it to remove exactly this handler.
    backListener_ = back->OnClick.Add([] { Vavovi::Zozad::Get().GuiBackHomePage.Invoke(); });
    backSubscribed_ = true;
  }
  Base::OnStart();
}

void Gui_PageCastleBehavior::OnDestroy() {
  // The flag tells a real subscription from the token's starting value 0, for a page destroyed
  // before it started or started without a button. The button is looked up again since it may be
  // gone before the page.
  if (backSubscribed_)
    if (auto* back = ButtonBack.Get()) back->OnClick.Remove(backListener_);
  backSubscribed_ = false;
  Base::OnDestroy();
}

void Gui_PageCastleBehavior::SetIsOpen(bool isOpen, bool, float) { GetSceneObject().SetActive(isOpen); }

// Rebuilds the column from the top, reusing cards by position. _items and _shown are filled in
// step, one flag per card, because OnUpdate reads both with the same index.
void Gui_PageCastleBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  auto old = std::move(_items);
  _items.clear();
  _shown.clear();
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  // Without a save the level is 0, which matches no card, as card levels run from 1 to 12.
  const std::int32_t level = cache && cache->Data() ? cache->Data()->CharacterLevel : 0;
  CurrentRank = {};
  float sum = 0;
  for (std::int32_t r = 0; r < Levels; ++r) {
    Gui_Item_CastleBehavior* item = nullptr;
    if (static_cast<std::size_t>(r) < old.size()) {
      item = old[static_cast<std::size_t>(r)].Get();
      // Emptying the slot marks the card as taken. Whatever is still in old after the loop is
      // destroyed, so a reused card left there would be destroyed while _items refers to it.
      old[static_cast<std::size_t>(r)] = {};
    }
    if (!item) {
      auto product = Produce<Gui_Item_CastleBehavior>();
      item = product.get();
      // A card that could not be made adds nothing to _items, _shown or the running height, so the
      // two lists stay the same length and the column has no hole.
      if (!item) continue;
      // Without a container the cards hang under the page itself; CastleColumnReach then returns
      // false and the drag limit is left alone.
      item->GetSceneObject().SetParent(Container.Get() ? Container.Get() : &GetSceneObject(), false);
      item->GetSceneObject().GetTransform().SetLocalScale({1, 1, 1});
      if (auto* image = item->RankImg.Get())
        image->GetSceneObject().GetTransform().SetLocalScale({kRankImageScale, kRankImageScale, 1});
    }
    _items.push_back(item->GetRefAs<Gui_Item_CastleBehavior>());
    _shown.push_back(false);
    item->RankLevel = r + 1;
    // The space is asked for with r, one less than this card's own level, and added before the
    // card is placed: what lies above a card sets its distance. With spaces of 100 and 120 for r =
    // 0 and 1, the first card stands at -100 and the second at -220.
    sum += item->GetItemSpace(r);
    item->GetSceneObject().GetTransform().SetLocalPosition({0, -sum, 1});
    // The per-frame pass shows it once it is in view.
    item->GetSceneObject().SetActive(false);
    if (item->RankLevel == level) {
      // CurrentRank was cleared before the loop, so a level outside 1 to 12 leaves it empty and
      // ScrollToCurrentRankLevel does nothing.
      CurrentRank = item->GetRefAs<Gui_Item_CastleBehavior>();
      _currentRankLevel = level;
    }
  }
  // Only cards not taken by the loop are still referenced here; emptied slots yield null and are
  // skipped.
  for (auto& ref : old)
    if (auto* item = ref.Get()) GetWorld().Destroy(&item->GetSceneObject());
  // The column's length follows the cards of each level: the finger's reach
  // ends where the last castle's foot meets the foot of the list's view, so
  // a column dragged to its end shows its last castle whole and no bare band
  // below it.
  if (auto* scroller = CastleObject.Get())
    if (auto* drag = scroller->GetSceneObject().GetComponent<LevelScreenDragPageComponent>()) {
      float reach = 0;
      if (CastleColumnReach(reach)) drag->MinY = reach;
    }
}

// Solves for the scroller's y that puts the last card's foot on the view's foot. It writes reach
// only when it returns true, and it relies on the card positions UpdateDisplay has just set.
bool Gui_PageCastleBehavior::CastleColumnReach(float& reach) {
  auto* scroller = CastleObject.Get();
  auto* container = Container.Get();
  if (!scroller || !container || _items.empty()) return false;
  auto* last = _items.back().Get();
  auto* area = scroller->GetSceneObject().GetComponent<Engine::ScrollArea>();
  const Engine::SceneObject* parent = scroller->GetSceneObject().Parent();
  if (!last || !area || !area->Viewport.Get() || !parent) return false;
  const Engine::Transform& column = container->GetTransform();
  // The sum below applies just one parent step, the column's own position and scale, so it holds
  // only when the column is a direct child of the scroller.
  if (column.Parent() != &scroller->GetSceneObject().GetTransform()) return false;
  // In the scroller's own space: the last castle's foot, its place less the
  // height of what it shows (its level held within the rank bands, as its
  // display holds it).
  const auto config = Vavovi::Model::BattleConfig::Default();
  const auto bands = static_cast<std::int32_t>(config ? config->RankConfigs.size() : 0);
  const float height = last->GetItemSpace(ClampRankLevel(last->RankLevel, bands));
  // With the last card at -2800, a height of 200, and a column at 0 with scale 1, the foot is at
  // -3000.
  const float foot = column.LocalPosition().y +
                     (last->GetSceneObject().GetTransform().LocalPosition().y - height) * column.LocalScale().y;
  const float scale = scroller->GetSceneObject().GetTransform().LocalScale().y;
  // Measured in the space of the scroller's parent, because that is the space the scroller's local
  // position is given in.
  const float viewFoot = area->Viewport.Get()->GetBoundsRelativeTo(parent->GetTransform()).yMin();
  // A point at foot in the scroller appears at y + foot * scale in its parent; setting that equal
  // to viewFoot gives y. A viewFoot of -400 and a foot of -3000 at scale 1 give 2600.
  reach = viewFoot - foot * scale;
  return true;
}

// Cards are filled and cleared only when they cross the edge of the band, not on each frame they
// spend inside or outside it.
void Gui_PageCastleBehavior::OnUpdate() {
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* item = _items[i].Get();
    if (!item) continue;
    // This is the world position, so it changes as the column is scrolled, while the card's local
    // position stays as UpdateDisplay set it. Both bounds are exclusive: a card exactly at -15 or
    // 25 counts as outside.
    const float y = item->GetSceneObject().GetTransform().Position().y;
    const bool inside = y > BandLow && y < BandHigh;
    if (inside == _shown[i]) continue;
    _shown[i] = inside;
    item->GetSceneObject().SetActive(inside);
    if (inside) item->PerformDisplay(DisplayedData());
    else item->ClearDisplay();
  }
}

// Needs an earlier UpdateDisplay, which sets both CurrentRank and the card positions read here.
// Only y changes; the scroller's x and z are kept.
void Gui_PageCastleBehavior::ScrollToCurrentRankLevel() {
  auto* current = CurrentRank.Get();
  auto* scroller = CastleObject.Get();
  if (!current || !scroller) return;
  float y = 0;
  if (!CastleScrollTarget(current->GetSceneObject().GetTransform().LocalPosition().y, y)) return;
  Engine::Transform& t = scroller->GetSceneObject().GetTransform();
  const Engine::Vector3 p = t.LocalPosition();
  // A castle near the column's end is brought up only as far as the finger
  // could drag it: the last castle's foot stays at the view's foot.
  if (auto* drag = scroller->GetSceneObject().GetComponent<LevelScreenDragPageComponent>())
    drag->SetPosition({p.x, y, p.z});
  else
    t.SetLocalPosition({p.x, y, p.z});
}

// ---- shop ---------------------------------------------------------------------------

ShopPageSections ShopPageSectionsFor(bool open, bool adsEnabled, bool adShopChestEnabled, bool adPromotionVisible,
                                     bool purchasesEnabled) {
  ShopPageSections s;
  s.Content = open;
  s.NotOpened = !open;
  s.AdGroup = adsEnabled && adShopChestEnabled;
  // Built on AdGroup, so a visible promotion with ads switched off still gives false.
  s.AdPromotion = s.AdGroup && adPromotionVisible;
  s.Diamonds = purchasesEnabled;
  return s;
}

const Engine::FieldTable& Gui_PageShopBehavior::Fields() {
  using C = Gui_PageShopBehavior;
  static const Engine::FieldTable table({
      Engine::Field("Layout", &C::Layout),
      Engine::Field("LayoutFront", &C::LayoutFront),
      Engine::Field("ShopCardItems", &C::ShopCardItems).Required(),
      Engine::Field("ShopChestItems", &C::ShopChestItems).Required(),
      Engine::Field("InAppPurchaseItems", &C::InAppPurchaseItems).Required(),
      // A shop may offer no ad chest, nor a first-purchase offer.
      Engine::Field("AdGroup", &C::AdGroup).Optional(),
      Engine::Field("AdGroupPromotion", &C::AdGroupPromotion).Optional(),
      Engine::Field("DiamondGroup", &C::DiamondGroup),
      Engine::Field("TextNotOpened", &C::TextNotOpened),
      Engine::Field("ShopStrengthenItems", &C::ShopStrengthenItems).Required(),
      Engine::Field("FirstChargeHolder", &C::FirstChargeHolder).Optional(),
  });
  return table;
}

void Gui_PageShopBehavior::OnStart() {
  // Every listener below captures this handle instead of the page pointer and looks the page up
  // when called, so a call that comes after the page is gone finds null and does nothing.
  const Engine::Ref<Gui_PageShopBehavior> self = GetRefAs<Gui_PageShopBehavior>();
  if (const auto& sender = Vavovi::VavoviClientGlobal::Sender()) {
    _senderEvents.push_back(sender->ShopBuyCardResultNotify.Add(
        [self](const std::shared_ptr<Vavovi::Protocol::ShopBuyCardResult>&) {
          if (auto* me = self.Get()) me->RedrawFromCache();
        }));
    _senderEvents.push_back(sender->ShopCardStrengthNotifyNotify.Add(
        [self](const std::shared_ptr<Vavovi::Protocol::ShopCardStrengthNotify>&) {
          if (auto* me = self.Get()) me->RedrawFromCache();
        }));
  }
  if (const auto& cache = Vavovi::VavoviClientGlobal::DataCache()) {
    Listeners += cache->PetUpdated.AddListener([self](const auto&) {
      if (auto* me = self.Get()) me->RedrawFromCache();
    });
    Listeners += cache->OpenGameSystemUpdated.AddListener([self](const auto& notice) {
      // Other systems opening do not concern the shop; a missing notice is ignored as well.
      if (!notice || notice->GameSystem != Vavovi::Model::GameSystemEnum::ShopCard) return;
      if (auto* me = self.Get()) me->UpdateDisplay();
    });
  }
  auto& initialized = Vavovi::Zozad::Get().InAppPurchaseInitialized;
  Listeners += initialized.Tree()->AddDataListener<bool>(initialized.Path(), [self](const bool& on) {
    // Only the change to true redraws the page; a switch back to false leaves it as drawn.
    if (!on) return;
    if (auto* me = self.Get()) me->UpdateDisplay();
  });
  // One offer panel, made once: a copied page keeps the panel it has.
  if (auto* holder = FirstChargeHolder.Get(); holder && holder->ChildCount() == 0) {
    if (!Engine::InstantiateTemplate(GetWorld(), kFirstChargeTemplate, holder))
      Vessa::Logs::LogError(Vessa::Boxed(std::string("Shop page: no template ") + std::string(kFirstChargeTemplate)));
  }
  Base::OnStart();
  // The purchase service's state as it stands now, and the save already
  // there when the page comes up after the login.
  RedrawFromCache();
}

bool Gui_PageShopBehavior::BlockShows(const Engine::SceneObject& block) {
  // For a block with children only their own active flags count: a row that carries a background
  // graphic but has all its tiles hidden does not show.
  if (!block.ActiveSelf()) return false;
  // An empty holder (an offer whose panel could not be made) draws nothing.
  bool shown = block.ChildCount() == 0 && block.GetComponent<Engine::Graphic>() != nullptr;
  for (int k = 0; !shown && k < block.ChildCount(); ++k) shown = block.GetChild(k)->ActiveSelf();
  return shown;
}

// Works in three passes: measure once, decide which blocks show, then move those up under each
// other. Positions are computed from the recorded scene values, not from the last frame's, so
// shifts do not add up over frames. lowest is written only when some block shows.
bool Gui_PageShopBehavior::StackColumn(float& lowest) {
  auto* layout = Layout.Get();
  if (!layout) return false;
  // The flag is set by FitScrollToColumn after this call returns. Measuring comes before the check
  // for a hidden layout below, so the column is recorded even while the shop is locked.
  if (!_columnMeasured) {
    // Measured once, as the scene places the column, whatever shows: the
    // offer's holder is given its panel as the page starts.
    _column.clear();
    for (int i = 0; i < layout->ChildCount(); ++i) {
      Engine::SceneObject* block = layout->GetChild(i);
      const auto* rect = block ? block->GetRectTransform() : nullptr;
      if (!rect) continue;
      ColumnBlock b;
      b.Object = block->GetRef();
      b.SceneY = rect->AnchoredPosition().y;
      const float y = rect->LocalPosition().y;
      b.Top = y + rect->GetRect().yMax();
      b.Bottom = y + rect->GetRect().yMin();
      // Only direct children widen the extent; deeper descendants are not looked at.
      for (int k = 0; k < block->ChildCount(); ++k)
        if (const auto* child = block->GetChild(k)->GetRectTransform()) {
          const float cy = y + child->LocalPosition().y;
          b.Top = std::max(b.Top, cy + child->GetRect().yMax());
          b.Bottom = std::min(b.Bottom, cy + child->GetRect().yMin());
        }
      b.Caption = block->ChildCount() == 0 && block->GetComponent<Engine::Text>() != nullptr;
      // A caption's active flag is overwritten further down, so its scene state is kept here.
      // Judged by its current flag, a caption hidden once would stay hidden for good.
      b.SceneActive = block->ActiveSelf();
      _column.push_back(std::move(b));
    }
    // Top to bottom, whatever the child order in the scene; blocks with equal tops keep that
    // order. The caption search and the gaps below rely on it.
    std::stable_sort(_column.begin(), _column.end(),
                     [](const ColumnBlock& x, const ColumnBlock& y) { return x.Top > y.Top; });
    _fullFoot = 0;
    // Starts from 0, so a column lying wholly above 0 has its foot at 0.
    for (const auto& b : _column) _fullFoot = std::min(_fullFoot, b.Bottom);
  }
  if (!layout->ActiveSelf() || _column.empty()) return false;
  std::vector<bool> shows(_column.size(), false);
  // Runs from the bottom up because a caption copies the result of a block further down, which
  // must be settled first.
  for (std::size_t i = _column.size(); i-- > 0;) {
    auto* block = _column[i].Object.Get();
    if (!block) continue;
    if (!_column[i].Caption) {
      shows[i] = BlockShows(*block);
      continue;
    }
    // The caption of the next block down that is no caption.
    std::size_t next = i + 1;
    while (next < _column.size() && _column[next].Caption) ++next;
    // Captions in a row all follow the same block, and one with no other block beneath it is
    // hidden.
    shows[i] = _column[i].SceneActive && next < _column.size() && shows[next];
    if (block->ActiveSelf() != shows[i]) block->SetActive(shows[i]);
  }
  float cursor = _column.front().Top;
  bool any = false;
  for (std::size_t i = 0; i < _column.size(); ++i) {
    auto* block = _column[i].Object.Get();
    if (!block || !shows[i]) continue;
    auto* rect = block->GetRectTransform();
    // Take blocks spanning 0 to -100, -120 to -220 and -240 to -300, with the middle one hidden.
    // The first keeps its place and leaves the cursor at -120; the third shifts by -120 - (-240) =
    // 120 and now ends at -180.
    const float shift = cursor - _column[i].Top;
    const Engine::Vector2 at{rect->AnchoredPosition().x, _column[i].SceneY + shift};
    // This runs every frame, so the position is written only when it differs.
    if (rect->AnchoredPosition().y != at.y) rect->SetAnchoredPosition(at);
    lowest = _column[i].Bottom + shift;
    any = true;
    // The gap is taken to the next block in the scene's order, shown or not. Blocks that overlap
    // there, say a bottom at -100 above a top at -90, give a negative gap, which counts as 0 so
    // that the cursor does not move back up.
    const float gap = i + 1 < _column.size() ? _column[i].Bottom - _column[i + 1].Top : 0.0f;
    cursor = lowest - std::max(0.0f, gap);
  }
  return any;
}

void Gui_PageShopBehavior::OnUpdate() { FitScrollToColumn(); }

void Gui_PageShopBehavior::FitScrollToColumn() {
  auto* page = GetSceneObject().GetComponent<ScreenDragPageComponent>();
  if (!page || !Layout.Get()) return;
  // The scene's own limit must be saved before the first write to MaxY below; later limits are all
  // computed from it, not from an already shortened one.
  if (!_columnMeasured) _fullMaxY = page->MaxY;
  float lowest = 0;
  const bool any = StackColumn(lowest);
  _columnMeasured = true;
  // Nothing shown (the shop not open yet): the page does not scroll.
  const float limit = any ? std::max(0.0f, _fullMaxY - (lowest - _fullFoot)) : 0.0f;
  if (page->MaxY == limit) return;
  page->MaxY = std::min(limit, _fullMaxY);
  // A page scrolled past its new foot comes back to it.
  auto& transform = page->GetSceneObject().GetTransform();
  if (transform.LocalPosition().y > page->MaxY) page->SetPosition(transform.LocalPosition());
}

void Gui_PageShopBehavior::OnDestroy() {
  Base::OnDestroy();
  for (auto& e : _senderEvents) e->Dispose();
  _senderEvents.clear();
}

// UpdateDisplay takes the card offers from DisplayedData, not from the cache, so the cache's save
// is passed through PerformDisplay here. With no cache it passes null.
void Gui_PageShopBehavior::RedrawFromCache() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  PerformDisplay(cache ? cache->Data() : nullptr);
}

void Gui_PageShopBehavior::UpdateCurrency() { RedrawFromCache(); }

void Gui_PageShopBehavior::UpdateDisplay() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!IsStarted() || !cache || !cache->Data()) return;
  const auto social = Vavovi::Model::SocialConfig::Default();
  const auto ads = Vavovi::Model::AdsConfig::Default();
  // A missing ads or social configuration counts as switched off, so its sections hide.
  const auto sections = ShopPageSectionsFor(
      cache->IsGameSystemOpened(Vavovi::Model::GameSystemEnum::ShopCard), Vavovi::OpSettings::AdsEnabled(),
      ads && ads->AdShopChestEnabled, ads && ads->AdShopPromotionVisible, social && social->InAppPurchaseEnabled);
  ShopPageShow(Layout, sections.Content);
  ShopPageShow(LayoutFront, sections.Content);
  ShopPageShow(AdGroup, sections.AdGroup);
  ShopPageShow(AdGroupPromotion, sections.AdPromotion);
  ShopPageShow(DiamondGroup, sections.Diamonds);
  if (auto* text = TextNotOpened.Get()) {
    text->GetSceneObject().SetActive(sections.NotOpened);
    text->SetText(Vavovi::Client::ClientText::Notify_ShopNotOpened());
  }
  const auto& data = DisplayedData();
  // The scene's tiles and the save's offers need not match: a tile past the
  // offers hides, an offer past the tiles is not shown.
  for (std::size_t i = 0; i < ShopCardItems.size(); ++i) {
    auto* tile = ShopCardItems[i].Get();
    if (!tile) continue;
    // With six tiles and four offers, tiles 0 to 3 show and 4 and 5 hide. An empty entry in the
    // offer list hides its tile too, and with no save they all hide.
    const auto offer = data && i < data->ShopCardItems.size() ? data->ShopCardItems[i] : nullptr;
    tile->GetSceneObject().SetActive(offer != nullptr);
    if (offer) tile->PerformDisplay(offer);
  }
  // Likewise the chests: a tile past the configured chests hides.
  const auto shop = Vavovi::Model::ShopConfig::Default();
  for (std::size_t i = 0; i < ShopChestItems.size(); ++i) {
    auto* tile = ShopChestItems[i].Get();
    if (!tile) continue;
    const auto chest = shop && i < shop->ShopChests.size() ? shop->ShopChests[i] : nullptr;
    tile->GetSceneObject().SetActive(chest != nullptr);
    if (!chest) continue;
    // Set before the tile is displayed, so that the tile already knows its place in the configured
    // chest list while it draws.
    tile->Index = static_cast<std::int32_t>(i);
    tile->PerformDisplay(chest);
  }
  // A pack whose product the configuration does not name is hidden.
  for (auto& ref : InAppPurchaseItems) {
    auto* tile = ref.Get();
    if (!tile) continue;
    // Packs are matched by the tile's product name, not by position as cards and chests are, so
    // their order in the scene does not matter.
    const auto product = shop ? shop->GetInAppProductByName(Vessa::NullableString(tile->ProductName)) : nullptr;
    if (product) {
      tile->GetSceneObject().SetActive(true);
      tile->PerformDisplay(product);
    } else {
      tile->ClearDisplay();
      tile->GetSceneObject().SetActive(false);
    }
  }
  // Hidden on every redraw, whatever the save or the configuration holds.
  for (auto& ref : ShopStrengthenItems)
    if (auto* tile = ref.Get()) tile->GetSceneObject().SetActive(false);
}

// ---- guild --------------------------------------------------------------------------

const Engine::FieldTable& Gui_PageGuildBehavior::Fields() {
  using C = Gui_PageGuildBehavior;
  static const Engine::FieldTable table({
      Engine::Field("GuildNavi", &C::GuildNavi),
      Engine::Field("GuildMain", &C::GuildMain),
      Engine::Field("TextNotOpened", &C::TextNotOpened),
  });
  return table;
}

void Gui_PageGuildBehavior::OnStart() {
  const Engine::Ref<Gui_PageGuildBehavior> self = GetRefAs<Gui_PageGuildBehavior>();
  // Shared by three events: new guild data, login and an explicit request to redraw. It captures
  // only the page's handle, so copies of it may outlive the page.
  auto redraw = [self] {
    if (auto* me = self.Get()) me->UpdateDisplay();
  };
  if (const auto& cache = Vavovi::VavoviClientGlobal::DataCache())
    Listeners += cache->GuildDataUpdated.AddListener([redraw](const auto&) {
      Vessa::Logs::LogDebug(Vessa::Boxed(std::string("Guild data updated.")));
      redraw();
    });
  auto& z = Vavovi::Zozad::Get();
  Listeners += z.GameLoggedIn.AddActionListener(Vessa::Callback<void()>(redraw));
  Listeners += z.UpdateGuildDisplay.AddActionListener(Vessa::Callback<void()>(redraw));
  // Resolves the page and then its navigation view at the moment of the call, so either may be
  // gone by then.
  auto askRecommended = [self] {
    if (auto* me = self.Get())
      if (auto* navi = me->GuildNavi.Get()) navi->RequestShowRecommendedGuilds();
  };
  if (auto* drag = GetSceneObject().GetComponent<ScreenDragPageComponent>())
    Listeners += drag->PageFocus.AddListener(Vessa::Callback<void()>([askRecommended] {
      const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
      // Asks only when the cache is there and holds no guild; a member who focuses the page
      // triggers no request.
      if (cache && !cache->Guild()) askRecommended();
    }));
  // Queued, so that the ask runs after the cache's update has finished; it
  // holds the page by handle, so a page gone by then asks nothing.
  if (const auto& cache = Vavovi::VavoviClientGlobal::DataCache())
    Listeners += cache->GuildDataUpdated.AddListener([askRecommended](const auto& push) {
      // Only an update that arrives without a guild asks; a null update is ignored. This is a
      // second listener on the same event, apart from the redraw above.
      if (push && !push->Guild) Vessa::QueuedAction::Do(Vessa::Callback<void()>(askRecommended));
    });
  Base::OnStart();
}

void Gui_PageGuildBehavior::UpdateDisplayOnStart() {
  // The main view does not hand this page its save: it draws from the
  // cache's at its start, as the shop page does.
  UpdateDisplay();
}

void Gui_PageGuildBehavior::UpdateDisplay() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!IsStarted() || !cache || !cache->Data()) return;
  if (cache->IsGameSystemOpened(Vavovi::Model::GameSystemEnum::Guild)) {
    if (auto* text = TextNotOpened.Get()) text->GetSceneObject().SetActive(false);
    // Which view shows is decided by the cache's guild, not by the save on display, so joining or
    // leaving switches the view on the next redraw.
    const bool inGuild = cache->Guild() != nullptr;
    ShopPageShowView(GuildNavi, !inGuild);
    ShopPageShowView(GuildMain, inGuild);
    // Falls back to the cache's save when the page has not been handed one, which is the case at
    // its start.
    const auto shown = DisplayedData() ? DisplayedData() : cache->Data();
    if (inGuild) {
      // Only the view that shows is given the save; the hidden one is not redrawn until the
      // player's guild state brings it back.
      if (auto* main = GuildMain.Get()) main->PerformDisplay(shown);
    } else if (auto* navi = GuildNavi.Get()) {
      navi->PerformDisplay(shown);
    }
    return;
  }
  // While guilds are locked both views are hidden, so one left over from an earlier redraw does
  // not stay behind the text.
  ShopPageShowView(GuildNavi, false);
  ShopPageShowView(GuildMain, false);
  if (auto* text = TextNotOpened.Get()) {
    text->GetSceneObject().SetActive(true);
    text->SetText(Vavovi::Client::ClientText::Notify_GuildNotOpened());
  }
}

// Each name is the same string the class returns from TypeName, so a rename has to change both.
void RegisterShopPages(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_PageGuildBehavior>("Gui_PageGuildBehavior");
  registry.Register<Gui_PageShopBehavior>("Gui_PageShopBehavior");
  registry.Register<Gui_PageCastleBehavior>("Gui_PageCastleBehavior");
}

}  // namespace VavoviScripts::GuiComponent
