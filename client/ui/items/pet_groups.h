#pragma once
// The card page's two grids of pet tiles: the owned pets that may still go
// into the attack deck (Gui_Group_PetBehavior) and every configured pet
// the player does not own yet (Gui_Group_UnopenPetBehavior). Both lay
// their tiles out four to a row, reuse the tiles of the previous pass and
// answer how tall they became; the card page hands that height to the
// layout span beside them. The owned grid also focuses one tile while the
// player picks a deck slot for it ("Gui.FocusingPetCard"). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/items/card_item.h"
#include "framework/engine/rez_behaviour.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class ComponentRegistry;
}

namespace VavoviScripts::GuiComponent {

using PetItemList = std::vector<std::shared_ptr<Vavovi::Model::PlayerPetItem>>;

// Where tile i of a grid sits: x = (i mod 4) * 78 - 118, y = -130 * (i / 4).
Engine::Vector3 PetGridPosition(std::int32_t index);
// 130 per started row, plus the owned grid's 30 below its last row.
float PetGridHeight(std::int32_t count, float margin);
// Shows the object only while its world y lies strictly inside -band..band,
// touching its active state only when it crosses the edge.
void ShowInsideBand(Engine::SceneObject& object, float band);
// The pets of the owned grid, in its order: the configured, enabled pets
// outside the attack deck, by (Rare, Series, UnlockCharacterLevel).
PetItemList OwnedGridPets(const PetItemList& pets);

class Gui_Group_PetBehavior final
    : public Engine::ComponentBase<Gui_Group_PetBehavior, Vessa::Rez::ViewBehaviourOf<PetItemList>> {
public:
  using Base = Engine::ComponentBase<Gui_Group_PetBehavior, Vessa::Rez::ViewBehaviourOf<PetItemList>>;
  std::string_view TypeName() const override { return "Gui_Group_PetBehavior"; }
  Gui_Group_PetBehavior() : Base(false) {}
  // It reads no scene key: a copy starts with none of the original's run-time state.
  Gui_Group_PetBehavior(const Gui_Group_PetBehavior& o) : Base(o) {}

  static constexpr float Band = 9.5f;

  // The focused tile, or null.
  Gui_CardItemBehavior* FocusingPetCard() const { return _focusingCard.Get(); }
  // The tiles by pet key.
  std::vector<Gui_CardItemBehavior*> PetCards() const;
  Gui_CardItemBehavior* CardOf(std::string_view key) const;
  // The height of the last normal pass.
  float Height() const { return _height; }
  bool PositionPassOn() const { return _posUpdate; }

  void UpdateDisplay() override;

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  void DisplayGrid();
  void Focus(const std::string& key);

  std::map<std::string, Engine::Ref<Gui_CardItemBehavior>, std::less<>> _cards;
  Engine::Ref<Gui_CardItemBehavior> _focusingCard;
  std::int32_t _updateTime = 0;
  bool _posUpdate = false;
  float _height = 0;
};

class Gui_Group_UnopenPetBehavior final
    : public Engine::ComponentBase<Gui_Group_UnopenPetBehavior, Vessa::Rez::ViewBehaviourOf<PetItemList>> {
public:
  using Base = Engine::ComponentBase<Gui_Group_UnopenPetBehavior, Vessa::Rez::ViewBehaviourOf<PetItemList>>;
  std::string_view TypeName() const override { return "Gui_Group_UnopenPetBehavior"; }
  Gui_Group_UnopenPetBehavior() : Base(false) {}
  // It reads no scene key: a copy starts with none of the original's run-time state.
  Gui_Group_UnopenPetBehavior(const Gui_Group_UnopenPetBehavior& o) : Base(o) {}

  float Height() const { return _height; }
  std::vector<Gui_CardItemBehavior*> PetCards() const;

  void UpdateDisplay() override;

protected:
  void OnUpdate() override;
  void OnDestroy() override;

private:
  // By configuration identity, in the order placed.
  std::vector<std::pair<std::shared_ptr<Vavovi::Model::PetInfo>, Engine::Ref<Gui_CardItemBehavior>>> _cards;
  float _height = 0;
};

void RegisterPetGroups(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
