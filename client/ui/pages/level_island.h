#pragma once
// The island map opened over the home page: one island per main level of
// the player's current series, the ship where the player stands, a
// hovercraft marker scripts move, and named locators where quest and
// resource islands stand. The map content scrolls vertically (its
// LevelScreenDragComponent). An island's tap runs the level start: its
// condition, the vitality test, the hotpot question, StartLevel, then the
// set-up, the door and the ship moved to the island.
//
// The sites are scene objects the page redraws; quest islands and resource
// islands are copied from their templates onto the locator their quest or
// battle names (a quest or battle whose locator is missing is not shown,
// and said once in the log); the solo-adventure slots are a fixed list,
// and adventures beyond it are not shown (said once).
//
// Lifetime: the delayed question, the unlock tween and every request
// continuation hold the island or page by handle; one that arrives after
// it is gone does nothing, and a level result then changes no scene.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/entry/scripts/gui_targets.h"
#include "client/ui/items/island_items.h"
#include "client/ui/items/quest_items.h"
#include "client/ui/items/site_items.h"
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

namespace Vavovi {
class IQuestTypeVisibility;
}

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

  static const Engine::FieldTable& Fields();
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
  // The bar the map scrolls under at its top (optional): the map opens with
  // the glowing island and the resource islands below it.
  Engine::Ref<Engine::SceneObject> TopBar;
  Engine::Ref<LevelScreenDragComponent> MainLevelObject;
  std::vector<Engine::Ref<Gui_SiteBehavior>> Sites;
  Engine::Ref<Gui_QuestIslandItemBehavior> QuestIslandPrefab;
  Engine::Ref<Gui_ResourceIslandItemBehavior> ResourceIslandPrefab;
  std::vector<Engine::Ref<Gui_SoloAdventureItemBehavior>> SoloAdventures;

  void UpdateDisplay() override;
  void NavigateToQuestLocation(const std::string& questKey, bool animation, bool highlight, bool forcePriority);
  void UpdateResourceIslands();
  void UpdateSoloAdventures();
  void DoQuestTypesUnlockAnimaction(Vavovi::QuestModel::QuestTypes questType, const std::string& site);
  // The side level of a quest: its condition, the vitality, the hotpot
  // question, StartLevel, then the set-up and the door.
  void StartQuestSideLevel(const std::string& questKey);
  void UpdateMainLevels();
  void UpdateShipPosition(bool tween);
  void DoSiteUnlockAnimation(const std::string& site) override;
  void DoSiteHighlightAnimation(const std::string& site) override;
  void DoLevelUnlockAnimation(const std::string& level) override;

  Engine::SceneObject* FindLocator(std::string_view name) override;
  void HideHovercraft() override;
  void ScreenToLocalPosition(float y, float duration) override;
  void ScreenToShipPosition(float duration) override;
  // From the map's rest at local y `restY`, moves it down as far as needed,
  // within its scroll limit, for the glowing island's glow and every
  // resource island to stand under the top bar; never up.
  void KeepCurrentIslandInView(float restY, float duration);
  void SetAllIslandVisible(bool visible) override;
  void SetHovercraftPosition(Engine::Vector3 position, float duration) override;
  void SetMyShipVisible(bool visible) override;
  void AddStartedAction(std::function<void()> action) override { ViewBehaviour::AddStartedAction(std::move(action)); }

  // The island registered under a level key by the last UpdateMainLevels.
  Gui_LevelIslandItemBehavior* IslandOf(const std::string& key) const;
  Gui_QuestIslandItemBehavior* QuestIslandAt(const std::string& location) const;
  Gui_ResourceIslandItemBehavior* ResourceIslandOf(const std::string& battleId) const;
  std::size_t QuestIslandCount() const { return questIslands_.size(); }
  std::size_t ResourceIslandCount() const { return resIslands_.size(); }

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void OnDestroy() override;

private:
  Gui_SiteBehavior* SiteOf(const std::string& siteId) const;
  Engine::SceneObject* CopyAtLocator(const Engine::SceneObject& prefab, Engine::SceneObject& locator);
  void SideLevelAfterVitality(const std::string& questKey, bool consumeDiamond);
  void SendSideLevelStart(const std::string& questKey, bool consumeDiamond);

  std::map<std::string, Engine::Ref<Gui_LevelIslandItemBehavior>> levelIslands_;
  // In creation order: the reveal walks them so.
  std::vector<std::pair<std::string, Engine::Ref<Gui_QuestIslandItemBehavior>>> questIslands_;
  std::map<std::string, Engine::Ref<Gui_ResourceIslandItemBehavior>> resIslands_;
  std::shared_ptr<Vavovi::IQuestTypeVisibility> questTypeVisibility_;
  // What was already said about data the map cannot show.
  std::set<std::string> missingLocatorSaid_;
  bool soloSurplusSaid_ = false;
};

}  // namespace VavoviScripts::GuiComponent
