/*
 * Keeps the player's main levels as a scrolling list of tiles and makes scene objects once their
 * row comes near the scroll position. A rebuild fills a list of plain entries from the client
 * cache, sets the drag component's bounds and forgets the last shown row; the next frame's update
 * finds the row at the scroll position and has the entries there make their tiles. A tile draws
 * itself from the record it is handed and reports a tap through Zozad. Page and tile displays do
 * nothing before their component has started, so a rebuild asked for earlier has no effect.
 */
#include "client/ui/pages/level_select.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "client/app/app_types.h"
#include "client/app/data_service.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/ui/pages/level_keys.h"
#include "client/ui/pages/level_screen_drag.h"
#include "framework/engine/rez_component.h"
#include "framework/reactive/rez_mapper.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/model_data.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;

// The list's shape: four tiles a row, rows 100 apart, the first at 250.
constexpr int kSelectItemsPerRow = 4;
constexpr float kSelectRowHeight = 100;
constexpr float kSelectYOffset = 250;
// Rows shown from the one at the scroll position.
constexpr int kSelectRowsShown = 7;

// Gives null for a missing prefab or a failed copy, which callers take as nothing to show. The
// copy is switched on here because its source may be hidden, as the tile template is.
Engine::SceneObject* SelectCopy(const Engine::SceneObject* prefab, Engine::SceneObject& parent) {
  if (!prefab) return nullptr;
  auto* copy = parent.GetWorld().Instantiate(prefab, &parent, false);
  if (copy) copy->SetActive(true);
  return copy;
}

void SelectShow(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

// Column 3 of row 2 gives x 130 and y 250 - 100 * 2 = 50. The range check keeps a bad column from
// reading outside the table.
Engine::Vector3 LevelTilePosition(int u, int v) {
  static constexpr float kColumns[kSelectItemsPerRow] = {-130, -43, 43, 130};
  const float x = u >= 0 && u < kSelectItemsPerRow ? kColumns[u] : 0.0f;
  return {x, kSelectYOffset - kSelectRowHeight * static_cast<float>(v), 0};
}

// ---- list entries ---------------------------------------------------------------------

LevelPageItem::LevelPageItem(std::shared_ptr<Vavovi::Model::PlayerLevelItem> data) : data_(std::move(data)) {
  if (!data_) throw std::invalid_argument("data");
}

Gui_LevelSelectItemBehavior* LevelPageItem::GuiItem() const { return tile_.Get(); }

// The first call makes the tile and later ones just switch it on again, so the page may call this
// whenever a row comes into range. The entry must already be in the list, since its place comes
// from U() and V().
void LevelPageItem::ShowItem(const Engine::SceneObject* prefab, Engine::SceneObject& parent) {
  if (auto* tile = tile_.Get()) {
    tile->GetSceneObject().SetActive(true);
    return;
  }
  auto* copy = SelectCopy(prefab, parent);
  auto* tile = copy ? copy->GetComponent<Gui_LevelSelectItemBehavior>() : nullptr;
  if (!tile) {
    // A prefab without the tile component cannot show a level. Its copy is removed at once, or
    // another would pile up under the page with each call, as tile_ stays empty.
    if (copy) parent.GetWorld().Destroy(copy);
    return;
  }
  auto* id = copy->GetComponent<Vessa::Extensions::Tessel::RezTreeComponent>();
  if (!id) id = copy->AddComponent<Vessa::Extensions::Tessel::RezTreeComponent>();
  // The id is built from the level's key, so it is stable across rebuilds: "M.1" becomes
  // "Dialog_Level_M_1".
  id->Id = LevelTileTreeId(data_->Level.value_or(""));
  copy->GetTransform().SetLocalScale({1, 1, 1});
  copy->GetTransform().SetLocalPosition(LevelTilePosition(U(), V()));
  tile_ = tile->GetRefAs<Gui_LevelSelectItemBehavior>();
  tile->PerformDisplay(data_);
}

void LevelPageItem::HideItem() {
  if (auto* tile = tile_.Get()) tile->GetSceneObject().SetActive(false);
}

// Clearing the handle returns the entry to its unmade state, so a later ShowItem would make a new
// tile.
void LevelPageItem::DestroyItem() {
  if (auto* tile = tile_.Get()) tile->GetWorld().Destroy(&tile->GetSceneObject());
  tile_ = {};
}

// Works as the tile entry does, made once and then switched on, but the title is centred at x 0
// and needs no component of its own. In row 0 it stands at y 250.
void LevelPageTitle::ShowItem(const Engine::SceneObject* prefab, Engine::SceneObject& parent) {
  if (auto* title = title_.Get()) {
    title->SetActive(true);
    return;
  }
  auto* copy = SelectCopy(prefab, parent);
  if (!copy) return;
  copy->GetTransform().SetLocalScale({1, 1, 1});
  copy->GetTransform().SetLocalPosition({0, kSelectYOffset - kSelectRowHeight * static_cast<float>(V()), 0});
  title_ = copy->GetRef();
}

void LevelPageTitle::HideItem() {
  if (auto* title = title_.Get()) title->SetActive(false);
}

void LevelPageTitle::DestroyItem() {
  if (auto* title = title_.Get()) title->GetWorld().Destroy(title);
  title_ = {};
}

// ---- the tile -------------------------------------------------------------------------

const Engine::FieldTable& Gui_LevelSelectItemBehavior::Fields() {
  using C = Gui_LevelSelectItemBehavior;
  static const Engine::FieldTable table({
      Engine::Field("LevelName", &C::LevelName),
      Engine::Field("DevText", &C::DevText),
      Engine::Field("StarBox", &C::StarBox),
      Engine::Field("HighlightEffect", &C::HighlightEffect),
      Engine::Field("NewLevelSprite", &C::NewLevelSprite),
      Engine::Field("StarSprite", &C::StarSprite),
  });
  return table;
}

// The highlight a tile raised is no scene key: a clone's points at its own.
void Gui_LevelSelectItemBehavior::RemapReferences(const Engine::CloneMap& map) {
  highlightObject_ = map.Remap(highlightObject_);
}

void Gui_LevelSelectItemBehavior::UpdateDisplayOnStart() {
  if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
    // The click holds a handle instead of the raw pointer, so a click after the tile is gone finds
    // null and does nothing.
    const Engine::Ref<Gui_LevelSelectItemBehavior> self = GetRefAs<Gui_LevelSelectItemBehavior>();
    button->OnClick.Add([self] {
      if (auto* me = self.Get()) me->Gui_ClickLevelHandle();
    });
  }
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// Reads the record given through PerformDisplay and leaves the tile as it is when there is none.
// The key stored here is the one a tap sends on, so it has to be set before the tile can start its
// level.
void Gui_LevelSelectItemBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& record = DisplayedData();
  if (!record) return;
  levelKey_ = record->Level.value_or("");
  GetSceneObject().SetName(levelKey_);
  score_ = record->HighScore;
  star_ = record->Star;
  // With two stars, the first two children of the box get the earned sprite and the third keeps
  // its own. A count outside 1 to 3 changes no sprite, and a box with fewer children ends the loop
  // early.
  if (auto* box = StarBox.Get(); box && star_ >= 1 && star_ <= 3)
    for (int i = 0; i < star_ && i < box->ChildCount(); ++i)
      if (auto* img = box->GetChild(i)->GetComponent<Engine::Image>()) img->SetSprite(StarSprite);
  const auto basic = Vavovi::Model::ModelData::GetObject<Vavovi::Model::LevelBasicInfo>(record->Level);
  const auto data = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IDataService>();
  auto* card = GetSceneObject().GetComponentInChildren<Vavovi::CardImageComponent>(true);
  // A side level is named by its place in its series: index 2 of 5 reads "3/5". Without a series,
  // or with the index at -1 because the data service is absent, the name stays "---".
  if (basic && basic->LevelType == Vavovi::Model::LevelTypes::Side) {
    const auto series = basic->GetSeriesObject();
    const int index = data ? data->GetLevelIndexInSeries(levelKey_) : -1;
    std::string name = "---";
    if (series && index >= 0 && !series->LevelCaches.empty())
      name = std::to_string(index + 1) + "/" + std::to_string(series->LevelCaches.size());
    if (auto* t = LevelName.Get()) t->SetText(name);
    if (card) card->LoadLevelCard(series ? series->Icon : Vessa::NullableString(std::string("0")));
  } else if (basic && basic->LevelType == Vavovi::Model::LevelTypes::Main) {
    // The service's index starts at zero and the shown number at one, so "M.9" with index 8 reads
    // "9".
    if (auto* t = LevelName.Get(); t && data) t->SetText(std::to_string(data->GetMainLevelIndex(levelKey_) + 1));
  }
  if (auto* dev = DevText.Get()) {
    // The info is looked up only while the key text setting is on. With it off, info is null and
    // the next step hides the text, the same as for a level that has no info.
    const auto info = Zozad::Get().ShowLevelKeyText.Value()
                          ? Vavovi::Infos::LevelInfoManager::Global().GetInfo(levelKey_, false)
                          : nullptr;
    dev->GetSceneObject().SetActive(info != nullptr);
    if (info) dev->SetText(info->Remark);
  }
  // The state decides which marks are visible, whatever sprites were set above: a new level with
  // three stars still hides its star box. A state not listed leaves both marks as they were.
  switch (record->State) {
    case Vavovi::Model::LevelPlayState::New:
      SelectShow(NewLevelSprite, true);
      SelectShow(StarBox, false);
      break;
    case Vavovi::Model::LevelPlayState::Played:
      SelectShow(NewLevelSprite, false);
      SelectShow(StarBox, false);
      break;
    case Vavovi::Model::LevelPlayState::Cleared:
      SelectShow(NewLevelSprite, false);
      SelectShow(StarBox, true);
      break;
    default: break;
  }
}

void Gui_LevelSelectItemBehavior::Gui_ClickLevelHandle() {
  auto& z = Zozad::Get();
  z.PlaySound.Invoke(Vessa::NullableString(std::string("UI_Button2")));
  z.StartLevel.Invoke(Vessa::NullableString(levelKey_));
}

// Runs a small cycle over frames while the highlight is wanted: one frame finds no effect and sets
// the lock, the next clears the lock and makes the effect. Cancelling stops the cycle and leaves
// an effect already made to end by itself.
void Gui_LevelSelectItemBehavior::OnUpdate() {
  if (!highlight_) return;
  // The effect comes on the frame after the lock is set, and again two
  // frames after one has ended by itself.
  if (highlightLock_) {
    // Cleared before the copy is tried, so when no effect can be made the next frame sets the lock
    // again and the attempt repeats every second frame.
    highlightLock_ = false;
    auto* copy = SelectCopy(HighlightEffect.Get(), GetSceneObject());
    if (!copy) return;
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    copy->GetTransform().SetLocalScale({80, 80, 1});
    if (auto* sprite = copy->GetComponent<Engine::SpriteRenderer>()) sprite->SortingOrder = 2;
    highlightObject_ = copy->GetRef();
  } else if (!highlightObject_.Get()) {
    highlightLock_ = true;
  }
}

// ---- the page -------------------------------------------------------------------------

Gui_LevelSelectPageBehavior::Gui_LevelSelectPageBehavior()
    : list_(std::make_unique<Vavovi::CardPages::CardPageList>(kSelectItemsPerRow, kSelectRowHeight, kSelectYOffset)) {}

// A copy starts with an empty list of its own (the entries name the
// source's tiles) and looks up its own drag component.
void Gui_LevelSelectPageBehavior::CopyRunState(const Gui_LevelSelectPageBehavior& o) {
  highlightingLevel_ = o.highlightingLevel_;
}

Gui_LevelSelectPageBehavior::~Gui_LevelSelectPageBehavior() = default;

const Engine::FieldTable& Gui_LevelSelectPageBehavior::Fields() {
  using C = Gui_LevelSelectPageBehavior;
  static const Engine::FieldTable table({
      Engine::Field("LevelCardType", &C::LevelCardType),
      Engine::Field("MainLevelTitleType", &C::MainLevelTitleType),
      Engine::Field("PageHeight", &C::PageHeight),
      Engine::Places("SortButtons", &C::SortButtons).Required(),
  });
  return table;
}

// The short path for the per-frame call. A handle whose component is gone gives null, which leads
// to a new search.
inline LevelScreenDragPageComponent* Gui_LevelSelectPageBehavior::Dragger() const {
  if (auto* known = dragger_.Get()) return known;
  return FindDragger();
}

// Only a hit is remembered, so a component added to the object later is still found.
LevelScreenDragPageComponent* Gui_LevelSelectPageBehavior::FindDragger() const {
  auto* found = GetSceneObject().GetComponent<LevelScreenDragPageComponent>();
  if (found) dragger_ = found->GetRefAs<LevelScreenDragPageComponent>();
  return found;
}

void Gui_LevelSelectPageBehavior::UpdateDisplayOnStart() {
  const Engine::Ref<Gui_LevelSelectPageBehavior> self = GetRefAs<Gui_LevelSelectPageBehavior>();
  // The buttons may outlive the page (they need not be its children): each
  // reaches it through its handle.
  static constexpr void (Gui_LevelSelectPageBehavior::*kSortHandlers[])() = {
      &Gui_LevelSelectPageBehavior::Gui_SelectSortMode_All, &Gui_LevelSelectPageBehavior::Gui_SelectSortMode_Side,
      &Gui_LevelSelectPageBehavior::Gui_SelectSortMode_Uncleared, &Gui_LevelSelectPageBehavior::Gui_SelectSortMode_Not3Star,
      &Gui_LevelSelectPageBehavior::Gui_SelectSortMode_Uncollected};
  // Buttons and handlers are paired by index, so the order in the scene decides what a button
  // does. Buttons past the fifth get no handler, and empty entries are skipped without shifting
  // the rest.
  for (std::size_t i = 0; i < SortButtons.size() && i < std::size(kSortHandlers); ++i) {
    if (auto* b = SortButtons[i].Get()) {
      b->OnClick.Add([self, handler = kSortHandlers[i]] {
        if (auto* me = self.Get()) (me->*handler)();
      });
    }
  }
  if (auto cache = Vavovi::VavoviClientGlobal::DataCache()) {
    // A newly added level triggers a full rebuild, which also puts the scroll back at its end
    // bound. The notice's contents are not read, as the cache is the source of the list.
    Listeners += cache->LevelAdded.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::LevelAddNotify>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::LevelAddNotify>&) {
              if (auto* me = self.Get()) me->UpdateDisplay();
            }));
  }
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_LevelSelectPageBehavior::OnDestroy() {
  ViewBehaviourOf::OnDestroy();
  ClearAllLevelItems();
}

// Objects are destroyed before the list and the map are emptied, because the entries hold the
// handles to them. In the other order the tiles would stay under the page with nothing left to
// find them.
void Gui_LevelSelectPageBehavior::ClearAllLevelItems() {
  for (const auto& row : list_->Rows())
    if (auto title = std::dynamic_pointer_cast<LevelPageTitle>(row)) title->DestroyItem();
  for (const auto& item : list_->AllItems())
    if (auto entry = std::dynamic_pointer_cast<LevelPageItem>(item)) entry->DestroyItem();
  list_->Clear();
  items_.clear();
}

// Rebuilds the entries and the scroll bounds but makes no tile; that happens on the next OnUpdate,
// or earlier for one level through GetLevelObject.
void Gui_LevelSelectPageBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  ClearAllLevelItems();
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  if (cache && !cache->GetMainLevelItems().empty()) {
    // The title is added first and takes row 0, so the tiles begin at row 1. With no main levels
    // there is no title either.
    list_->AddRow(std::make_shared<LevelPageTitle>());
    for (const auto& record : cache->GetMainLevelItems()) {
      if (!record) continue;
      const std::string key = record->Level.value_or("");
      // A key is listed once and the first record wins. Records without a level share the empty
      // key, so at most one of them is kept.
      if (items_.count(key)) continue;
      auto entry = std::make_shared<LevelPageItem>(record);
      list_->AutoAppend(entry);
      items_[key] = entry;
    }
  }
  if (auto* drag = Dragger()) {
    // With nine levels the list ends at 750, and a page height of 500 gives 250. A list shorter
    // than the page would give a negative bound, so it is held at 0 and does not scroll.
    drag->MaxY = std::max(list_->MaxY() - PageHeight, 0.0f);
    // The finger's bounds must agree with SetYPosition's [initial, MaxY]:
    // without these the first drag snaps the list back to its start.
    drag->MinY = drag->MaxY;
    drag->UpDirection = false;
    drag->SetYPosition(drag->MaxY);
  }
  // Both marks must be reset. The scroll position after a rebuild can equal the one before it, and
  // then OnUpdate would return early and the new entries would never get their tiles.
  lastDisplayV_ = -100;
  lastY_.reset();
}

void Gui_LevelSelectPageBehavior::OnUpdate() {
  auto* drag = Dragger();
  if (!drag) return;
  // Most frames the list stands still: the same position is the same row,
  // with no division to find it.
  const float y = drag->GetYPosition();
  // An empty lastY_ equals no position, so the first frame after a rebuild always goes on to the
  // rows.
  if (lastY_ == y) return;
  ShowRowsAt(y);
}

// Out of line, so that a frame at the same position saves no registers and
// lays out no frame for the rows' walk.
void Gui_LevelSelectPageBehavior::ShowRowsAt(float y) {
  lastY_ = y;
  const int v = list_->GetV(kSelectYOffset - y);
  if (v == lastDisplayV_) return;
  lastDisplayV_ = v;
  for (int row = v; row < v + kSelectRowsShown; ++row) {
    // The window often runs past the end of a short list: from row 2 it covers rows 2 to 8, while
    // nine levels fill rows 0 to 3.
    if (!list_->IsInList(row)) continue;
    const auto& r = (*list_)[row];
    if (auto title = std::dynamic_pointer_cast<LevelPageTitle>(r)) {
      title->ShowItem(MainLevelTitleType.Get(), GetSceneObject());
    } else if (auto container = std::dynamic_pointer_cast<Vavovi::CardPages::CardPageRowContainer>(r)) {
      for (const auto& item : container->AllItems())
        if (auto entry = std::dynamic_pointer_cast<LevelPageItem>(item)) entry->ShowItem(LevelCardType.Get(), GetSceneObject());
    }
  }
}

// Finds the tile of a listed level even when its row has not been shown yet. The pointer is good
// until the next rebuild, which destroys the tile. An empty or unlisted key gives null, as does a
// tile that could not be made.
Engine::SceneObject* Gui_LevelSelectPageBehavior::GetLevelObject(std::string_view key) {
  if (key.empty()) return nullptr;
  const auto found = items_.find(std::string(key));
  if (found == items_.end()) return nullptr;
  auto& entry = *found->second;
  if (!entry.GuiItem()) {
    entry.ShowItem(LevelCardType.Get(), GetSceneObject());
    // A tile made ahead of its row stays hidden, and ShowItem switches the same one on when the
    // row comes into range.
    entry.HideItem();
  }
  auto* tile = entry.GuiItem();
  return tile ? &tile->GetSceneObject() : nullptr;
}

// The mode is stored before the rebuild, and the pop-ups are closed last, when the list is already
// the new one.
void Gui_LevelSelectPageBehavior::SelectSortMode(std::int32_t mode) {
  auto& z = Zozad::Get();
  z.LevelSortMode.SetValue(static_cast<Vavovi::LevelSortModes>(mode));
  UpdateDisplay();
  z.ClosePopupWindows.Invoke();
}

void Gui_LevelSelectPageBehavior::Gui_SelectSortMode_All() { SelectSortMode(0); }
void Gui_LevelSelectPageBehavior::Gui_SelectSortMode_Side() { SelectSortMode(1); }
void Gui_LevelSelectPageBehavior::Gui_SelectSortMode_Uncleared() { SelectSortMode(2); }
void Gui_LevelSelectPageBehavior::Gui_SelectSortMode_Not3Star() { SelectSortMode(3); }
void Gui_LevelSelectPageBehavior::Gui_SelectSortMode_Uncollected() { SelectSortMode(4); }

}  // namespace VavoviScripts::GuiComponent
