#pragma once
// The turn machine's states and phases. The values are stored in nothing,
// but level scripts and the inspector read them as numbers, so each keeps
// its number.
#include <cstdint>

namespace Vavovi::Game {

enum class BoardActionStates : std::int32_t {
  None = 0,
  OpenDoor = 1,
  LevelGoalPreview = 2,
  Initialize = 3,
  ActionInit = 4,
  BattleAssessment = 5,
  GameStart = 6,
  Idle = 7,
  InNewStep = 8,
  InNextStep = 9,
  BlastIndicate = 10,
  BlastPop = 11,
  MoveDown = 12,
  MatchPop = 13,
  Direction = 14,
  DirectionFinish = 15,
  Reshuffle = 16,
  StepTimeUp = 17,
  SwapBegin = 18,
  SwapAction = 19,
  CastMySkillAuto = 20,
  UpdateMySkillAuto = 21,
  UpdateMySkill = 22,
  CastDefenderSkill = 23,
  UpdateDefenderSkill = 24,
  MyBuffAttackCheck = 25,
  MyBuffAttack = 26,
  MyPieceAttack = 27,
  DefenderBuffAttack = 28,
  DefenderPieceAttack = 29,
  DefendStickAttack = 30,
  GameResult = 31,
  DefenderTurn = 32,
  Undo = 33,
  Lose_Final = 34,
  Clear = 35,
  Win_CreateBonus = 36,
  Win_Blast = 37,
  Win_CheckFinal = 38,
  Win_Final = 39,
  DefenseSetup = 40,
  Replay = 41,
};

// Where MoveDown and MatchPop go once the board has settled.
enum class BoardActionPhase : std::int32_t { Initialize = 0, FirstStep = 1, SecondStep = 2, Win = 3 };

}  // namespace Vavovi::Game
