#pragma once
// The goal and challenge widgets of the head-up display: the score goal bar
// with its stars and hotpot markers, the challenge reward preview, and the
// boss preview pop-up.
//
// Threads: main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/datetime.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Vavovi::Model {
struct BattleMatchInfo;
}

namespace Vavovi::Game {

class GoalProgressBar final : public Engine::ComponentBase<GoalProgressBar> {
public:
  std::string_view TypeName() const override { return "GoalProgressBar"; }
  static const Engine::FieldTable& Fields();

  Engine::Ref<Engine::SceneObject> GoalBar;
  Engine::Ref<Engine::SceneObject> GoalDefenderBar;
  std::vector<Engine::Ref<Engine::Image>> HotpotStars;
  std::vector<Engine::Ref<Engine::Image>> Stars;
  std::vector<Engine::SpritePtr> StarsHas;
  std::vector<Engine::SpritePtr> StarsEmpty;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> ScoreText;

  void UpdateScore(std::int32_t score);
  void UpdateScoreProgress(float rate, float rateDefender);
  // `star` counts from 1; a star out of range changes nothing.
  void UpdateStar(std::int32_t star, bool highLight);
  // Shows hotpot marker n exactly when the match has a hotpot for star n at
  // `now`; nothing without a match.
  void InitializeBattleMatch(const Model::BattleMatchInfo* match, Vessa::DateTime now);
  void HideTextTarget();
  bool StarLit(std::int32_t star) const;
  // Starts the bar's measuring now (when the scene starts it).
  void Measure();

protected:
  void OnStart() override { Measure(); }

private:
  Engine::Vector2 _barSize;
  std::vector<bool> _starHighlighted;
  bool _measured = false;
};

class ChallengeRewardPreviewPanel final : public Engine::ComponentBase<ChallengeRewardPreviewPanel> {
public:
  std::string_view TypeName() const override { return "ChallengeRewardPreviewPanel"; }
  static const Engine::FieldTable& Fields();

  Engine::Ref<Engine::Text> PlayerNameText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Score;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> RewardRankStar1;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> HotpotStar1;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> RewardRankStar2;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> HotpotStar2;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> RewardRankStar3;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> HotpotStar3;

  // `myLevel` is the player's character level, `now` the server clock.
  void InitializeBattleMatch(const Model::BattleMatchInfo& match, std::int32_t myLevel, Vessa::DateTime now);
  // The same from the hotpot tests alone (hotpot[n-1] for star n).
  void ShowHotpots(bool h1, bool h2, bool h3);
  static void ConfigValue(Vessa::Extensions::Tessel::DigiImageGroup* d, std::int32_t v);
  void SetGoalRewardVisible(bool visible);
  void SetGoalRewardVisibleAnimated(bool visible);
};

// The player's own score bar of a challenge level. The board view only
// hides it; the level item's facts come from the caller.
class ChallengerProgressBar final : public Engine::ComponentBase<ChallengerProgressBar> {
public:
  std::string_view TypeName() const override { return "ChallengerProgressBar"; }

  Engine::Ref<Engine::SceneObject> ScoreBar;
  Engine::Ref<Engine::Text> TitleText;
  Engine::Ref<Engine::Text> ScoreText;
  Engine::Ref<Engine::SceneObject> NewIcon;

  // `hasLevelItem`/`isNew`: the player's playable level and whether it is
  // new; `highScore` its high score (0 without one); `defendScore` the
  // setup's own defence score; `star3Score` the setup's three-star score.
  void SetupAssessment(bool hasLevelItem, bool isNew, std::int32_t highScore, std::int32_t defendScore,
                       std::int32_t star3Score);
  // Nothing before the bar has started.
  void UpdateHighScore(float score);
  void UpdateProgressBar(float rate);
  bool Started() const { return _started; }
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void MeasureBar();
  Engine::Vector2 _barSize;
  std::int32_t _myDefendScore = 0;
  std::int32_t _myHighScore = 0;
  bool _started = false;
};

class DefeatMonsterPreviewComponent final : public Engine::ComponentBase<DefeatMonsterPreviewComponent> {
public:
  std::string_view TypeName() const override { return "DefeatMonsterPreviewComponent"; }
  static const Engine::FieldTable& Fields();

  std::vector<Engine::Ref<Engine::SceneObject>> Slots;
  Engine::Ref<Engine::Text> PreviewText;

  void ShowPreview(const std::vector<std::string>& pieceKeys, float delay);
};

}  // namespace Vavovi::Game
