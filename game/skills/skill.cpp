/*
 * Runs a skill through a fixed order of steps and leaves the effect itself to the virtual
 * operations of its kind. Initialize fills in the pet data first; after that a check, an aiming or
 * a cast reseeds the shared generator before handing the board to the kind. A cast goes from
 * CastInitialize to Casting and back to None, and that state decides whether a new check or cast
 * is refused, whether updates reach the kind and which events are raised. Finishes that arrive
 * later carry the number of their cast.
 */
#include "game/skills/skill.h"

#include "framework/foundation/action_queue.h"
#include "framework/foundation/errors.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/actions/action_factories.h"
#include "game/rules/game_config_info.h"
#include "game/skills/skill_board_view.h"
#include "model/config/effect_config.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

DudodSkill::DudodSkill() = default;
DudodSkill::~DudodSkill() = default;

// With no emitter the timing falls back to fixed defaults, so these three can be asked even before
// Initialize.
float DudodSkill::Duration() const { return MainEmitter ? MainEmitter->LifeSpan : 0.75f; }
float DudodSkill::CurvePower() const { return MainEmitter ? MainEmitter->CurvePower : 3.0f; }
float DudodSkill::DelayTimeSpan() const { return MainEmitter ? MainEmitter->DelayTimeSpan : 0.0f; }

bool DudodSkill::ConsumeOneStep() const {
  if (!Info) return true;
  if (Side == Model::PlayerSides::DefenderSide)
    return Info->DefendSkill != Model::DefendSkillTypes::CreateBuff &&
           Info->DefendSkill != Model::DefendSkillTypes::CreateWeapon;
  return Info->AttackSkill != Model::AttackSkillTypes::CreateBuff &&
         Info->AttackSkill != Model::AttackSkillTypes::CreateWeapon;
}

void DudodSkill::Initialize(std::shared_ptr<const Model::PlayerPetItem> petItem, Model::PlayerSides side,
                            Model::SkillOpenAreaMode skillAreaMode, std::int32_t skillValue,
                            std::int32_t skillPower) {
  PetItem = std::move(petItem);
  Info = PetItem ? PetItem->GetPetObject() : nullptr;
  Side = side;
  SkillAreaMode = skillAreaMode;
  SkillValue = skillValue;
  SkillPower = skillPower;
  // Reads Info and Side, so both must be set by now. OnInitialize runs last so that a kind finds
  // every field filled in.
  EffectActor = GetEffectActorInfo();
  if (EffectActor) MainEmitter = EffectActor->Main;
  OnInitialize();
}

std::shared_ptr<const Model::EffectActorInfo> DudodSkill::GetEffectActorInfo() const {
  if (!Info) return nullptr;
  return Side == Model::PlayerSides::DefenderSide ? Info->GetDefendEffectActorObject()
                                                   : Info->GetAttackEffectActorObject();
}

SkillStatusCode DudodSkill::CheckSkill(DudodBoard* board) {
  Vessa::ThrowIfNull(board, "board");
  if (_state == DudodSkillState::Casting) return SkillStatusCode::SkillCasting;
  Random.SetSeed(_seed);
  return OnCheckSkill(*board);
}

void DudodSkill::ShowSkillAiming(DudodBoard* board) {
  Vessa::ThrowIfNull(board, "board");
  if (SkillView) SkillView->ClearSkillAiming();
  // The aiming is worked out on the board as the cast will find it.
  if (RequireUndoStickAction() && SkillView) SkillView->UndoStickActions();
  Random.SetSeed(_seed);
  OnShowSkillAiming(*board);
  if (Side == Model::PlayerSides::MySide && SkillView) SkillView->HideUnaimedFoodsAndObstacles();
}

void DudodSkill::HideSkillAiming(DudodBoard* board) {
  Vessa::ThrowIfNull(board, "board");
  OnHideSkillAiming(*board);
}

SkillStatusCode DudodSkill::CastSkill(DudodBoard* board) {
  Vessa::ThrowIfNull(board, "board");
  if (_state == DudodSkillState::Casting) return SkillStatusCode::SkillCasting;
  // Stays undone whatever the kind answers.
  if (RequireUndoStickAction() && SkillView) SkillView->UndoStickActions();
  // State and number change before OnDoSkill. A kind may call FinishSkill inside it, which from
  // CastInitialize still raises both events, or DelayFinishSkill, which must capture the number of
  // this cast and not of the one before.
  _state = DudodSkillState::CastInitialize;
  ++_castNumber;
  Random.SetSeed(_seed);
  const SkillStatusCode code = OnDoSkill(*board);
  if (code == SkillStatusCode::Success) {
    StartCast(*board);
    return code;
  }
  if (!SkillExtensions::CanSkillCast(code)) {
    // A kind may have finished before failing; only CastInitialize rolls back.
    if (_state == DudodSkillState::CastInitialize) _state = DudodSkillState::None;
    return code;
  }
  StartCast(*board);
  // The cast found nothing to act on but still counts: it ends at the next
  // drain of the main-thread queue. A skill gone by then is left alone, and
  // so is a later cast of it (the kind may have finished this one itself).
  std::weak_ptr<DudodSkill> weak = weak_from_this();
  const std::uint32_t castNumber = _castNumber;
  Vessa::QueuedAction::Do([weak, castNumber]() {
    if (auto self = weak.lock()) self->FinishCast(castNumber);
  });
  return code;
}

void DudodSkill::StartCast(DudodBoard&) {
  // When the kind has already finished inside OnDoSkill the state is None here, so the skill is
  // not put back into Casting; the match pop below still runs.
  if (_state == DudodSkillState::CastInitialize) {
    _state = DudodSkillState::Casting;
    SkillStarted.Raise();
  }
  if (!RequireUndoStickAction() && AutoMatchPopStick() && SkillView) SkillView->UnsafeMatchPop();
}

void DudodSkill::FinishSkill() {
  if (_state == DudodSkillState::CastInitialize) {
    _state = DudodSkillState::Casting;
    SkillStarted.Raise();
  }
  if (_state != DudodSkillState::None) {
    // The state is cleared before the event, so a handler that casts again from SkillFinished is
    // not answered with SkillCasting.
    _state = DudodSkillState::None;
    SkillFinished.Raise();
  }
}

void DudodSkill::DelayFinishSkill(DudodBoard& board, float duration) {
  std::weak_ptr<DudodSkill> weak = weak_from_this();
  const std::uint32_t castNumber = _castNumber;
  PopperExtension::CreatePopperTimer(board, PositionType, Side, duration, [weak, castNumber]() {
    if (auto self = weak.lock()) self->FinishCast(castNumber);
  });
}

void DudodSkill::FinishCast(std::uint32_t castNumber) {
  // A timer set by cast 4 that fires during cast 5 compares 4 with 5 and does nothing.
  if (castNumber == _castNumber) FinishSkill();
}

void DudodSkill::UpdateSkillCasting(DudodBoard& board) {
  if (_state == DudodSkillState::Casting) OnUpdateSkillCasting(board);
}

std::int32_t DudodSkill::GetPieceCountMax(std::int32_t max) const {
  // The kind's own count, capped by the caller: 5 with a max of 3 gives 3, while 2 stays 2.
  const std::int32_t own = GetPieceCountMax();
  return own < max ? own : max;
}

void DudodSkill::OnPopped(DudodBoard& board, DudodPiece& piece, Int2 pos) {
  const auto config = Infos::GameConfigInfo::Default();
  if (config && config->CreateAttackAreaSkillPop && !piece.PopInstead())
    board.CreateAttackArea(pos.x, pos.y, SkillAreaMode, false, false);
  // Independent of the configuration test above, so one pop can both open an attack area and queue
  // a dish.
  if (SkillCastDoBlast) board.QueueDish(piece.TypeId(), pos.x, pos.y, Infos::DishTypes::Cross, BlastOptions::None, 1);
}

}  // namespace Vavovi::Game
