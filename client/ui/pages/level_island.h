#pragma once
// The island map opened over the home page: one island per main level of
// the player's current series, the ship where the player stands, a
// hovercraft marker scripts move, and named locators where quest and
// resource islands stand. The map content scrolls vertically (its
// LevelScreenDragComponent). An island's tap runs the level start: its
// condition, the vitality test, the hotpot question, StartLevel, then the
// set-up, the door and the ship moved to the island.
//
// The quest islands, resource islands, sites and solo-adventure slots are
// built elsewhere; the page places none until they exist.
//
// Lifetime: the delayed question, the unlock tween and every request
// continuation hold the island or page by handle; one that arrives after
// it is gone does nothing, and a level result then changes no scene.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/entry/scripts/gui_targets.h"
#include "client/ui/pages/home_page.h"
#include "framework/engine/rez_behaviour.h"
#include "model/pets/level_progress.h"
#include "model/player/game_data.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

class LevelScreenDragComponent;

class Gui_LevelIslandItemBehavior final
    : public Engine::ComponentBase<Gui_LevelIslandItemBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerLevelItem>> {
public:
  std::string_view TypeName() const override { return "Gui_LevelIslandItemBehavior"; }
  Gui_LevelIslandItemBehavior() = default;
  Gui_LevelIslandItemBehavior(const Gui_LevelIslandItemBehavior& o) = default;

  Vessa::NullableString LevelKey;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> StarBox;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> LevelNumber;
  Engine::Ref<Engine::Button> LevelButton;
  Engine::Ref<Engine::Image> Light;
  Engine::Ref<Engine::SceneObject> Lock, ShipPosition, DiamondTips;
  std::int32_t LevelIndex = 0;

  void UpdateLevelIndex(std::int32_t levelIndex);
  void UpdateState(Vavovi::Model::LevelPlayState state, bool isCurrentLevel);
  void UpdateIcon(std::int32_t icon);
  void SetLocked(bool locked);
  void SetRewardIsland(Vavovi::Model::CurrencyTypes type, std::int32_t value, float rate, bool cleared, bool showTips);
  void DoUnlockAnimation(float delay);
  void SetInteractable(bool interactable);
  void SetStarBoxVisible(bool visible);
  void SetHighlight(bool highlight);
  void OnLevelClick();

  const std::string& ShownLevelKey() const { return levelKey_; }
  bool Interactable() const;
  bool HasTips() const { return tips_.Get() != nullptr; }
  Engine::Vector3 OriginScale() const { return originScale_; }

  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;
  void RemapReferences(const Engine::CloneMap& map) override;

protected:
  void OnCreate() override;
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;
  void ClearDisplay() override;

private:
  void StartAfterCondition();
  void StartAfterVitality(bool consumeDiamond);
  void SendStartLevel(bool consumeDiamond);

  std::string levelKey_;
  Engine::Vector3 originScale_{1, 1, 1};
  Engine::Ref<Engine::SceneObject> tips_;
  bool clickHooked_ = false;
};

class Gui_LevelIslandPageBehavior final
    : public Engine::ComponentBase<Gui_LevelIslandPageBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>,
      public VavoviScripts::Functions::IIslandPage,
      public IHomeIslandMap {
public:
  std::string_view TypeName() const override { return "Gui_LevelIslandPageBehavior"; }
  Gui_LevelIslandPageBehavior() = default;
  Gui_LevelIslandPageBehavior(const Gui_LevelIslandPageBehavior& o) = default;

  Engine::Ref<Engine::Button> ButtonBack;
  Engine::Ref<Engine::SceneObject> LevelItemSpace, HomeShipPosition, Ship, Locators, Hovercraft;
  Engine::Ref<LevelScreenDragComponent> MainLevelObject;

  void UpdateDisplay() override;
  void UpdateMainLevels();
  void UpdateShipPosition(bool tween);
  void DoSiteUnlockAnimation(const std::string& site) override;
  void DoSiteHighlightAnimation(const std::string& site) override;
  void DoLevelUnlockAnimation(const std::string& level) override;

  Engine::SceneObject* FindLocator(std::string_view name) override;
  void HideHovercraft() override;
  void ScreenToLocalPosition(float y, float duration) override;
  void ScreenToShipPosition(float duration) override;
  void SetAllIslandVisible(bool visible) override;
  void SetHovercraftPosition(Engine::Vector3 position, float duration) override;
  void SetMyShipVisible(bool visible) override;
  void AddStartedAction(std::function<void()> action) override { ViewBehaviour::AddStartedAction(std::move(action)); }

  // The island registered under a level key by the last UpdateMainLevels.
  Gui_LevelIslandItemBehavior* IslandOf(const std::string& key) const;

  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;
  void RemapReferences(const Engine::CloneMap& map) override;

protected:
  void UpdateDisplayOnStart() override;
  void OnDestroy() override;

private:
  std::map<std::string, Engine::Ref<Gui_LevelIslandItemBehavior>> levelIslands_;
};

}  // namespace VavoviScripts::GuiComponent
