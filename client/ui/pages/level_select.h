#pragma once
// The level list: the player's main levels as tiles, four to a row under
// a title row, built from the cache and made only for the rows near the
// scroll position. A tile's tap hands its level to the support module's
// level start ("Gui.LevelPage.StartLevel"); there is no hotpot question
// and no ship move on this road.
//
// The list scrolls through the LevelScreenDragPageComponent on the page's
// object. A rebuild opens it at its end bound, and makes the dragger's
// finger bounds agree with that bound (see docs/client-ui.md).
//
// Lifetime: the tiles and titles are objects under the page, destroyed by
// the next rebuild or with the page; a list entry holds its tile by handle.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/entry/scripts/gui_targets.h"
#include "client/ui/pages/card_pages.h"
#include "framework/engine/rez_behaviour.h"
#include "model/pets/level_progress.h"
#include "model/player/game_data.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Button;
class Text;
}

namespace VavoviScripts::GuiComponent {

class LevelScreenDragPageComponent;
class Gui_LevelSelectItemBehavior;

// The tile's place in the page: x by column (-130, -43, 43, 130; 0 for
// any other), y = 250 - 100 V.
Engine::Vector3 LevelTilePosition(int u, int v);

class LevelPageItem final : public Vavovi::CardPages::CardPageItem {
public:
  // A null record is an argument-null error.
  explicit LevelPageItem(std::shared_ptr<Vavovi::Model::PlayerLevelItem> data);
  const std::shared_ptr<Vavovi::Model::PlayerLevelItem>& Data() const { return data_; }
  Gui_LevelSelectItemBehavior* GuiItem() const;
  void ShowItem(const Engine::SceneObject* prefab, Engine::SceneObject& parent);
  void HideItem();
  void DestroyItem();

private:
  std::shared_ptr<Vavovi::Model::PlayerLevelItem> data_;
  Engine::Ref<Gui_LevelSelectItemBehavior> tile_;
};

class LevelPageTitle final : public Vavovi::CardPages::CardPageRow {
public:
  Engine::SceneObject* GuiItem() const { return title_.Get(); }
  void ShowItem(const Engine::SceneObject* prefab, Engine::SceneObject& parent);
  void HideItem();
  void DestroyItem();

private:
  Engine::Ref<Engine::SceneObject> title_;
};

class Gui_LevelSelectItemBehavior final
    : public Engine::ComponentBase<Gui_LevelSelectItemBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerLevelItem>>,
      public VavoviScripts::Functions::ILevelSelectItem {
public:
  std::string_view TypeName() const override { return "Gui_LevelSelectItemBehavior"; }
  Gui_LevelSelectItemBehavior() = default;
  Gui_LevelSelectItemBehavior(const Gui_LevelSelectItemBehavior& o) = default;

  Engine::Ref<Engine::Text> LevelName, DevText;
  Engine::Ref<Engine::SceneObject> StarBox, HighlightEffect, NewLevelSprite;
  Engine::SpritePtr StarSprite;

  const std::string& LevelKey() const { return levelKey_; }
  void HighlightLevel() { highlight_ = true; }
  void CancelHighlightLevel() override { highlight_ = false; }
  // Bound at the start to the Button on the tile's own object.
  void Gui_ClickLevelHandle();
  Engine::SceneObject* HighlightObject() const { return highlightObject_.Get(); }

  static const Engine::FieldTable& Fields();
  void RemapReferences(const Engine::CloneMap& map) override;

protected:
  void UpdateDisplay() override;
  void UpdateDisplayOnStart() override;
  void OnUpdate() override;

private:
  std::string levelKey_;
  std::int32_t star_ = 0;
  std::int32_t score_ = 0;  // kept, not shown
  bool highlight_ = false;
  bool highlightLock_ = false;
  Engine::Ref<Engine::SceneObject> highlightObject_;
};

class Gui_LevelSelectPageBehavior final
    : public Engine::ComponentBase<Gui_LevelSelectPageBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>,
      public VavoviScripts::Functions::ILevelSelectPage {
public:
  std::string_view TypeName() const override { return "Gui_LevelSelectPageBehavior"; }
  Gui_LevelSelectPageBehavior();
  // A clone starts from a fresh page given the declared fields and
  // CopyRunState's.
  Gui_LevelSelectPageBehavior(const Gui_LevelSelectPageBehavior&) = delete;
  ~Gui_LevelSelectPageBehavior() override;

  Engine::Ref<Engine::SceneObject> LevelCardType, MainLevelTitleType;
  float PageHeight = 800;
  // The scene's sort buttons, in mode order (All, Side, Uncleared,
  // Not3Star, Uncollected); each is bound to its handler at the start.
  std::vector<Engine::Ref<Engine::Button>> SortButtons;

  Vessa::NullableString HighlightingLevel() const override { return highlightingLevel_; }
  void HighlightingLevel(Vessa::NullableString key) override { highlightingLevel_ = std::move(key); }
  Engine::SceneObject* GetLevelObject(std::string_view key) override;

  void UpdateDisplay() override;
  // The sort buttons: each stores its mode, rebuilds and closes the
  // pop-ups. The mode selects nothing yet: every main level is listed.
  void Gui_SelectSortMode_All();
  void Gui_SelectSortMode_Side();
  void Gui_SelectSortMode_Uncleared();
  void Gui_SelectSortMode_Not3Star();
  void Gui_SelectSortMode_Uncollected();

  const Vavovi::CardPages::CardPageList& List() const { return *list_; }
  int LastDisplayV() const { return lastDisplayV_; }

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_LevelSelectPageBehavior& o);

protected:
  void UpdateDisplayOnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  void ClearAllLevelItems();
  void SelectSortMode(std::int32_t mode);
  [[gnu::noinline]] void ShowRowsAt(float y);

  std::unique_ptr<Vavovi::CardPages::CardPageList> list_;
  std::map<std::string, std::shared_ptr<LevelPageItem>> items_;
  LevelScreenDragPageComponent* Dragger() const;
  [[gnu::noinline]] LevelScreenDragPageComponent* FindDragger() const;
  // Found once: the frame asks for it every time.
  mutable Engine::Ref<LevelScreenDragPageComponent> dragger_;
  int lastDisplayV_ = -1;
  // The drag's position at the last row found, none before the first.
  std::optional<float> lastY_;
  Vessa::NullableString highlightingLevel_;
};

}  // namespace VavoviScripts::GuiComponent
