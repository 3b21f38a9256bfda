#pragma once
// What the pet cards and the hand view need of the rest of the battle view:
// the face a card shows (the card item view the client produces), and the
// board view with its head-up display. The board view's adapter
// (BoardPetHost) implements the second; a test may give its own. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/board/board_fwd.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Model {
struct PlayerPetItem;
}

namespace Vavovi::Game {

class IEffectBoardView;
class ISkillBoardView;

// How the card face is used in the battle (CardUseState Game and GamePreview).
enum class PetCardFaceUse : std::int32_t { Game = 4, GamePreview = 5 };

// The card face under a card's picture: artwork, level, energy counter,
// profession frame, card back and favourite food.
class IPetCardFace {
public:
  virtual ~IPetCardFace() = default;
  virtual void SetUseState(PetCardFaceUse use) = 0;
  virtual void PerformDisplay(const std::shared_ptr<const Model::PlayerPetItem>& petItem) = 0;
  virtual void UpdateSkillEnergy(std::int32_t energyRest) = 0;
  virtual void DisableSkillEnergy() = 0;
  virtual void SetGray(bool gray) = 0;
  virtual void SetEnergyGroupVisible(bool visible) = 0;
  virtual void SetCardDeckProfession(Model::CardProfession profession, bool displayLock) = 0;
  virtual void SetIconScale(float scale) = 0;
  virtual void EnergyFillEffect(float scaleDown, float scaleUp, float duration) = 0;
  virtual void SetLevelVisible(bool visible) = 0;
  virtual void SetCardBackMode(bool cardBack) = 0;
  virtual void OverrideFoodType(Model::PetFoodType type) = 0;
  virtual void CancelOverrideFoodType() = 0;
};

// The board view as the hand and its cards reach it.
class IPetViewBoard {
public:
  virtual ~IPetViewBoard() = default;
  // Null while there is no board model.
  virtual DudodBoard* BoardMain() = 0;
  // Null while the board view cannot fly effects.
  virtual IEffectBoardView* EffectView() = 0;
  virtual std::shared_ptr<ISkillBoardView> SkillBoardView() = 0;
  // The head-up display's skill name and small notice.
  virtual void ShowSkillText(Model::PlayerSides side, const std::string& text) = 0;
  virtual void HideSkillText() = 0;
  virtual void ShowNotice(std::string_view textKey) = 0;
  virtual void ClearSkillAiming() = 0;
  // World position of a tile's view.
  virtual Engine::Vector3 PiecePosition(const DudodPiece& piece) = 0;
};

}  // namespace Vavovi::Game
