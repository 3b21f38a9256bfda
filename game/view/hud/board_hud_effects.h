#pragma once
// What the board view draws for the board's reports: the score bar's
// numbers, the rising pop sound, floating numbers, the flash behind a
// blasting cell and the row wind effects. None of it changes the game.
// The board view owns the templates and places; it calls these with them.
//
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Vavovi::Infos {
struct LevelInfo;
}

namespace Vavovi::Game {

class GoalProgressBar;

// The goal bar's feed for a score: the rates and the three stars.
struct GoalBarState {
  float Rate = 0;
  float RateWithoutDefender = 0;
  std::int32_t ScoreText = 0;
  std::array<bool, 3> Stars{};
};
// d is the three-star score when that is at least 2, else 1; the division is
// in float. The text is the whole score (the defender's share too) cut to a
// whole number as the result windows cut it; star n
// lights when that whole score is strictly above its star score.
GoalBarState ComputeGoalBar(float score, float scoreFromDefender, std::int32_t star1, std::int32_t star2,
                            std::int32_t star3);
void ApplyGoalBar(GoalProgressBar& bar, const GoalBarState& state);

// "Game_Pop1" for combos up to 1, "Game_Pop8" from 21 on, else "Game_Pop" + combo.
std::string PopSoundName(std::int32_t combo);
void PlaySound_Compo(std::int32_t combo);

// The number an Hp or step pop shows: none for 0, a positive value negated,
// a negative one as it is.
std::optional<std::int32_t> ReducePopValue(std::int32_t value);

// A floating number: a copy of `popTemplate` under `space` (keeping the
// template's local values), at `worldPosition`, whose first text reads
// `value`. Null without a template.
Engine::SceneObject* CreatePopNumber(const Engine::SceneObject* popTemplate, Engine::SceneObject* space,
                                     Engine::Vector3 worldPosition, std::int32_t value);

// The Hp or step pop: nothing for 0, else a floating number of the value
// ReducePopValue gives.
Engine::SceneObject* CreateReducePop(const Engine::SceneObject* popTemplate, Engine::SceneObject* space,
                                     Engine::Vector3 worldPosition, std::int32_t value);

// The effect actor of a dish pop by its amount.
const char* DishPopEffectActor(std::int32_t amount);

// The flash under a blasting (or closing) cell: a copy of `bgTemplate` under
// `parent` at `localPosition`, sprite `bgIndex`, growing in over 0.2 s
// (after `delay`); then `appeared` runs (when given), and after
// `indicateDuration()` + 0.3 s, read at that moment, it fades and shrinks to
// half over 0.5 s and is removed.
Engine::SceneObject* MakeBlastingBG(Engine::World& world, const Engine::SceneObject* bgTemplate,
                                    Engine::SceneObject* parent, Engine::Vector3 localPosition, std::int32_t bgIndex,
                                    float delay, std::function<float()> indicateDuration,
                                    std::function<void()> appeared = nullptr);

// The wind effects of the level's rows, one slot per board row. Each stands
// without a parent at (16, y - 2.7, -7) for WindLeft, at x -16 and turned
// for WindRight; other rows get none.
class RowLogicEffects {
public:
  static constexpr std::int32_t Rows = 8;
  // `rowY(row)` is the y of the Main layer's cell (0, row).
  void Create(Engine::World& world, const Engine::SceneObject* rowTemplate, const Infos::LevelInfo& level,
              const std::function<float(std::int32_t)>& rowY);
  void Destroy(Engine::World& world);
  Engine::SceneObject* Slot(std::int32_t row) const;

private:
  std::array<Engine::Ref<Engine::SceneObject>, Rows> slots_;
};

}  // namespace Vavovi::Game
