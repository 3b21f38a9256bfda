#pragma once
// The battle's head-up display: counters, countdowns, stick indicators,
// notices and banners. It keeps no game state beyond what it last showed;
// the board, the stick, the pets and the scripts call it directly.
//
// Threads: main thread only; animation callbacks run in the tween phase.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/engine/digi_image_group.h"
#include "framework/engine/digi_sprite.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/datetime.h"
#include "model/pets/board_enums.h"
#include "model/pets/record_enums.h"
#include "game/rules/rule_enums.h"
#include "game/view/board_view/board_view_parts.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
}

namespace Vavovi::Game {

class IndicatorComponent final : public Engine::ComponentBase<IndicatorComponent>, public IBoardIndicator {
public:
  using DigiText = Vessa::Extensions::Tessel::DigiImageGroup;
  using DigiNumber = Vessa::Extensions::Tessel::DigiSprite;
  using IndexedImage = Vessa::Extensions::Tessel::IndexedImage;
  template <class T>
  using Ref = Engine::Ref<T>;
  using Obj = Engine::Ref<Engine::SceneObject>;

  std::string_view TypeName() const override { return "IndicatorComponent"; }

  // Scene elements (optional ones are marked; the others are expected).
  Ref<Engine::Button> StickIconButton;  // optional
  Obj SettingButton;
  Obj StepDisplay;
  Ref<IndexedImage> StepImageDisplay;
  Ref<DigiText> StepTextDisplay;
  Obj StepShieldDisplay;
  Ref<DigiText> StepShieldTextDisplay;
  Ref<IndexedImage> TowerImageDisplay;
  Ref<DigiText> TowerTextDisplay;
  Obj StickNumGroup;
  Ref<DigiText> StickNumTextDisplay;
  Ref<DigiText> StickMaxNumTextDisplay;
  Ref<DigiText> DishLenTextDisplay;
  Ref<DigiText> ScoreRateDisplay;
  Ref<Engine::Text> RestTime;
  Ref<Engine::Text> StepTime;  // optional
  Ref<Engine::Text> StepTimeBig;
  Obj MainBody;
  Obj ProgressBody;
  Ref<IndexedImage> Background;
  Engine::Color BackgroundColorDawn = Engine::Color::White();
  Engine::Color BackgroundColorDark = Engine::Color::White();
  Obj DownIndicator;
  Obj PierceIndicator;
  Obj StickTouchIndicator;
  Obj PopIndicator;
  Obj FullIndicator;
  Obj FinishIndicator;
  Obj ComboIndicator;
  Obj MascotIndicator;  // optional
  Obj MoveRotator;
  Ref<Engine::Text> StickOperationText;
  Obj PopRotator;
  Ref<Engine::SpriteRenderer> BlackScreen;
  Obj UndoButton;
  Ref<Engine::Button> ReplaySpeedButton;  // optional
  Obj PoppingIndicator;
  Ref<IndexedImage> MatchCountIndicator;
  Obj AutoFillClosedIndicator;
  Ref<DigiNumber> Combo;
  Ref<Engine::Text> BigNotifyText;
  Ref<Engine::Text> SmallNotifyText;
  Obj RankLvOne, RankLvTwo, RankLvThree;
  Obj LevelClear;
  Obj ReduceOneStep;
  Ref<Engine::Text> MySkillName;
  Ref<Engine::Text> DefenderSkillName;
  std::int32_t LvOneRank = 0, LvTwoRank = 1, LvThreeRank = 2;

  static constexpr Engine::Color Color_Transparent{1, 1, 1, 0};
  static constexpr Engine::Color Color_TransparentHalf{1, 1, 1, 0.5f};
  static constexpr Engine::Color Red{1, 0, 0, 1};
  static constexpr Engine::Color White = Engine::Color::White();
  // 30 s: the rest time turns red from here down.
  static constexpr std::int64_t RestTimeHurrySeconds = 30;
  static constexpr std::string_view ExtraTimeKey = "ClientText.ExtraTime_Prefix";
  // The word beside the combo count's digits, from the world's named art.
  static constexpr const char* ComboWordSprite = "Battle/ComboWord";

  // Set-up and counters.
  void Initialize() override;
  void UpdateBackground(std::int32_t index, Infos::SceneColorMode colorMode);
  void UpdateProfession(Model::PlayerSides, Model::CardProfession) {}
  void UpdateStepText(std::int32_t step, bool red);
  void UpdateStepShieldText(std::int32_t shield, bool ani);
  void UpdateTowerText(std::int32_t tower);
  void UpdateStickNumText(std::int32_t current, std::int32_t max);
  void HideStickNumText();
  void UpdateStickNumVisible(bool visible) override;
  void UpdateDishLenText(std::int32_t dishLen);
  void UpdateScoreRate(float scoreRate);
  void SetStepIndicatorVisible(bool visible);
  void SetSettingButtonVisible(bool visible) override;
  void SetAutoFillClosed(bool closed);

  // Shakes.
  void ShakeMainBody(float strength);
  void ShakeStep(float strength);
  void ShakeProgressBody();

  // Stick indicators.
  void HideStickIndicators() override;
  void ShowStickHintIndicator(float x, float y);
  bool HitStickInitIndicator(float x, float y) const;
  void HideStickHintIndicators() override;
  void ShowStickReadyToPop(std::int32_t count);
  void ShowStickFull(bool matched, bool showText) override;
  void ShowClickToMoveDown() override;
  void ShowBuffAttack();
  void ShowMatchCount(std::int32_t count);
  void HideMatchCount();
  void ShowStickDownRing(float duration);
  void SetStickIndicatorHighlight(bool highLight);
  void PopIndicatorAnimation(bool rotator, Engine::SceneObject* indicator, bool showRing);
  void PopRotatorAnimation();
  void MoveRotatorAnimation();
  void ClickToMoveAnimation() {}
  void ClickToPopAnimation() {}

  // Combo and pops.
  void ShowCombo(std::int32_t combo);
  void HideCombo();
  void ShowOneStepCombo();
  void ShowPopping();
  void ComboIndicatorAniOut();
  void ShowComboScore() {}

  // Undo, replay, skills, black screen.
  void ShowUndo();
  void HideUndo();
  void SetReplaySpeedButtonEnabled(bool enabled) override;
  // A watcher of a replay plays no move: the stick shows its state (full,
  // the match count) but never asks for the tap that pops or ends a move.
  void SetWatching(bool watching) override { _watching = watching; }
  bool Watching() const { return _watching; }
  void HandleReplaySpeedChanged();
  std::int32_t ReplaySpeed() const { return _replaySpeed; }
  void ShowSkillText(Model::PlayerSides side, const std::string& text);
  void HideSkillText();
  void ShowBlackScreen(float alpha, float duration);
  void HideBlackScreen(float duration);

  // Notices, banners and timers.
  void ShowScaleUp(Engine::SceneObject* obj, float scale, float duration, std::function<void()> onComplete);
  void ShowBigNotifyText(const std::string& text);
  void ShowBigNotifyText(const std::string& text, Engine::Color color, std::function<void()> onComplete);
  void ShowSmallNotifyText(const std::string& text);
  void ShowNotifyText(const std::string& text, bool big);
  void ShowDefendEditStart();
  void ShowRank(std::int32_t nowRank);
  void ShowLevelClear();
  void ShowReduceOneStep();
  void UpdateRestTime(Vessa::TimeSpan span, bool exTime);
  void HideRestTime();
  void SetRestTimeEnabled(bool enabled);
  void UpdateStepTime(std::int32_t seconds);
  void HideStepTime();

  // What tests and the board view read back.
  bool FullIndicatorShown() const override { return _fullIndicatorShown; }
  bool UndoShown() const { return _undoShown; }
  Engine::SceneObject* CurrentBanner() const { return _currentRankObj.Get(); }

protected:
  void OnStart() override;
  void OnDestroy() override;

public:
  // The elements named in a scene description, under their field names: the
  // objects, the text labels, the digit texts, the indexed images, the
  // combo count, the two buttons and the black screen's renderer.
  static const Engine::FieldTable& Fields();

private:
  void PopIn(Engine::SceneObject* indicator, bool pulse);
  void Shake(Engine::SceneObject* element, float strength);
  void KillTweens(Engine::SceneObject* obj) const;
  void KillTweens(const Obj& obj) const { KillTweens(obj.Get()); }
  void Pulse(Engine::SceneObject* obj, Engine::Vector3 from, Engine::Vector3 to, float duration) const;

  bool _init = false;
  std::int32_t _stepCache = 0;
  std::int32_t _stepShieldCache = 0;
  Engine::Vector3 _stepDisplay_scale{1, 1, 1};
  Engine::Vector3 _touchIndicatorScale{1, 1, 1};
  Engine::Vector3 _indicatorPos;
  Engine::Vector3 _indicatorScale{1, 1, 1};
  Engine::Vector3 _indicatorScaleBig{1.1f, 1.1f, 1.1f};
  Engine::Vector3 _rotatorScaleBig{1.1f, 1.1f, 1.1f};
  Engine::Vector3 _undoPos;
  Engine::Vector3 _undoPosOut;
  Engine::Vector3 _mascotScale{1, 1, 1}, _mascotScaleBig{1.2f, 1.2f, 1.2f};
  bool _fullIndicatorShown = false;
  bool _undoShown = false;
  bool _watching = false;
  std::int32_t _maxMatchCount = 0;
  Engine::Color _stepTimeColor = Engine::Color::White();
  std::int32_t _lastStepTime = 0;
  Engine::Vector3 _stepTimeBigScale{1, 1, 1};
  Obj _currentRankObj;
  Engine::Vector3 _comboOriginScale{1, 1, 1};
  std::int32_t _replaySpeed = 1;
  std::uint64_t stickIconClick_ = 0, replaySpeedClick_ = 0;
};

}  // namespace Vavovi::Game
