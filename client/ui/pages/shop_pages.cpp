#include "client/ui/pages/shop_pages.h"

#include <string>
#include <utility>

#include "client/app/zozad.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/pages/level_screen_drag.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::DialogFrame::Resolve;
using Vavovi::DialogFrame::ResolveObject;

constexpr float kRankImageScale = 0.4f;

}  // namespace

bool CastleScrollTarget(float entryY, float& scrollY) {
  if (entryY >= 0) return false;
  scrollY = 135 - entryY;
  return true;
}

Gui_PageCastleBehavior::Gui_PageCastleBehavior(const Gui_PageCastleBehavior& o)
    : Base(o), Container(o.Container), ButtonBack(o.ButtonBack), CastleObject(o.CastleObject) {}

void Gui_PageCastleBehavior::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  Container = ResolveObject(props, "Container", ctx, Container);
  ButtonBack = Resolve(props, "ButtonBack", ctx, ButtonBack);
  CastleObject = Resolve(props, "CastleObject", ctx, CastleObject);
}

void Gui_PageCastleBehavior::RemapReferences(const Engine::CloneMap& map) {
  Container = map.Remap(Container);
  ButtonBack = map.Remap(ButtonBack);
  CastleObject = map.Remap(CastleObject);
}

void Gui_PageCastleBehavior::OnStart() {
  if (auto* back = ButtonBack.Get()) {
    backListener_ = back->OnClick.Add([] { Vavovi::Zozad::Get().GuiBackHomePage.Invoke(); });
    backSubscribed_ = true;
  }
  Base::OnStart();
}

void Gui_PageCastleBehavior::OnDestroy() {
  if (backSubscribed_)
    if (auto* back = ButtonBack.Get()) back->OnClick.Remove(backListener_);
  backSubscribed_ = false;
  Base::OnDestroy();
}

void Gui_PageCastleBehavior::SetIsOpen(bool isOpen, bool, float) { GetSceneObject().SetActive(isOpen); }

void Gui_PageCastleBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  auto old = std::move(_items);
  _items.clear();
  _shown.clear();
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  const std::int32_t level = cache && cache->Data() ? cache->Data()->CharacterLevel : 0;
  CurrentRank = {};
  float sum = 0;
  for (std::int32_t r = 0; r < Levels; ++r) {
    Gui_Item_CastleBehavior* item = nullptr;
    if (static_cast<std::size_t>(r) < old.size()) {
      item = old[static_cast<std::size_t>(r)].Get();
      old[static_cast<std::size_t>(r)] = {};
    }
    if (!item) {
      auto product = Produce<Gui_Item_CastleBehavior>();
      item = product.get();
      if (!item) continue;
      item->GetSceneObject().SetParent(Container.Get() ? Container.Get() : &GetSceneObject(), false);
      item->GetSceneObject().GetTransform().SetLocalScale({1, 1, 1});
      if (auto* image = item->RankImg.Get())
        image->GetSceneObject().GetTransform().SetLocalScale({kRankImageScale, kRankImageScale, 1});
    }
    _items.push_back(item->GetRefAs<Gui_Item_CastleBehavior>());
    _shown.push_back(false);
    item->RankLevel = r + 1;
    sum += item->GetItemSpace(r);
    item->GetSceneObject().GetTransform().SetLocalPosition({0, -sum, 1});
    // The per-frame pass shows it once it is in view.
    item->GetSceneObject().SetActive(false);
    if (item->RankLevel == level) {
      CurrentRank = item->GetRefAs<Gui_Item_CastleBehavior>();
      _currentRankLevel = level;
    }
  }
  for (auto& ref : old)
    if (auto* item = ref.Get()) GetWorld().Destroy(&item->GetSceneObject());
}

void Gui_PageCastleBehavior::OnUpdate() {
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* item = _items[i].Get();
    if (!item) continue;
    const float y = item->GetSceneObject().GetTransform().Position().y;
    const bool inside = y > BandLow && y < BandHigh;
    if (inside == _shown[i]) continue;
    _shown[i] = inside;
    item->GetSceneObject().SetActive(inside);
    if (inside) item->PerformDisplay(DisplayedData());
    else item->ClearDisplay();
  }
}

void Gui_PageCastleBehavior::ScrollToCurrentRankLevel() {
  auto* current = CurrentRank.Get();
  auto* scroller = CastleObject.Get();
  if (!current || !scroller) return;
  float y = 0;
  if (!CastleScrollTarget(current->GetSceneObject().GetTransform().LocalPosition().y, y)) return;
  Engine::Transform& t = scroller->GetSceneObject().GetTransform();
  const Engine::Vector3 p = t.LocalPosition();
  t.SetLocalPosition({p.x, y, p.z});
}

void RegisterShopPages(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_PageCastleBehavior>("Gui_PageCastleBehavior");
}

}  // namespace VavoviScripts::GuiComponent
