/*
 * Turns scores, rates and match facts passed in by callers into the look of four display widgets:
 * a score bar with stars, a reward panel, a player's own score bar and a boss pop-up. The scene
 * parts are held as references bound by name through the field tables, and a reference that
 * resolves to nothing is skipped. Both bars remember their full width before anything is drawn
 * into them, and later widths are fractions of it. Animated changes end the object's running
 * tweens first, then finish in callbacks that look the object up again.
 */
#include "game/view/goals/goal_widgets.h"
#include "game/view/board_view/name_plate.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "client/texts/client_text.h"
#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_sprites.h"
#include "model/battle/match_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

// Sets both dimensions, so callers pass the measured height along to keep it unchanged.
void SetWidth(const Engine::Ref<Engine::SceneObject>& bar, float width, float height) {
  auto* obj = bar.Get();
  if (!obj) return;
  if (auto* rect = obj->GetRectTransform()) rect->SetSizeDelta({width, height});
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

// --- goal bar ---

// The bars and the score text are scene objects and components of the
// scene; the star pictures are sprites of its packs.
const Engine::FieldTable& GoalProgressBar::Fields() {
  using C = GoalProgressBar;
  using Engine::Field;
  // Built on the first call and shared by all instances; it holds member pointers, not values of
  // one widget.
  static const Engine::FieldTable table({
      Field("GoalBar", &C::GoalBar),
      Field("GoalDefenderBar", &C::GoalDefenderBar),
      Field("Stars", &C::Stars).Required(),
      Field("HotpotStars", &C::HotpotStars).Required(),
      // A sprite that names nothing keeps its place, as the pictures go by
      // star.
      Engine::Places("StarsHas", &C::StarsHas).Required(),
      Engine::Places("StarsEmpty", &C::StarsEmpty).Required(),
      Field("ScoreText", &C::ScoreText),
  });
  return table;
}

// Runs once, from OnStart or from the first update that needs it, whichever comes earlier. A
// second run would read back the zero width written below and lose the full width for good.
void GoalProgressBar::Measure() {
  if (_measured) return;
  _measured = true;
  for (std::size_t i = 0; i < Stars.size(); ++i)
    if (auto* star = Stars[i].Get(); star && i < StarsEmpty.size()) star->SetSprite(StarsEmpty[i]);
  for (auto& h : HotpotStars)
    if (auto* marker = h.Get()) marker->GetSceneObject().SetActive(false);
  // The size must be read before the bar is emptied; the defender bar has no measure of its own
  // and shares this one.
  if (auto* bar = GoalBar.Get())
    if (auto* rect = bar->GetRectTransform()) _barSize = rect->SizeDelta();
  SetWidth(GoalBar, 0, _barSize.y);
  SetWidth(GoalDefenderBar, 0, _barSize.y);
  // This length is the range of stars that UpdateStar and StarLit accept.
  _starHighlighted.assign(Stars.size(), false);
}

void GoalProgressBar::UpdateScore(std::int32_t score) {
  if (auto* text = ScoreText.Get()) text->UpdateText(std::to_string(score));
}

// With a full width of 200, a rate of 0.25 gives 50 and a rate of 1.4 gives 200.
void GoalProgressBar::UpdateScoreProgress(float rate, float rateDefender) {
  Measure();
  SetWidth(GoalBar, _barSize.x * Clamp01(rate), _barSize.y);
  SetWidth(GoalDefenderBar, _barSize.x * Clamp01(rateDefender), _barSize.y);
}

// Before Measure has run there are no entries, so the answer is false for any star.
bool GoalProgressBar::StarLit(std::int32_t star) const {
  const std::int32_t i = star - 1;
  return i >= 0 && static_cast<std::size_t>(i) < _starHighlighted.size() && _starHighlighted[i];
}

void GoalProgressBar::UpdateStar(std::int32_t star, bool highLight) {
  Measure();
  const std::int32_t i = star - 1;
  // The flags were sized from Stars, so this check also guards the index into Stars below.
  if (i < 0 || static_cast<std::size_t>(i) >= _starHighlighted.size()) return;
  Engine::Image* icon = Stars[i].Get();
  if (highLight == _starHighlighted[i]) return;  // a lit star pulses once per lighting
  // Recorded before the icon is looked at, so StarLit answers correctly even for a star without a
  // picture.
  _starHighlighted[i] = highLight;
  if (!icon) return;
  if (!highLight) {
    if (static_cast<std::size_t>(i) < StarsEmpty.size()) icon->SetSprite(StarsEmpty[i]);
    return;
  }
  auto& world = GetWorld();
  // Tweens are ended under both the object and the image, so that an earlier animation does not
  // compete with the new fade and pulse.
  world.Tweens().Kill(&icon->GetSceneObject());
  world.Tweens().Kill(icon);
  if (static_cast<std::size_t>(i) < StarsHas.size()) icon->SetSprite(StarsHas[i]);
  Engine::Tweens::Fade(*icon, 1, 0.3f);
  auto& tr = icon->GetTransform();
  // The pulse returns to the scale found here: from 0.5 it grows to 1 in 0.3 s and is back at 0.5
  // after another 0.3 s.
  const float s = tr.LocalScale().x;
  auto up = Engine::Tweens::Scale(tr, 2 * s, 0.3f);
  up->SetEase(Engine::Ease::OutQuad);
  // The callback runs later, when the star may be gone, so it holds a reference and checks it
  // instead of keeping the icon pointer.
  Engine::Ref<Engine::SceneObject> target = icon->GetSceneObject().GetRef();
  up->OnComplete([target, s] {
    if (auto* o = target.Get()) Engine::Tweens::Scale(o->GetTransform(), s, 0.3f)->SetEase(Engine::Ease::InQuad);
  });
}

void GoalProgressBar::InitializeBattleMatch(const Model::BattleMatchInfo* match, Vessa::DateTime now) {
  if (!match) return;
  // Has to come first: measuring hides the hotpot markers, and done later it would undo those
  // shown below.
  Measure();
  for (std::size_t i = 0; i < HotpotStars.size(); ++i)
    if (auto* marker = HotpotStars[i].Get())
      marker->GetSceneObject().SetActive(match->HasHotpot(now, static_cast<std::int32_t>(i) + 1));
  UpdateScoreProgress(0, 0);
  // Switched on again because HideTextTarget may have hidden it.
  if (auto* text = ScoreText.Get()) {
    text->GetSceneObject().SetActive(true);
    text->UpdateText(std::to_string(match->Score));
  }
}

void GoalProgressBar::HideTextTarget() {
  if (auto* text = ScoreText.Get()) text->GetSceneObject().SetActive(false);
}

// --- challenge reward preview ---

// The name, the digits and the markers are components of the scene; each
// star's rank digits sit in an object of their own, which hides when the
// star wins nothing.
const Engine::FieldTable& ChallengeRewardPreviewPanel::Fields() {
  using C = ChallengeRewardPreviewPanel;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("PlayerNameText", &C::PlayerNameText),
      Field("Score", &C::Score),
      Field("RewardRankStar1", &C::RewardRankStar1),
      Field("HotpotStar1", &C::HotpotStar1),
      Field("RewardRankStar2", &C::RewardRankStar2),
      Field("HotpotStar2", &C::HotpotStar2),
      Field("RewardRankStar3", &C::RewardRankStar3),
      Field("HotpotStar3", &C::HotpotStar3),
  });
  return table;
}

// Below 1 the whole holder is hidden, taking along whatever sits beside the digits, such as a
// caption. From 1 up only the digits are written; the holder's active state is left alone.
void ChallengeRewardPreviewPanel::ConfigValue(Vessa::Extensions::Tessel::DigiImageGroup* d, std::int32_t v) {
  if (!d) return;
  if (v < 1) {
    if (auto* parent = d->GetSceneObject().Parent()) parent->SetActive(false);
    return;
  }
  d->UpdateText(std::to_string(v));
}

// Fills the panel without showing or hiding it as a whole. A missing player name becomes an empty
// label.
void ChallengeRewardPreviewPanel::InitializeBattleMatch(const Model::BattleMatchInfo& match, std::int32_t myLevel,
                                                        Vessa::DateTime now) {
  // The name is another player's: its markup must not reach the label.
  if (auto* name = PlayerNameText.Get()) name->SetText(EscapeRichText(match.PlayerName.value_or("")));
  if (auto* score = Score.Get()) score->UpdateText(std::to_string(match.Score));
  ConfigValue(RewardRankStar1.Get(), match.GetRankWin(myLevel, 1));
  ConfigValue(RewardRankStar2.Get(), match.GetRankWin(myLevel, 2));
  ConfigValue(RewardRankStar3.Get(), match.GetRankWin(myLevel, 3));
  ShowHotpots(match.HasHotpot(now, 1), match.HasHotpot(now, 2), match.HasHotpot(now, 3));
}

// A hotpot on star n marks that star and the ones after it with index n - 1. With h1 and h3 set
// the markers show 0, 0, 2; with h2 alone the first stays hidden and the other two show 1.
void ChallengeRewardPreviewPanel::ShowHotpots(bool h1, bool h2, bool h3) {
  const std::array<Vessa::Extensions::Tessel::IndexedImage*, 3> markers{HotpotStar1.Get(), HotpotStar2.Get(),
                                                                        HotpotStar3.Get()};
  const auto show = [&](std::size_t from, int index) {
    for (std::size_t n = from; n < markers.size(); ++n)
      if (auto* m = markers[n]) {
        m->GetSceneObject().SetActive(true);
        m->UpdateIndex(index);
      }
  };
  for (auto* m : markers)
    if (m) m->GetSceneObject().SetActive(false);
  // Ascending order matters: a later star overwrites the index an earlier one spread to its
  // marker.
  if (h1) show(0, 0);
  if (h2) show(1, 1);
  if (h3) show(2, 2);
}

void ChallengeRewardPreviewPanel::SetGoalRewardVisible(bool visible) { GetSceneObject().SetActive(visible); }

// Only hiding is animated; showing puts the panel at full size at once.
void ChallengeRewardPreviewPanel::SetGoalRewardVisibleAnimated(bool visible) {
  auto& obj = GetSceneObject();
  // Without this, hiding an already hidden panel would make it appear just to shrink.
  if (!obj.ActiveSelf() && !visible) return;
  obj.SetActive(true);
  GetWorld().Tweens().Kill(&obj);
  // A shrink leaves the scale at zero, or part way if cut short, so both showing and a new shrink
  // start from full size.
  obj.GetTransform().SetLocalScale(Engine::Vector3::One());
  if (visible) return;
  auto shrink = Engine::Tweens::Scale(obj.GetTransform(), 0.0f, 0.5f);
  shrink->SetEase(Engine::Ease::InQuad);
  Engine::Ref<Engine::SceneObject> self = obj.GetRef();
  shrink->OnComplete([self] {
    if (auto* o = self.Get()) o->SetActive(false);
  });
}

// --- challenger bar ---

// The bar, the icon and the two texts are objects and components of the
// scene.
const Engine::FieldTable& ChallengerProgressBar::Fields() {
  using C = ChallengerProgressBar;
  static const Engine::FieldTable table({
      Engine::Field("ScoreBar", &C::ScoreBar),
      Engine::Field("NewIcon", &C::NewIcon),
      Engine::Field("TitleText", &C::TitleText),
      Engine::Field("ScoreText", &C::ScoreText),
  });
  return table;
}

void ChallengerProgressBar::MeasureBar() {
  if (auto* bar = ScoreBar.Get())
    if (auto* rect = bar->GetRectTransform()) _barSize = rect->SizeDelta();
}

void ChallengerProgressBar::OnStart() {
  MeasureBar();
  // Set after measuring, as the updates take this flag to mean that the full width is known.
  _started = true;
  if (auto* t = ScoreText.Get()) t->SetText("");
}

// The bar shows the defence score against the three-star score: 300 of 1200 fills a quarter. A
// three-star score below 1 counts as 1, which avoids dividing by zero.
void ChallengerProgressBar::SetupAssessment(bool hasLevelItem, bool isNew, std::int32_t highScore,
                                            std::int32_t defendScore, std::int32_t star3Score) {
  _myHighScore = hasLevelItem ? highScore : 0;
  _myDefendScore = defendScore;
  if (auto* icon = NewIcon.Get()) icon->SetActive(!hasLevelItem || isNew);
  if (auto* t = TitleText.Get()) t->SetText(Client::ClientText::TextOf("ClientText.Goal_MyDefendScore"));
  // Drawing before the start would write a zero width, which MeasureBar would then take for the
  // full one. The scores are already stored for later updates.
  if (!_started) {
    if (auto* t = ScoreText.Get()) t->SetText("");
    return;
  }
  // The full width stays the one measured at the start: measured again here
  // it would be the width the last update left.
  UpdateProgressBar(static_cast<float>(_myDefendScore) / static_cast<float>(std::max(star3Score, 1)));
  if (auto* t = ScoreText.Get()) t->SetText(std::to_string(_myDefendScore));
}

// Shows the better of the record and the running score. With a record of 1000, a score of 250
// shows 1000 and a quarter bar; 1200 shows 1200 and a full bar.
void ChallengerProgressBar::UpdateHighScore(float score) {
  if (!_started) return;
  if (auto* t = TitleText.Get()) t->SetText(Client::ClientText::TextOf("ClientText.Goal_MyHighScore"));
  if (auto* icon = NewIcon.Get()) icon->SetActive(false);
  if (auto* t = ScoreText.Get()) {
    const bool higher = score > static_cast<float>(_myHighScore);
    // Truncated; a score past the 32-bit range shows the range's end.
    std::int32_t shown = _myHighScore;
    // 2147483520 is the largest float below 2^31; converting a float of 2^31 or more to a 32-bit
    // integer is undefined.
    if (higher) shown = score >= 2147483520.0f ? INT32_MAX : static_cast<std::int32_t>(score);
    t->SetText(std::to_string(shown));
  }
  // Without a record there is nothing to divide by, and the bar is simply full.
  UpdateProgressBar(_myHighScore < 1 ? 1.0f : score / static_cast<float>(_myHighScore));
}

void ChallengerProgressBar::UpdateProgressBar(float rate) {
  // A score below zero leaves the bar empty rather than of negative width.
  SetWidth(ScoreBar, _barSize.x * std::clamp(rate, 0.0f, 1.0f), _barSize.y);
}

// --- boss preview ---

// One slot per boss shown, and the text under them: objects and a
// component of the scene.
const Engine::FieldTable& DefeatMonsterPreviewComponent::Fields() {
  using C = DefeatMonsterPreviewComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Slots", &C::Slots),
      Field("PreviewText", &C::PreviewText),
  });
  return table;
}

// Grows for 1 s, holds for `delay` seconds, then shrinks for 0.7 s and switches itself off; a
// delay of 2 makes 3.7 s in all.
void DefeatMonsterPreviewComponent::ShowPreview(const std::vector<std::string>& pieceKeys, float delay) {
  auto& obj = GetSceneObject();
  obj.SetActive(true);
  // Only the first rows, as many as there are slots, in key order.
  std::vector<std::shared_ptr<Infos::PieceInfo>> rows;
  for (const auto& key : pieceKeys) {
    if (rows.size() >= Slots.size()) break;
    // A key without a row takes up no slot: with two slots, a known, an unknown and a known key
    // fill both.
    if (auto info = Infos::PieceInfoManager::Global().GetInfo(key, false)) rows.push_back(info);
  }
  for (auto& s : Slots)
    if (auto* slot = s.Get()) slot->SetActive(false);
  // There are never more rows than slots, so the index stays in range.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* slot = Slots[i].Get();
    if (!slot) continue;
    Engine::SceneObject* shape = CreatePieceKindShape(*rows[i], slot);
    // A slot whose shape could not be made stays hidden.
    if (!shape) continue;
    slot->SetActive(true);
    shape->GetTransform().SetLocalPosition({0, 0, 0});
    if (auto* sprite = shape->GetComponentInChildren<Engine::SpriteRenderer>(true)) sprite->SortingOrder = 200;
  }
  if (auto* text = PreviewText.Get()) text->SetText(Client::ClientText::TextOf("ClientText.Game_Notice_LevelGoal_PopBoss"));
  auto& world = GetWorld();
  // Ends the tweens of an earlier preview, whose shrink would otherwise work against this one's
  // growth.
  world.Tweens().Kill(&obj);
  auto& tr = obj.GetTransform();
  tr.SetLocalScale({0, 0, 0});
  auto grow = Engine::Tweens::Scale(tr, 1.0f, 1.0f);
  grow->SetEase(Engine::Ease::OutBack);
  Engine::Ref<Engine::SceneObject> self = obj.GetRef();
  // The delay and the reference are captured by value, since this call has long returned when the
  // growth ends.
  grow->OnComplete([self, delay] {
    auto* o = self.Get();
    if (!o) return;
    auto shrink = Engine::Tweens::Scale(o->GetTransform(), 0.0f, 0.7f);
    shrink->SetEase(Engine::Ease::InOutCubic).SetDelay(delay);
    shrink->OnComplete([self] {
      if (auto* me = self.Get()) {
        me->SetActive(false);
        // Restores the normal size while hidden, so the object is not left at scale zero for
        // whoever activates it next.
        me->GetTransform().SetLocalScale(Engine::Vector3::One());
      }
    });
  });
}

}  // namespace Vavovi::Game
