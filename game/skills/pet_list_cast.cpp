// The cast flow of a side's pet list: taps, pressing and aiming, the move
// to the cast point, the cast, and the abilities that follow a finished cast.
#include <memory>

#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/pieces/actions/attack_actions.h"
#include "game/pieces/actions/action_factories.h"
#include "game/skills/buff_list.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_seams.h"
#include "game/skills/skill.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

using Model::AttackAbilities;
using Model::CharacterAbilities;
using Model::DefendAbilities;
using Model::PlayerSides;
using Model::SkillStatusCode;

namespace {

// Gives null when the board has no row for the side or the row is of another type, so callers test
// the result before using it.
std::shared_ptr<DudodBuffList> BuffListOf(DudodBoard& board, PlayerSides side) {
  return std::dynamic_pointer_cast<DudodBuffList>(board.GetBuffList(side));
}

}  // namespace

// ---- taps, pressing and aiming ----

void DudodPetList::Pet_PetClicked(DudodPet& pet) {
  // A tap casts nothing by itself. In a defence setup it shows the card's info whatever the card's
  // state; otherwise it opens the skill panel of the list's own side, and the cast comes later
  // through ShowAndCastSkill.
  DudodBoard* board = Board();
  if (!board) return;
  const auto& setup = GamePlays::Setup();
  if (setup && setup->IsDefenseSetup()) {
    PetListView->ShowCardInfo(pet);
    return;
  }
  // The focusing flag covers the time a card is on its way to the cast point, so a tap cannot open
  // a panel over that move.
  if (pet.State != GamePetState::InBoard || IsSkillCasting() || IsSkillFocusing) return;
  if (IsMySide())
    board->ShowMyPetSkillPanel(pet.Index);
  else
    board->ShowDefenderSkillPanel(pet.Index);
}

// False covers three cases: no card at the index, a card without a view, and a view that is not
// pressed.
bool DudodPetList::GetGamePetIsPressing(std::int32_t index) const {
  const auto pet = GetDudodPet(index);
  const auto* view = pet ? CardView(*pet) : nullptr;
  return view && view->IsPressing();
}

// Keeps at most one card of the hand pressed: the others are released before the chosen one is
// set. For an index without a card the loop releases the whole hand, the energy preview is
// cancelled and nothing new is pressed.
void DudodPetList::SetGamePetPressing(std::int32_t index) {
  const auto pet = GetDudodPet(index);
  for (const auto& other : _inBoardPets)
    if (other != pet)
      if (auto* view = CardView(*other)) view->SetIsPressing(false);
  PetListView->CancelEnergyBallUsePreview();
  if (!pet) return;
  if (auto* view = CardView(*pet)) view->SetIsPressing(true);
  // The press itself shows on either side and at any energy. Aiming and the ball preview are for
  // my side only, and need a skill and full energy.
  if (!IsMySide() || !pet->Skill || !pet->IsEnergyMax()) return;
  pet->Skill->ShowSkillAiming(Board());
  if (pet->EnergyRest > 0) PetListView->SetEnergyBallUsePreview(*pet);
}

void DudodPetList::UnsetGamePetPressing() {
  // Walks a copy of the hand, so hiding an aim may change _inBoardPets without breaking the loop.
  const auto hand = _inBoardPets;
  for (const auto& pet : hand) {
    auto* view = CardView(*pet);
    // The flag has to be read before it is cleared, because only the card that was pressed has its
    // skill's aiming hidden.
    const bool pressed = view && view->IsPressing();
    if (view) view->SetIsPressing(false);
    if (pressed && pet->Skill && Board()) pet->Skill->HideSkillAiming(Board());
  }
  PetListView->CancelEnergyBallUsePreview();
  if (IsMySide()) PetListView->ClearSkillAiming();
}

// ---- the cast ----

SkillStatusCode DudodPetList::ShowAndCastSkill(std::int32_t index) {
  // The refusals come before any change to the list, so a refused call leaves it as it was. A
  // running cast is reported first; a missing card, skill or board, or a card not InBoard, gives
  // SkillNotExsit; after that CheckSkill's own code is passed back.
  if (IsSkillCasting()) return SkillStatusCode::OtherSkillCasting;
  const PetPtr pet = GetDudodPet(index);
  if (!pet || !pet->Skill || pet->State != GamePetState::InBoard) return SkillStatusCode::SkillNotExsit;
  DudodBoard* board = Board();
  if (!board) return SkillStatusCode::SkillNotExsit;
  const SkillStatusCode code = pet->CheckSkill();
  if (!SkillExtensions::CanSkillCast(code)) return code;
  // These three must be set before the move starts. The arrival compares CastingPet and
  // IsSkillFocusing, and without a view it runs inside this very call; set later, it would find no
  // cast to carry out.
  CastingPet = pet;
  CastingPetIndex = index;
  IsSkillFocusing = true;
  // The balls fly now but leave the store only when the cast counts.
  if (pet->IsEnergyMax() && pet->EnergyRest > 0)
    PetListView->AniFillEnergyBallToPet(*pet, pet->EnergyRest, true, false, 0.5f);
  // The move's callback holds the card weakly, so a pending move does not keep a dropped card
  // alive.
  std::weak_ptr<DudodPet> weakPet = pet;
  auto arrived = Guarded([weakPet](DudodPetList& list) {
    // Only the cast this move was started for; a cancelled or replaced
    // cast is not cast by a late arrival.
    const auto p = weakPet.lock();
    if (p && list.CastingPet == p && list.IsSkillFocusing) list.DoCastSkill();
  });
  if (auto* view = CardView(*pet))
    view->MoveFocus(*board, PetListView->GetCastPositon(), 0.2f, 0.3f, 0.4f, std::move(arrived));
  else
    arrived();
  // Success says that the move began, not that the skill was cast: DoCastSkill can still refuse at
  // the cast point.
  return SkillStatusCode::Success;
}

// Adds one check to ShowAndCastSkill: a card with a buff duration above 0 is refused while its
// side's row is full. A card with duration 0 goes through even then. Missing cards or skills are
// left for ShowAndCastSkill to answer.
SkillStatusCode DudodPetList::AutoShowAndCastSkill(std::int32_t index) {
  if (IsSkillCasting()) return SkillStatusCode::OtherSkillCasting;
  const PetPtr pet = GetDudodPet(index);
  DudodBoard* board = Board();
  if (pet && board && pet->Skill && pet->State == GamePetState::InBoard && pet->PetItem &&
      pet->PetItem->GetBuffDuration(0) > 0) {
    const auto buffs = BuffListOf(*board, Side);
    if (buffs && buffs->IsBuffFull()) return SkillStatusCode::BuffIsFull;
  }
  return ShowAndCastSkill(index);
}

// Second half of the cast, entered on arrival. The local pointer holds the card, since the refused
// branch clears CastingPet and still has to update and move that card.
void DudodPetList::DoCastSkill() {
  if (!CastingPet) return;
  const PetPtr pet = CastingPet;
  if (auto* view = CardView(*pet)) view->StopTweens();
  PetListView->HideSkillText();
  // Cleared before the skill runs: while it is set UpdateSkillCasting returns at once and the cast
  // could never be closed.
  IsSkillFocusing = false;
  const SkillStatusCode code = pet->CastSkill();
  if (!SkillExtensions::CanSkillCast(code)) {
    // Refused at the cast point: the card is spent, its energy is not.
    CastingPet = nullptr;
    CastingPetIndex = -1;
    IsSkillFocusing = false;
    pet->SetState(GamePetState::SkillCasted);
    pet->PetView->UpdateEnergy();
    if (auto* view = CardView(*pet)) view->MoveOut(0.2f, {});
    return;
  }
  // From here the cast counts. CastingPet stays set until UpdateSkillCasting sees the skill end,
  // and the last-used skill and the statistics are written only on this path, so refused casts are
  // not counted.
  UpdatePetStates();
  LastUsedSkill = pet->Skill;
  LastUsedSkillIndex = pet->Index;
  PetListView->DoControllerEvent(IsMySide() ? "SkillUsedAttack" : "SkillUsedDefend");
  if (DudodBoard* board = Board()) {
    if (IsMySide()) {
      ++board->StatsLevel.MySkillCasted;
      ++board->StatsRound.MySkillCasted;
    } else {
      ++board->StatsLevel.OpponentSkillCasted;
      ++board->StatsRound.OpponentSkillCasted;
    }
  }
}

// Stops a cast without clearing CastingPet; the next UpdateSkillCasting does that once the skill
// is not running. With the focusing flag off, an arrival that still comes in does nothing.
void DudodPetList::CancelCastSkill() {
  if (!CastingPet) return;
  PetListView->HideSkillText();
  if (auto* view = CardView(*CastingPet)) view->StopTweens();
  IsSkillFocusing = false;
  CastingPet->SetState(GamePetState::SkillCancelled);
  PetListView->UpdatePetsPosition(true, true);
}

// Meant to be called repeatedly during a cast. It does nothing without a casting card or while the
// card is still moving.
void DudodPetList::UpdateSkillCasting() {
  if (!CastingPet || IsSkillFocusing) return;
  const PetPtr pet = CastingPet;
  DudodBoard* board = Board();
  if (board && pet->Skill && pet->Skill->IsSkillCasting()) pet->Skill->OnUpdateSkillCasting(*board);
  // The skill is asked again because the update just above may have finished it; the cast is then
  // closed in the same call.
  if (pet->Skill && pet->Skill->IsSkillCasting()) return;
  PetListView->ClearSkillAiming();
  // The calls above may have ended this cast or begun another, so only the card this call started
  // with is cleared.
  if (CastingPet == pet) {
    CastingPet = nullptr;
    CastingPetIndex = -1;
  }
}

// ---- after a finished cast ----

void DudodPetList::ShowExtraCardResult(std::int32_t drawn, std::string_view successNotice) {
  // One drawn card is enough for the success notice; the failure notice needs a count of 0.
  if (drawn > 0) {
    PlaySound("Game_Card");
    PetListView->ShowNotice(successNotice);
    PetListView->UpdatePetsPosition(true, true);
  } else {
    PetListView->ShowNotice("ClientText.Game_Notice_FillCardFailed");
  }
}

void DudodPetList::Pet_PetSkillFinished(DudodPet& card) {
  // Handlers below may draw and move cards: hold the card for the whole run.
  const PetPtr pet = card.shared_from_this();
  pet->PetView->UpdateEnergy();
  if (auto* view = CardView(*pet)) view->MoveOut(0.2f, {});
  ApplyAfterCastAbilities(*pet);
  // Runs last, so the board recalculates with the buffs and cards that the abilities have just
  // added.
  if (DudodBoard* board = Board()) board->CalculateAbility();
}

// Applies the abilities in a fixed order. The blocks are independent of one another, apart from
// the extra-card chain, where the first match wins. The card's own buff comes last, after any
// cards have been drawn.
void DudodPetList::ApplyAfterCastAbilities(DudodPet& pet) {
  DudodBoard* board = Board();
  if (!board || !pet.PetItem) return;
  const auto item = pet.PetItem;
  const bool my = IsMySide();
  const PlayerSides other = my ? PlayerSides::DefenderSide : PlayerSides::MySide;
  const auto buffs = BuffListOf(*board, Side);
  const auto& setup = GamePlays::Setup();

  // A shield.
  if (const std::int32_t hp =
          AbilityInt(pet, AttackAbilities::SkillCastCreateShield, DefendAbilities::SkillCastCreateShield, false);
      hp > 0) {
    if (buffs) buffs->GetOrCreateShield(OriginPositionTypes::SkillFocus, hp, false);
    PetListView->ShowNotice("ClientText.Game_Notice_CreateShield");
  }
  // Half a shield from the player's character.
  if (my && setup && setup->ContainsAttackAbility(CharacterAbilities::CastSkillAddHalfShield) && buffs) {
    // The half is cut toward zero: a duration of 5 gives 2.5 and so a shield of 2, and a duration
    // of 1 gives 0.
    const auto half = static_cast<std::int32_t>(static_cast<float>(item->GetBuffDuration(PlayerSides::MySide, 0)) * 0.5f);
    buffs->GetOrCreateShield(OriginPositionTypes::Stick, half, true);
  }
  // The stick is cleared.
  if (my && item->HasPetBuffOrAbility(AttackAbilities::SkillCastClearStick)) {
    if (auto stick = board->StickMain()) stick->ClearStick();
  }
  // The assault attack, only while the other side can still be hit.
  if (HasAbility(pet, AttackAbilities::SkillCastAttack, DefendAbilities::SkillCastAttack, true)) {
    const std::int32_t damage = item->GetAttack(0);
    // Both conditions guard the popper and the notice together, so a card with no attack, or an
    // other side with nothing to hit, passes silently.
    if (damage > 0 && board->ContainsDamagableBuff(other)) {
      auto card = std::make_shared<PieceActions::AttackPetCard>();
      if (pet.Info && pet.Info->AttackEffectActor) card->AttackEffectActor = *pet.Info->AttackEffectActor;
      card->ShieldAttackRate = item->GetShieldAttackRate(Side);
      PopperExtension::CreateBuffAttack(*board, Side, card, damage, item->GetGroupAttack(0), 0.0f);
      PetListView->ShowNotice("ClientText.Game_Notice_AssaultAttack");
    }
  }
  // Extra cards: the first ability the card has, else my side's profession draw.
  if (HasAbility(pet, AttackAbilities::SkillCastFillCardAll, DefendAbilities::SkillCastFillCardAll, true)) {
    // The hand is cleaned up before drawing. The loop then tries NumMaxPetInBoard times and counts
    // the draws that worked: if three succeed and the rest find no place or card, the result is 3.
    CleanUpInboardPets(nullptr, false);
    std::int32_t drawn = 0;
    for (std::int32_t i = 0; i < NumMaxPetInBoard; ++i)
      if (FillOnePet(&pet, true)) ++drawn;
    ShowExtraCardResult(drawn, "ClientText.Game_Notice_FillCardAll");
  } else if (HasAbility(pet, AttackAbilities::SkillCastFillCardAllByCost, DefendAbilities::SkillCastFillCardAllByCost,
                        true)) {
    const std::int32_t cost =
        AbilityInt(pet, AttackAbilities::SkillCastFillCardAllByCost, DefendAbilities::SkillCastFillCardAllByCost, true);
    CleanUpInboardPets(nullptr, false);
    // The limit is inclusive: with a cost of 3 a card whose EnergyMax is 3 may be drawn and one
    // with 4 may not.
    const std::int32_t drawn =
        FillPets([cost](const DudodPet& p) { return p.EnergyMax <= cost; }, NumMaxPetInBoard, true);
    ShowExtraCardResult(drawn, "ClientText.Game_Notice_FillCardAll");
  } else if (HasAbility(pet, AttackAbilities::SkillCastFillCard1, DefendAbilities::SkillCastFillCard1, true)) {
    CleanUpInboardPets(nullptr, false);
    ShowExtraCardResult(FillOnePet(&pet, true) ? 1 : 0, "ClientText.Game_Notice_FillCard1");
  } else if (my && setup &&
             setup->ContainsProfessionAbility(CharacterAbilities::AdditionalDrawCardEachStep, PlayerSides::MySide) &&
             AdditionalFillCard <
                 setup->GetProfessionAbilityValue(CharacterAbilities::AdditionalDrawCardEachStep, PlayerSides::MySide)) {
    // Per turn (HandleNewTurn resets the count), and for the player only.
    ++AdditionalFillCard;
    // The count has already gone up, so a draw that fails still uses one of the turn's chances,
    // and it fails without a notice. With a value of 2, the first two casts that get here try a
    // draw and a third does not.
    CleanUpInboardPets(nullptr, false);
    if (FillOnePet(&pet, true)) {
      PlaySound("Game_Card");
      PetListView->ShowNotice("ClientText.Game_Notice_FillCard1");
      PetListView->UpdatePetsPosition(true, true);
    }
  }
  // Energy balls from the side's base.
  if (const std::int32_t balls =
          AbilityInt(pet, AttackAbilities::SkillCastFillEnergyBall, DefendAbilities::SkillCastFillEnergyBall, true);
      balls > 0)
    AniFillEnergyBall(balls, Duration_FillEnergy);
  if (my && item->HasPetBuffOrAbility(AttackAbilities::StickAttackTwice)) board->ResetMyStickAttackTwiceFlag();
  // The card's own buff, unless it is a potion or its kind makes the buff itself.
  const bool potion = pet.Info && pet.Info->Features && pet.Info->Features->IsPotion;
  // A potion is shut out of the whole block, so it gets neither its own buff nor the multiple
  // ones.
  if (!potion && buffs) {
    bool makesOwn = false;
    if (pet.Info) {
      makesOwn = my ? (pet.Info->AttackSkill == Model::AttackSkillTypes::CreateWeapon ||
                       pet.Info->AttackSkill == Model::AttackSkillTypes::CreateBuff)
                    : (pet.Info->DefendSkill == Model::DefendSkillTypes::CreateWeapon ||
                       pet.Info->DefendSkill == Model::DefendSkillTypes::CreateBuff);
    }
    // The row takes a pointer to a non-const item, while the card holds its item as const.
    const auto mutableItem = std::const_pointer_cast<Model::PlayerPetItem>(item);
    if (!makesOwn && item->GetBuffDuration(0) > 0) buffs->CreateBuff(mutableItem, OriginPositionTypes::SkillFocus);
    // Not tied to makesOwn: a kind that makes its own buff still gets its multiples when the count
    // is above 0.
    if (const std::int32_t multiple = item->GetMultiple(0); multiple > 0)
      buffs->CreateMultipleBuff(mutableItem, OriginPositionTypes::SkillFocus, multiple);
  }
}

// ---- hints ----

void DudodPetList::ShowUseHints() {
  // Only castable cards advance the delay. If the first and third cards can be cast, their hints
  // start at 0.0 and 0.1 seconds, with no gap for the card between them.
  const auto hand = _inBoardPets;
  std::int32_t n = 0;
  for (const auto& pet : hand) {
    if (!pet->CanSkillCast()) continue;
    if (auto* view = CardView(*pet)) view->ShowUseHint(0.1f * static_cast<float>(n));
    ++n;
  }
}

// Adds the tip to this card and leaves tips on other cards showing; CloseFingerTips is what clears
// them. An index without a card is ignored.
void DudodPetList::ShowFingerTips(std::int32_t index) {
  if (const auto pet = GetDudodPet(index)) pet->PetView->SetFingerTipsShow(true);
}

void DudodPetList::ShowFingerTips(std::string_view petKey) {
  if (const auto pet = GetDudodPet(petKey)) pet->PetView->SetFingerTipsShow(true);
}

void DudodPetList::CloseFingerTips() {
  for (const auto& pet : _inBoardPets) pet->PetView->SetFingerTipsShow(false);
}

}  // namespace Vavovi::Game
