/*
 * Adds the casting pet's item to the defender's buff list, then has the board recalculate
 * abilities and refresh its basic UI. A cast without a pet item, its info or a stick object is
 * refused before anything changes.
 */
#include "game/skills/kinds/dskill_create_weapon.h"

#include "game/board/dudod_board.h"
#include "game/skills/buff_list.h"
#include "game/skills/kinds/support_kind_host.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_CreateWeapon::OnDoSkill(DudodBoard& board) {
  if (!PetItem || !Info || !Info->GetPetAsStickObject()) return SkillStatusCode::ValueNotValid;
  if (auto row = SupportKinds::BuffListOf(board, Model::PlayerSides::DefenderSide))
    // The row keeps the card's item as the card does; neither writes it.
    row->CreateBuff(std::const_pointer_cast<Model::PlayerPetItem>(PetItem), OriginPositionTypes::SkillFocus);
  // Comes after the buff is created, so that the calculation can take it into account.
  board.CalculateAbility();
  DelayFinishSkill(board, 0.7f);
  board.UpdateBasicUI(false);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
