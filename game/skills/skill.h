#pragma once
// The base of every skill kind: the owning pet and side, the values read
// from the pet's configuration, the skill's own seeded generator, the cast
// state with its two events, and the fixed order of a check, an aiming and
// a cast. A kind fills in the virtual On* operations.
//
// Skills are held by shared_ptr: a queued finish or a board timer names its
// skill weakly, so a skill dropped with its card is never reached again.
#include <cstdint>
#include <memory>

#include "framework/foundation/event.h"
#include "framework/foundation/seeded_random.h"
#include "game/board/board_fwd.h"
#include "game/board/origin_position_types.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Model {
struct PlayerPetItem;
struct PetInfo;
struct EffectActorInfo;
struct EffectEmitterInfo;
}  // namespace Vavovi::Model

namespace Vavovi::Game {

struct Int2;
class ISkillBoardView;

enum class DudodSkillState : std::int32_t { None = 0, CastInitialize = 1, Casting = 2 };

// Which results let a cast go on (and spend the card's energy): Success and
// the kinds' own failure codes 9 to 25.
struct SkillExtensions {
  static bool CanSkillCast(Model::SkillStatusCode statusCode) { return Model::CountsAsCast(statusCode); }
};

class DudodSkill : public std::enable_shared_from_this<DudodSkill> {
public:
  DudodSkill();
  virtual ~DudodSkill();
  DudodSkill(const DudodSkill&) = delete;
  DudodSkill& operator=(const DudodSkill&) = delete;

  Model::PlayerSides Side = Model::PlayerSides::MySide;
  // Written by the owning card whenever its hand index changes.
  OriginPositionTypes PositionType = OriginPositionTypes::None;
  Model::PopIntent Intent = Model::PopIntent::Skill;
  Model::SkillOpenAreaMode SkillAreaMode{};
  std::shared_ptr<const Model::PlayerPetItem> PetItem;
  std::shared_ptr<const Model::PetInfo> Info;
  std::shared_ptr<const Model::EffectActorInfo> EffectActor;
  std::shared_ptr<const Model::EffectEmitterInfo> MainEmitter;
  std::int32_t SkillValue = 0;
  std::int32_t SkillPower = 0;
  // Once set (the card paid for UseEnergyBallToBlast) it holds for every
  // later cast: popped pieces also become cross dishes.
  bool SkillCastDoBlast = false;
  // Reseeded from Seed() before every check, aiming and cast, so the aiming
  // shows what the cast will do and a replay draws the same numbers. Made
  // from the default seed rather than the clock: it is reseeded before any
  // draw, so a clock reading (and its seeding) per skill made was wasted.
  Vessa::Helpers::SeededRandom Random{0};
  Vessa::Event<> SkillStarted;
  Vessa::Event<> SkillFinished;
  Vessa::Event<std::int32_t> SkillUseExtraEnergyBall;
  // The board view and stick view the skill calls; absent, those calls are skipped.
  std::shared_ptr<ISkillBoardView> SkillView;

  OriginPositionTypes FocusPosition() const { return OriginPositionTypes::SkillFocus; }
  bool IsSkillCasting() const { return _state == DudodSkillState::Casting; }
  DudodSkillState State() const { return _state; }
  std::int32_t Seed() const { return _seed; }
  float Duration() const;
  float CurvePower() const;
  float DelayTimeSpan() const;
  // False for the buff- and weapon-making kinds, which leave the step running.
  bool ConsumeOneStep() const;

  void Initialize(std::shared_ptr<const Model::PlayerPetItem> petItem, Model::PlayerSides side,
                  Model::SkillOpenAreaMode skillAreaMode, std::int32_t skillValue, std::int32_t skillPower);
  void UpdateSeed(std::int32_t seed) { _seed = seed; }

  // A null board: ArgumentNullException.
  Model::SkillStatusCode CheckSkill(DudodBoard* board);
  void ShowSkillAiming(DudodBoard* board);
  void HideSkillAiming(DudodBoard* board);
  Model::SkillStatusCode CastSkill(DudodBoard* board);
  void UpdateSkillCasting(DudodBoard& board);
  std::shared_ptr<const Model::EffectActorInfo> GetEffectActorInfo() const;

  virtual Model::AreaModes AreaMode() const { return Model::AreaModes::All; }
  virtual Model::AreaModes OppositeAreaMode() const { return Model::AreaModes::All; }
  virtual bool RequireUndoStickAction() const { return true; }
  virtual bool AutoMatchPopStick() const { return true; }
  virtual void OnUpdateSkillCasting(DudodBoard&) {}

protected:
  virtual void OnInitialize() {}
  virtual Model::SkillStatusCode OnCheckSkill(DudodBoard&) { return Model::SkillStatusCode::Success; }
  virtual void OnShowSkillAiming(DudodBoard&) {}
  virtual void OnHideSkillAiming(DudodBoard&) {}
  // The base never casts: None rolls the cast back.
  virtual Model::SkillStatusCode OnDoSkill(DudodBoard&) { return Model::SkillStatusCode::None; }
  virtual std::int32_t GetPieceCountMax() const { return SkillValue; }
  virtual void OnSkillUseExtraEnergyBall(std::int32_t value) { SkillUseExtraEnergyBall.Raise(value); }
  // Kinds call it from the pop callbacks of the pieces they pop.
  virtual void OnPopped(DudodBoard& board, DudodPiece& piece, Int2 pos);

  // Ends a cast; from CastInitialize it raises both events, while idle nothing.
  void FinishSkill();
  // Ends the cast `duration` seconds later through a popper timer, which
  // holds the turn machine meanwhile.
  void DelayFinishSkill(DudodBoard& board, float duration);
  std::int32_t GetPieceCountMax(std::int32_t max) const;

private:
  void StartCast(DudodBoard& board);
  // Ends the cast numbered `castNumber` only; a later cast is left running.
  void FinishCast(std::uint32_t castNumber);

  DudodSkillState _state = DudodSkillState::None;
  // Counts CastSkill calls, so a queued or timed finish names its own cast.
  std::uint32_t _castNumber = 0;
  std::int32_t _seed = 0;
};

}  // namespace Vavovi::Game
