/*
 * Resolves a pet key to the card view of that pet and opens a timed bubble on it. The side
 * overload picks the board view's list, finds the hand that holds this same list and passes it on;
 * the hand overload goes from key to pet to card. A missing link on the way returns false before a
 * card is touched.
 */
#include "game/view/pets/pet_card_tips.h"

#include "framework/engine/rez_behaviour.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/view/board_view/board_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

bool ShowPetCardTips(GamePetListComponent* hand, std::string_view petKey, const std::string& message) {
  if (!hand) return false;
  const auto list = hand->PetListMain();
  const auto pet = list ? list->GetDudodPet(petKey) : nullptr;
  GamePetComponent* card = pet ? hand->CardOf(*pet) : nullptr;
  if (!card) return false;
  card->ShowTips(message, kPetCardTipsSeconds);
  return true;
}

// The hand is the one on screen that shows the board view's list of that
// side.
bool ShowPetCardTips(Model::PlayerSides side, std::string_view petKey, const std::string& message) {
  const auto board = Vessa::Rez::RezBehaviour::Get<BoardComponent>();
  if (!board || !board->HasOwner()) return false;
  const auto list = side == Model::PlayerSides::MySide ? board->MyPetListMain() : board->DefenderPetListMain();
  if (!list) return false;
  // Lists are matched by pointer, and the first hand that matches settles the result, even when
  // its own lookup fails.
  for (auto* hand : board->GetWorld().FindAllOfType<GamePetListComponent>(true))
    if (hand->PetListMain() == list) return ShowPetCardTips(hand, petKey, message);
  return false;
}

}  // namespace Vavovi::Game
