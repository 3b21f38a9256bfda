#pragma once
// What the defence-edit entry, the deck reloads and the pet-card skill
// panels call above the board: the pet lists' reloads and card rows, the
// stick view, the head-up display and the defence-edit view (game/skills,
// game/view). The board holds one (DudodBoard::DefenseHost); without one
// those calls are skipped and the board's own part still runs.
#include <cstdint>
#include <functional>

#include "model/pets/board_enums.h"

namespace Vavovi::Game {

class IBoardDefenseHost {
public:
  virtual ~IBoardDefenseHost() = default;

  // Pet lists of a side.
  // Reloads every pet of the side, shuffled from `seed`.
  virtual void ReloadAllPets(Model::PlayerSides side, std::int32_t seed) = 0;
  virtual void SetInitialEnergy(Model::PlayerSides side) = 0;
  // The defender's card row fades in from the player's; `finished` runs
  // once when the fade ends (it may come frames later).
  virtual void FadeInDefenderCards(std::function<void()> finished) = 0;
  virtual bool HasPet(Model::PlayerSides side, std::int32_t index) = 0;
  virtual bool IsCardPressed(Model::PlayerSides side, std::int32_t index) = 0;
  virtual void PressCard(Model::PlayerSides side, std::int32_t index) = 0;
  virtual void UnpressCards(Model::PlayerSides side) = 0;
  // The player's pet `index` wants the stick's actions undone first.
  virtual bool RequireUndoStickAction(std::int32_t index) = 0;
  virtual void ShowPetSkillPanel(Model::PlayerSides side, std::int32_t index) = 0;

  // The stick view and the head-up display.
  virtual void SetStickEnabled(bool enabled) = 0;
  virtual void HideStickCount() = 0;
  virtual void ShowDefenseEditStart() = 0;
  virtual void ClearMyBorder() = 0;
  // The defence-edit view sets itself up.
  virtual void SetupDefenseSetup() = 0;
};

}  // namespace Vavovi::Game
