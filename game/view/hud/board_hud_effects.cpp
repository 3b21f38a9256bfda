/*
 * Draws the board's reports on the screen and hands the goal bar its numbers, without keeping any
 * score of its own. The pop and flash functions copy a template that the caller owns, and hand
 * back the copy, or null when there is nothing to copy. What happens to the flash later runs from
 * tween callbacks, which reach it through a handle because it may be gone by then. RowLogicEffects
 * is the one part with state: it holds a handle per row so that a new level or a teardown can
 * remove the effects it made.
 */
#include "game/view/hud/board_hud_effects.h"

#include <utility>

#include "framework/engine/indexed_image.h"
#include "game/board/zozad_entries.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_enums.h"
#include "game/view/goals/goal_widgets.h"
#include "game/view/screens/settlements/game_settlement.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

GoalBarState ComputeGoalBar(float score, float scoreFromDefender, std::int32_t star1, std::int32_t star2,
                            std::int32_t star3) {
  // A three-star score of 0 or 1 divides by 1, so the rates stay finite. With score 150, a
  // defender share of 30 and star3 at 300, Rate is 180 / 300 = 0.6 and RateWithoutDefender is 150
  // / 300 = 0.5.
  const float d = star3 >= 2 ? static_cast<float>(star3) : 1.0f;
  const float total = score + scoreFromDefender;
  GoalBarState s;
  s.Rate = total / d;
  s.RateWithoutDefender = (total - scoreFromDefender) / d;
  // The text shows the whole score, cut as the result windows cut it: the
  // level clear's bonus dishes bring their points in as the defender's
  // share, and a text without them would end below the win window's score.
  s.ScoreText = TruncatedScore(total);
  // A star lights when the whole score, cut, is strictly above its star
  // score: the count the level's goals, the win window and the save give, so
  // the bar never shows a star the level then withholds.
  s.Stars = {s.ScoreText > star1, s.ScoreText > star2, s.ScoreText > star3};
  return s;
}

void ApplyGoalBar(GoalProgressBar& bar, const GoalBarState& state) {
  bar.UpdateScoreProgress(state.Rate, state.RateWithoutDefender);
  bar.UpdateScore(state.ScoreText);
  // The state counts its stars from 0, the bar from 1.
  for (std::int32_t i = 0; i < 3; ++i) bar.UpdateStar(i + 1, state.Stars[i]);
}

std::string PopSoundName(std::int32_t combo) {
  std::int32_t n = combo;
  if (combo <= 1) n = 1;
  else if (combo >= 21) n = 8;
  return "Game_Pop" + std::to_string(n);
}

void PlaySound_Compo(std::int32_t combo) { BoardZozad::PlaySound(PopSoundName(combo)); }

std::optional<std::int32_t> ReducePopValue(std::int32_t value) {
  if (value == 0) return std::nullopt;
  // Only positive values are negated, and none of them overflows.
  return value > 0 ? -value : value;
}

Engine::SceneObject* CreatePopNumber(const Engine::SceneObject* popTemplate, Engine::SceneObject* space,
                                     Engine::Vector3 worldPosition, std::int32_t value) {
  if (!popTemplate) return nullptr;
  Engine::SceneObject* pop = popTemplate->GetWorld().Instantiate(popTemplate, space, false);
  if (!pop) return nullptr;
  pop->SetActive(true);
  // Set after the copy is under its parent and in world space, so an offset of `space` does not
  // move the number; rotation and scale remain the template's.
  pop->GetTransform().SetPosition(worldPosition);
  if (auto* text = pop->GetComponentInChildren<Engine::Text>(true)) text->SetText(std::to_string(value));
  return pop;
}

Engine::SceneObject* CreateReducePop(const Engine::SceneObject* popTemplate, Engine::SceneObject* space,
                                     Engine::Vector3 worldPosition, std::int32_t value) {
  const auto shown = ReducePopValue(value);
  return shown ? CreatePopNumber(popTemplate, space, worldPosition, *shown) : nullptr;
}

// The last return also takes negative amounts, not just those from 2 up.
const char* DishPopEffectActor(std::int32_t amount) {
  if (amount == 0) return "EffectActor.BlastLine";
  if (amount == 1) return "EffectActor.BlastCross";
  return "EffectActor.BlastRainbow";
}

Engine::SceneObject* MakeBlastingBG(Engine::World& world, const Engine::SceneObject* bgTemplate,
                                    Engine::SceneObject* parent, Engine::Vector3 localPosition, std::int32_t bgIndex,
                                    float delay, std::function<float()> indicateDuration,
                                    std::function<void()> appeared) {
  if (!bgTemplate) return nullptr;
  Engine::SceneObject* bg = world.Instantiate(bgTemplate, parent, false);
  if (!bg) return nullptr;
  bg->SetActive(true);
  if (auto* chooser = bg->GetComponentInChildren<Vessa::Extensions::Tessel::IndexedImage>(true))
    chooser->UpdateIndex(bgIndex);
  auto& tr = bg->GetTransform();
  tr.SetLocalPosition(localPosition);
  // The full size has to be read before the scale is zeroed, since it is what the growth ends at.
  const Engine::Vector3 size = tr.LocalScale();
  tr.SetLocalScale({0, 0, 0});
  auto grow = Engine::Tweens::Scale(tr, size, 0.2f);
  grow->SetEase(Engine::Ease::OutBack).SetDelay(delay);
  // The callbacks below run frames later, when a plain pointer could dangle; the handle reads as
  // null instead.
  Engine::Ref<Engine::SceneObject> self = bg->GetRef();
  grow->OnComplete([self, indicate = std::move(indicateDuration), appeared = std::move(appeared)] {
    // Runs before the wait is read, so blasts that this callback queues are already counted in it.
    if (appeared) appeared();
    auto* o = self.Get();
    if (!o) return;
    // Read now: the blasts queued when the flash has appeared decide its wait.
    const float wait = (indicate ? indicate() : 0.0f) + 0.3f;
    auto& world = o->GetWorld();
    // Fade and shrink share one delay and one length. With no start delay and an indicate duration
    // of 1.5, they begin at 0.2 + 1.8 = 2.0 s and end at 2.5 s. Without a sprite the shrink still
    // runs, and it is the shrink that removes the flash.
    if (auto* sprite = o->GetComponentInChildren<Engine::SpriteRenderer>(true)) {
      auto fade = Engine::Tweens::Fade(*sprite, 0, 0.5f);
      fade->SetEase(Engine::Ease::Linear).SetDelay(wait);
      fade->SetTarget(self);
    }
    auto shrink = Engine::Tweens::Scale(o->GetTransform(), Engine::Vector3{0.5f, 0.5f, 0.5f}, 0.5f);
    shrink->SetEase(Engine::Ease::Linear).SetDelay(wait);
    shrink->OnComplete([self] {
      auto* gone = self.Get();
      if (!gone) return;
      // Detached first, so the parent stops counting it as a child at once, whenever the destroy
      // itself takes effect.
      gone->SetParent(nullptr);
      gone->GetWorld().Destroy(gone);
    });
    (void)world;
  });
  return bg;
}

// Safe to repeat for another level: each slot is emptied before its row is looked at, so a row
// that has lost its wind also loses the old effect.
void RowLogicEffects::Create(Engine::World& world, const Engine::SceneObject* rowTemplate,
                             const Infos::LevelInfo& level, const std::function<float(std::int32_t)>& rowY) {
  for (std::int32_t row = 0; row < Rows; ++row) {
    if (auto* old = slots_[row].Get()) world.Destroy(old);
    slots_[row] = nullptr;
    const Infos::RowLogicTypes logic = level.GetRowLogic(row);
    if (logic != Infos::RowLogicTypes::WindLeft && logic != Infos::RowLogicTypes::WindRight) continue;
    if (!rowTemplate) continue;
    Engine::SceneObject* effect = world.Instantiate(rowTemplate, nullptr, false);
    if (!effect) continue;
    effect->SetActive(true);
    const float y = rowY ? rowY(row) : 0.0f;
    const bool right = logic == Infos::RowLogicTypes::WindRight;
    // A wind to the right starts at the left edge and the other way round. A row at y -1 puts its
    // effect at y -3.7.
    effect->GetTransform().SetLocalPosition({right ? -16.0f : 16.0f, y - 2.7f, -7});
    // The wind blows the other way: the effect is turned half round.
    if (right) effect->GetTransform().SetLocalRotation(effect->GetTransform().LocalRotation() + 180);
    slots_[row] = effect->GetRef();
  }
}

void RowLogicEffects::Destroy(Engine::World& world) {
  for (auto& slot : slots_) {
    if (auto* o = slot.Get()) world.Destroy(o);
    slot = nullptr;
  }
}

// A row outside the board gives null, the same answer as a row without wind or one whose effect
// has been destroyed.
Engine::SceneObject* RowLogicEffects::Slot(std::int32_t row) const {
  return row >= 0 && row < Rows ? slots_[row].Get() : nullptr;
}

}  // namespace Vavovi::Game
