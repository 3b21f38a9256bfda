/*
 * Lays out two grids of pet cards: the pets a player owns and those not yet opened. Both rebuild
 * the same way: the present tiles are set aside, those still wanted are taken back, new ones are
 * produced for the rest, and what is left over is destroyed. The owned grid also follows
 * FocusingPetCard: a key there hides the other tiles and slides the named one to the group's
 * origin, and an empty value brings the grid back. While a grid is showing, updates switch off
 * tiles outside a vertical band.
 */
#include "client/ui/items/pet_groups.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/app/data_service.h"
#include "client/app/zozad.h"
#include "client/texts/text_helper.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Model::PetInfo;
using Vavovi::Model::PlayerPetItem;

constexpr float kGroupTileScale = 0.28f;
constexpr float kGroupFocusSlide = 0.5f;

void GroupLogMissingPet() {
  Vessa::Logs::LogError(Vessa::Boxed(std::string("Object reference not set to an instance of an object : Pet")));
}

void GroupPlace(Gui_CardItemBehavior& tile, std::int32_t index) {
  Engine::Transform& t = tile.GetSceneObject().GetTransform();
  t.SetLocalPosition(PetGridPosition(index));
  t.SetLocalScale({kGroupTileScale, kGroupTileScale, 1});
}

// Tweens on the transform are ended before the object is destroyed, as a slide begun by Focus
// could still be moving it. A handle whose tile is already gone is only emptied.
void GroupDestroyTile(Engine::Ref<Gui_CardItemBehavior>& ref) {
  if (auto* tile = ref.Get()) {
    Engine::SceneObject& o = tile->GetSceneObject();
    o.GetWorld().Tweens().Kill(&o.GetTransform());
    o.GetWorld().Destroy(&o);
  }
  ref = {};
}

// Returns null when the mapper produces nothing; the grids then skip that pet and leave its cell
// empty.
Gui_CardItemBehavior* GroupNewTile(Engine::SceneObject& parent, const Vessa::NullableString& name) {
  auto product = Vessa::Rez::RezMapper::Global()->Produce<Gui_CardItemBehavior>(name);
  Gui_CardItemBehavior* tile = product.get();
  if (!tile) return nullptr;
  tile->GetSceneObject().SetParent(&parent, false);
  return tile;
}

}  // namespace

// Four columns 78 apart starting at x -118, with rows going down by 130. Index 5 is column 1 of
// row 1 and lands at (-40, -130).
Engine::Vector3 PetGridPosition(std::int32_t index) {
  return {static_cast<float>((index % 4) * 78 - 118), static_cast<float>(-130 * (index / 4)), 0};
}

float PetGridHeight(std::int32_t count, float margin) {
  // Rounds up, so a partly filled last row counts in full: 9 pets take 3 rows, and 0 pets leave
  // only the margin.
  const std::int32_t rows = (count + 3) / 4;
  return static_cast<float>(130 * rows) + margin;
}

// Tests the world position, so scrolling a parent changes the result. The edges themselves count
// as outside, and SetActive is called only on a change.
void ShowInsideBand(Engine::SceneObject& object, float band) {
  const float y = object.GetTransform().Position().y;
  const bool inside = y > -band && y < band;
  if (object.ActiveSelf() != inside) object.SetActive(inside);
}

PetItemList OwnedGridPets(const PetItemList& pets) {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  auto decks = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::ICardDeckService>();
  // The deck choice is refreshed before it is read, because the filter below compares against the
  // attack deck. Without the service a default deck value is used.
  if (decks) decks->UpdateFocusingCardDeck();
  const auto deck = decks ? decks->AttackCardDeck() : Vavovi::Model::CardDeckTypes{};
  struct Sorted {
    std::shared_ptr<PlayerPetItem> Pet;
    std::shared_ptr<PetInfo> Info;
  };
  std::vector<Sorted> chosen;
  for (const auto& pet : pets) {
    if (!pet) continue;
    // A pet without a key is not dropped here; it reaches DisplayGrid, which logs it and ends its
    // pass there.
    const std::string key = pet->Pet.value_or(std::string());
    if (cache && cache->IsPetEquiped(deck, key)) continue;
    if (!pet->GetIsEnabled()) continue;
    chosen.push_back({pet, pet->GetPetObject()});
  }
  // Orders by Rare, then Series, then UnlockCharacterLevel, so Rare 1 with Series 2 comes before
  // Rare 2 with Series 1. The sort is stable: full ties keep the order of the player's list.
  std::stable_sort(chosen.begin(), chosen.end(), [](const Sorted& a, const Sorted& b) {
    if (a.Info->Rare != b.Info->Rare) return a.Info->Rare < b.Info->Rare;
    if (a.Info->Series != b.Info->Series) return a.Info->Series < b.Info->Series;
    return a.Info->UnlockCharacterLevel < b.Info->UnlockCharacterLevel;
  });
  PetItemList out;
  out.reserve(chosen.size());
  for (auto& s : chosen) out.push_back(std::move(s.Pet));
  return out;
}

// ---- the owned grid ------------------------------------------------------------------

std::vector<Gui_CardItemBehavior*> Gui_Group_PetBehavior::PetCards() const {
  std::vector<Gui_CardItemBehavior*> out;
  for (const auto& [key, ref] : _cards)
    if (auto* tile = ref.Get()) out.push_back(tile);
  return out;
}

// Null means either that no card has this key or that its tile no longer exists.
Gui_CardItemBehavior* Gui_Group_PetBehavior::CardOf(std::string_view key) const {
  auto it = _cards.find(key);
  return it == _cards.end() ? nullptr : it->second.Get();
}

// A change of the focused card redraws the group. The listener ignores the value it is given, as
// UpdateDisplay reads the current one itself.
void Gui_Group_PetBehavior::OnStart() {
  auto& focus = Vavovi::Zozad::Get().FocusingPetCard;
  const Engine::Ref<Gui_Group_PetBehavior> self = GetRefAs<Gui_Group_PetBehavior>();
  // The tree's listener holds the group by handle: a change after its end
  // reaches nothing.
  Listeners += focus.Tree()->AddDataListener<Vessa::NullableString>(focus.Path(), [self](const Vessa::NullableString&) {
    if (auto* me = self.Get()) me->UpdateDisplay();
  });
  Base::OnStart();
}

void Gui_Group_PetBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const Vessa::NullableString key = Vavovi::Zozad::Get().FocusingPetCard.Value();
  if (!key || key->empty()) DisplayGrid();
  else Focus(*key);
}

void Gui_Group_PetBehavior::DisplayGrid() {
  const auto& list = DisplayedData();
  const PetItemList pets = list ? OwnedGridPets(*list) : PetItemList();
  // Moving leaves the old container in an unspecified state, so it is cleared before being filled
  // again.
  auto spare = std::move(_cards);
  _cards.clear();
  _focusingCard = {};
  bool broken = false;
  for (std::size_t i = 0; i < pets.size(); ++i) {
    const auto& pet = pets[i];
    if (!pet->Pet || pet->Pet->empty()) {
      // A null-reference error ends the pass; the tiles placed
      // so far stay.
      GroupLogMissingPet();
      broken = true;
      break;
    }
    const std::string& key = *pet->Pet;
    Gui_CardItemBehavior* tile = nullptr;
    if (auto it = spare.find(key); it != spare.end()) {
      tile = it->second.Get();
      // Taking the entry out of spare is what saves the tile from being destroyed after the loop.
      // If its handle is dead, a new tile is made below.
      spare.erase(it);
    }
    if (!tile) tile = GroupNewTile(GetSceneObject(), "CardPage_PetGroup_" + std::to_string(i));
    if (!tile) continue;
    _cards[key] = tile->GetRefAs<Gui_CardItemBehavior>();
    Engine::SceneObject& o = tile->GetSceneObject();
    // A reused tile may have been hidden by Focus or by the band check.
    o.SetActive(true);
    // Each tile goes to the front in turn, so the sibling order ends up the reverse of the grid
    // order.
    o.SetAsFirstSibling();
    // Focus finds a tile by this name, so it has to be the pet's key.
    o.SetName(key);
    tile->CancelOverrideFoodType();
    GroupPlace(*tile, static_cast<std::int32_t>(i));
    tile->UseState(CardUseState::UnEquip);
    tile->PerformDisplay(pet);
  }
  for (auto& [key, ref] : spare) GroupDestroyTile(ref);
  // After a broken pass the height and the band check keep their former state.
  if (broken) return;
  _posUpdate = true;
  // Five pets take two rows: 2 * 130 + 30 = 290.
  _height = PetGridHeight(static_cast<std::int32_t>(pets.size()), 30);
}

void Gui_Group_PetBehavior::Focus(const std::string& key) {
  Gui_CardItemBehavior* focused = nullptr;
  for (const auto& [k, ref] : _cards)
    if (auto* tile = ref.Get(); tile && tile->GetSceneObject().Name() == key) {
      focused = tile;
      break;
    }
  _focusingCard = focused ? focused->GetRefAs<Gui_CardItemBehavior>() : Engine::Ref<Gui_CardItemBehavior>();
  // With no tile for the key, the grid stays as it is and only the focused handle is empty.
  if (!focused) return;
  for (const auto& [k, ref] : _cards)
    if (auto* tile = ref.Get(); tile && tile != focused) tile->GetSceneObject().SetActive(false);
  // The band check must stop, or the next one would switch the tiles hidden above on again.
  _posUpdate = false;
  if (auto* menu = focused->MenuBtn.Get()) menu->SetInteractable(false);
  Engine::Transform& t = focused->GetSceneObject().GetTransform();
  // Ends any earlier tween first, so that two do not drive the same transform.
  GetWorld().Tweens().Kill(&t);
  Engine::Tweens::MoveLocal(t, Engine::Vector3{0, 0, 0}, kGroupFocusSlide);
}

void Gui_Group_PetBehavior::OnUpdate() {
  if (!_posUpdate) return;
  // Every second frame: the grid is long and the band check is per tile.
  if (++_updateTime % 2 != 0) return;
  for (const auto& [key, ref] : _cards)
    if (auto* tile = ref.Get()) ShowInsideBand(tile->GetSceneObject(), Band);
}

// Tiles are destroyed through GroupDestroyTile, which also ends their tweens, before the base
// class is torn down.
void Gui_Group_PetBehavior::OnDestroy() {
  for (auto& [key, ref] : _cards) GroupDestroyTile(ref);
  _cards.clear();
  _focusingCard = {};
  Base::OnDestroy();
}

// ---- the unopened grid ---------------------------------------------------------------

std::vector<Gui_CardItemBehavior*> Gui_Group_UnopenPetBehavior::PetCards() const {
  std::vector<Gui_CardItemBehavior*> out;
  for (const auto& [info, ref] : _cards)
    if (auto* tile = ref.Get()) out.push_back(tile);
  return out;
}

void Gui_Group_UnopenPetBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& list = DisplayedData();
  // The data service leaves out pets by their configuration's data id
  // ("P.5"), while a player's card names its pet by key ("Sprout"): both go
  // in, or every owned pet would be drawn again among the unopened.
  std::vector<std::string> owned;
  // Without a list nothing is excluded, and the grid shows all the pets the data service returns.
  if (list)
    for (const auto& pet : *list) {
      if (!pet || !pet->Pet) continue;
      owned.push_back(*pet->Pet);
      if (auto info = pet->GetPetObject())
        if (auto id = Vessa::DataStorage::GetDataId(Vessa::Boxed(info)); id && *id != *pet->Pet) owned.push_back(*id);
    }
  std::vector<std::shared_ptr<PetInfo>> infos;
  if (auto data = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IDataService>())
    for (const auto& info : data->GetPetInfosExceptWith(owned))
      if (info) infos.push_back(info);
  // Series plays no part here, unlike in the owned grid; pets equal in both values keep the data
  // service's order.
  std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) {
    if (a->Rare != b->Rare) return a->Rare < b->Rare;
    return a->UnlockCharacterLevel < b->UnlockCharacterLevel;
  });
  // Reset first, so that the early return below leaves a height of 0.
  _height = 0;
  auto spare = std::move(_cards);
  _cards.clear();
  for (std::size_t i = 0; i < infos.size(); ++i) {
    const auto& info = infos[i];
    const Vessa::NullableString key = Vessa::DataStorage::GetDataId(Vessa::Boxed(info));
    if (!key || key->empty()) {
      GroupLogMissingPet();
      // The tiles not taken back are destroyed before leaving; those already placed in this pass
      // stay.
      for (auto& [k, ref] : spare) GroupDestroyTile(ref);
      return;
    }
    Gui_CardItemBehavior* tile = nullptr;
    for (auto it = spare.begin(); it != spare.end(); ++it)
      if (it->first == info) {
        tile = it->second.Get();
        spare.erase(it);
        break;
      }
    if (!tile) tile = GroupNewTile(GetSceneObject(), Vessa::NullableString());
    if (!tile) continue;
    _cards.emplace_back(info, tile->GetRefAs<Gui_CardItemBehavior>());
    // The tile displays a PlayerPetItem, which an unopened pet does not have, so one is made for
    // display with only its key set.
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = key;
    // This name is the pet's display name, not its key; nothing in this group looks tiles up by
    // it.
    tile->GetSceneObject().SetName(Vavovi::Client::TextHelper::GetPetName(info));
    GroupPlace(*tile, static_cast<std::int32_t>(i));
    tile->UseState(CardUseState::Unopen);
    tile->PerformDisplay(pet);
  }
  for (auto& [info, ref] : spare) GroupDestroyTile(ref);
  _height = PetGridHeight(static_cast<std::int32_t>(infos.size()), 0);
}

// Checks on every update, with the same band as the owned grid and no focus state to pause it.
void Gui_Group_UnopenPetBehavior::OnUpdate() {
  for (const auto& [info, ref] : _cards)
    if (auto* tile = ref.Get()) ShowInsideBand(tile->GetSceneObject(), Gui_Group_PetBehavior::Band);
}

void Gui_Group_UnopenPetBehavior::OnDestroy() {
  for (auto& [info, ref] : _cards) GroupDestroyTile(ref);
  _cards.clear();
  Base::OnDestroy();
}

// The strings are the type names by which a scene description asks for these groups.
void RegisterPetGroups(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_Group_PetBehavior>("Gui_Group_PetBehavior");
  registry.Register<Gui_Group_UnopenPetBehavior>("Gui_Group_UnopenPetBehavior");
}

}  // namespace VavoviScripts::GuiComponent
