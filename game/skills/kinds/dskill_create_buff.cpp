#include "game/skills/kinds/dskill_create_buff.h"

#include "game/skills/buff_list.h"
#include "game/skills/kinds/support_kind_host.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

// Neither the value nor the power is tested, on purpose.
SkillStatusCode DSkill_CreateBuff::OnDoSkill(DudodBoard& board) {
  if (PetItem && !PetItem->HasFeature(Model::PetFeatures::Potion))
    if (auto row = SupportKinds::BuffListOf(board, Model::PlayerSides::DefenderSide))
      // The row keeps the card's item as the card does; neither writes it.
      row->CreateBuff(std::const_pointer_cast<Model::PlayerPetItem>(PetItem), OriginPositionTypes::SkillFocus);
  DelayFinishSkill(board, 0.7f);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
