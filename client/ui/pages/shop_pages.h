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
#include "framework/engine/rez_behaviour.h"
#include "model/player/game_data.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class ComponentRegistry;
}  // namespace Engine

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
  Gui_PageCastleBehavior(const Gui_PageCastleBehavior& o);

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

  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;
  void RemapReferences(const Engine::CloneMap& map) override;

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  std::vector<Engine::Ref<Gui_Item_CastleBehavior>> _items;
  std::vector<bool> _shown;
  std::int32_t _currentRankLevel = 0;
  std::uint64_t backListener_ = 0;
  bool backSubscribed_ = false;
};

void RegisterShopPages(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
