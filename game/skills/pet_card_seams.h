#pragma once
// What a pet card calls of its view (the card component) and of the side's
// pet list. game/view implements the view; the pet list implements the list
// side. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/board/board_fwd.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Game {

class DudodPet;
class ISkillBoardView;

class IPetCardView {
public:
  virtual ~IPetCardView() = default;
  virtual void ShowPet() = 0;
  virtual void HidePet() = 0;
  virtual void SetCardDeckProfession(Model::CardProfession profession) = 0;
  virtual void UpdateEnergy() = 0;
  virtual void UpdateCardBackMode() = 0;
  virtual void UpdateState() = 0;
  virtual void SetColorDisabled(bool disabled) = 0;
  virtual void SetFingerTipsShow(bool show) = 0;
  virtual void StartFlashEffect() = 0;
};

class IPetCardList {
public:
  virtual ~IPetCardList() = default;
  // Null only for a list not yet on a board.
  virtual DudodBoard* Board() = 0;
  // Balls stored by this list, and by the player's list (which pays for
  // UseEnergyBallToBlast on both sides).
  virtual std::int32_t EnergyBall() = 0;
  virtual std::int32_t MyPetListEnergyBall() = 0;
  // Adds (or, negative, takes) stored balls of this list.
  virtual void IncreaseEnergyBall(std::int32_t count) = 0;
  // The hand view flies `count` balls to the card.
  virtual void AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool toFocus, bool giveEnergy,
                                      float duration) = 0;
  // The controller action of the level scripts, by its GUI key ("AttackerUseEnergyBall" ...).
  virtual void DoControllerAction(std::string_view key, std::int32_t value) = 0;
  virtual void PlaySound(std::string_view key) = 0;
  // The board view and stick view the card's skill calls.
  virtual std::shared_ptr<ISkillBoardView> SkillBoardView() = 0;
};

}  // namespace Vavovi::Game
