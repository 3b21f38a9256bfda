#pragma once
// What a side's pet list calls of its hand view (the pet list component),
// of its cards' views beyond what the card itself calls, and of the board
// view, the head-up display and the game's sounds and controller events,
// which the hand view reaches. game/view implements them. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/event.h"
#include "game/board/board_fwd.h"
#include "game/board/origin_position_types.h"
#include "game/skills/pet_card_seams.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class DudodPet;

// A card's view as the list drives it. The hand view makes every card's
// view implement it; a card whose view does not is left undrawn.
class IPetListCardView : public IPetCardView {
public:
  // Raised when the player taps the card.
  virtual Vessa::Event<>& PetClicked() = 0;
  virtual bool IsPressing() const = 0;
  virtual void SetIsPressing(bool pressing) = 0;
  virtual void SetCardBackMode(bool back) = 0;
  // Moves the card out after `delay`; `finished` (may be empty) runs once
  // when the move ends, unless the view is destroyed first.
  virtual void MoveOut(float delay, std::function<void()> finished) = 0;
  // The cast move: a board timer of `delay` (the turn machine holds), then
  // a move of `move` seconds to `castPosition` and a hold of `hold`;
  // `finished` runs once at the end, unless the view is destroyed first.
  virtual void MoveFocus(DudodBoard& board, Engine::Vector3 castPosition, float delay, float move, float hold,
                         std::function<void()> finished) = 0;
  // Stops the running tweens without completing them.
  virtual void StopTweens() = 0;
  virtual void EnergyFillEffect() = 0;
  virtual void ScaleUpDownEffect() = 0;
  virtual void OverrideFoodType(Model::PetFoodType type) = 0;
  virtual void CancelOverrideFoodType() = 0;
  virtual void ShowUseHint(float delay) = 0;
  // The card's scene object goes to child position `index` under its parent.
  virtual void SetSiblingIndex(std::int32_t index) = 0;
  virtual void Hide() = 0;
};

// The hand view (the pet list component) and, through it, the board view,
// the head-up display and the game's global entries.
class IPetListView {
public:
  virtual ~IPetListView() = default;
  // Null while the view is not on a board.
  virtual DudodBoard* BoardMain() = 0;
  // A new card with its view (which implements IPetListCardView); the view
  // holds the card until DestroyPet.
  virtual std::shared_ptr<DudodPet> CreatePet(bool fillIn) = 0;
  // Detaches and destroys the card's view now; with `moveOut` it moves out
  // first and is destroyed when the move ends.
  virtual void DestroyPet(DudodPet& pet, bool moveOut) = 0;
  virtual void UpdatePetsPosition(bool tween, bool ignoreCasted) = 0;
  virtual void UpdatePreviewPosition_InLibPets(bool tween) = 0;
  virtual void UpdatePreviewPosition(bool tween, float duration, float delay) = 0;
  virtual void SetPetPosition(DudodPet& pet, std::int32_t index) = 0;
  virtual void MovePetToFillInPosition(DudodPet& pet) = 0;
  // An energy flight of `count` to the card: the card's EnergyIncreasing
  // rises at once; on landing it falls, IncreaseEnergy(count) runs and a
  // card that is then full fires the full event. Answers `count`, or 0 when
  // the card was already ready (it flies all the same).
  virtual std::int32_t AniFillEnergy(Engine::Vector3 position, std::int32_t count, std::int32_t foodIndex,
                                     DudodPet& pet, float duration) = 0;
  // Balls flying into the store; each adds 1 on landing (IncreaseEnergyBall).
  virtual void AniFillEnergyBall(Engine::Vector3 position, std::int32_t count, float duration) = 0;
  // Balls from the store to the card (or to the cast point with `toFocus`);
  // with `giveEnergy` each gives the card 1 energy on landing.
  virtual void AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool toFocus, bool giveEnergy,
                                      float duration) = 0;
  virtual void UpdateEnergyBall() = 0;
  virtual void SetEnergyBallUsePreview(DudodPet& pet) = 0;
  virtual void CancelEnergyBallUsePreview() = 0;
  virtual void ShowCardInfo(DudodPet& pet) = 0;
  // No flight, move or energy animation of the list is running.
  virtual bool IsUpdaterIdle() = 0;
  virtual Engine::Vector3 GetCastPositon() = 0;
  // The world position of a piece's view (where its food energy flies from).
  virtual Engine::Vector3 PiecePosition(const DudodPiece& piece) = 0;
  // The board view's anchor of the side, in world space.
  virtual Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side) = 0;
  // What the skills of the cards call of the board and stick views.
  virtual std::shared_ptr<ISkillBoardView> SkillBoardView() = 0;

  // Board view and head-up display.
  virtual void ClearSkillAiming() = 0;
  virtual void HideSkillText() = 0;
  // A notice by its client-text key ("ClientText.Game_Notice_FillCard1").
  virtual void ShowNotice(std::string_view textKey) = 0;

  // The game's global entries.
  virtual void PlaySound(std::string_view key) = 0;
  // A controller action of the level scripts by GUI key, with a number or a text.
  virtual void DoControllerAction(std::string_view key, std::int32_t value) = 0;
  virtual void DoControllerActionText(std::string_view key, std::string_view value) = 0;
  virtual void DoControllerEvent(std::string_view key) = 0;
};

}  // namespace Vavovi::Game
