/*
 * Turns quest and card supply signals into a sliding banner, and gives a light a repeating pulse
 * of growth and fading. A signal the banner accepts sets the caption first; then ShowQuest or
 * ShowCard drops the old card, restarts the slide and places the new card. The slides are measured
 * from the resting position taken in OnStart, so a notice can interrupt another at any point
 * without the banner drifting. Signal and tween callbacks hold the banner by handle and test it
 * before use. The light runs on its own clock in OnUpdate and starts each pulse from the scale it
 * had when created.
 */
#include "client/ui/dialogs/quest_notices.h"

#include <utility>

#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/reward_vo_helper.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "game/view/effects/effect_helper.h"
#include "model/core/model_data.h"
#include "model/player/state_records.h"
#include "model/quests/quest_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

constexpr float kNoticeQuietSeconds = 1;
constexpr float kBannerOffsetX = 250;
constexpr float kBannerSlideSeconds = 0.5f;
// With a slide of 0.5 s on either side, a notice that is not interrupted stays 0.5 + 2.5 + 0.5 =
// 3.5 s.
constexpr float kBannerHoldSeconds = 2.5f;
constexpr std::int32_t kWaveCopies = 3;
constexpr float kWaveScale = 5;
constexpr float kWaveSeconds = 1;
constexpr float kWaveGap = 0.2f;

}  // namespace

// ---- QuestNoticeTips ------------------------------------------------------------

const Engine::FieldTable& QuestNoticeTips::Fields() {
  using C = QuestNoticeTips;
  using Engine::Field;
  // Built once, on the first call. The card handle, the resting position and the enabled flag are
  // not listed, so they are no part of what a clone is given.
  static const Engine::FieldTable table({
      Field("IconSpace", &C::IconSpace),
      Field("CompleteText", &C::CompleteText),
      Field("Highlight", &C::Highlight),
  });
  return table;
}

void QuestNoticeTips::OnStart() {
  RezBehaviour::OnStart();
  GetSceneObject().SetActive(false);
  if (auto* highlight = Highlight.Get()) highlight->GetSceneObject().SetActive(false);
  auto& transform = GetSceneObject().GetTransform();
  // Has to be read before the first slide moves the object; later the current position may be
  // anywhere along the way.
  _originPosition = transform.LocalPosition();
  const auto self = GetRefAs<QuestNoticeTips>();
  auto& zozad = Zozad::Get();
  Listeners += zozad.QuestAdded.AddActionListener([self](const Vessa::NullableString& key) {
    auto* me = self.Get();
    if (!me || !me->_noticeEnabled) return;
    // The caption is set before the quest is looked up, so an unknown key changes the text of a
    // banner that ShowQuest then hides.
    me->SetCaption(Client::ClientText::QuestAdded());
    me->ShowQuest(key);
  });
  Listeners += zozad.QuestCompleted.AddActionListener([self](const Vessa::NullableString& key) {
    auto* me = self.Get();
    if (!me || !me->_noticeEnabled) return;
    me->SetCaption(Client::ClientText::QuestCompleted());
    me->ShowQuest(key);
    Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_QuestComplete")));
  });
  Listeners += zozad.QuestProgress.AddActionListener([self](const Vessa::NullableString& key) {
    auto* me = self.Get();
    if (!me || !me->_noticeEnabled) return;
    // Looked up before anything is touched: a quest that is unknown or wants no progress notice
    // leaves the banner on screen as it is, caption included.
    auto quest = Model::ModelData::GetObject<QuestModel::QuestInfo>(key);
    if (!quest || !quest->ProgressNotice) return;
    me->SetCaption(Client::ClientText::QuestProgress());
    me->ShowQuest(key);
  });
  Listeners += zozad.ReceiveCardSupply.AddActionListener(
      [self](const std::shared_ptr<Model::CardSupplyNotifyItem>& item) {
        auto* me = self.Get();
        if (!me || !me->_noticeEnabled) return;
        me->SetCaption(Client::ClientText::Notice_ReceiveCardSupply());
        // A null item becomes a null key, which ShowCard ignores.
        me->ShowCard(item ? item->Card : Vessa::NullableString());
      });
  // The banner is hidden now, and a hidden object's tweens stand still: the
  // quiet second is a plain delayed call, which holds the banner by handle.
  Engine::Tweens::DelayedCall(GetWorld(), kNoticeQuietSeconds, [self] {
    if (auto* me = self.Get()) me->_noticeEnabled = true;
  });
}

void QuestNoticeTips::OnDestroy() {
  RezBehaviour::OnDestroy();
  // Both slides and the hold between them are tweens on this transform, so one Kill ends them.
  GetWorld().Tweens().Kill(&GetSceneObject().GetTransform());
}

CardImageComponent* QuestNoticeTips::Card() const { return _cardImg.Get(); }

void QuestNoticeTips::SetCaption(const std::string& text) { DialogFrame::SetText(CompleteText, text); }

void QuestNoticeTips::TakeCard(CardImageComponent* card) {
  // With no card the banner shows its caption alone, and the handle stays empty as Begin left it.
  if (!card) return;
  _cardImg = card->GetRefAs<CardImageComponent>();
  auto& object = card->GetSceneObject();
  if (auto* space = IconSpace.Get()) object.SetParent(space, false);
  object.GetTransform().SetLocalPosition({0, 0, 0});
}

void QuestNoticeTips::Begin() {
  if (auto* old = _cardImg.Get()) GetWorld().Destroy(&old->GetSceneObject());
  // Cleared at once, so Card() returns null until a new card is taken.
  _cardImg = {};
}

void QuestNoticeTips::Slide() {
  auto& object = GetSceneObject();
  // Must be tested before SetActive(true) below, after which the banner would count as shown and
  // the wave would never play.
  if (!object.ActiveSelf())
    if (auto* highlight = Highlight.Get())
      Game::EffectHelper::WaveEffect(*highlight, object, kWaveCopies, kWaveScale, kWaveSeconds, kWaveGap);
  object.SetActive(true);
  auto& transform = object.GetTransform();
  // Without this a slide still running would go on moving the banner away from the start set
  // below.
  GetWorld().Tweens().Kill(&transform);
  const Engine::Vector3 start{_originPosition.x - kBannerOffsetX, _originPosition.y, _originPosition.z};
  transform.SetLocalPosition(start);
  const auto self = GetRefAs<QuestNoticeTips>();
  Engine::Tweens::MoveLocal(transform, _originPosition, kBannerSlideSeconds)
      ->SetEase(Engine::Ease::OutQuad)
      .OnComplete([self, start] {
        auto* me = self.Get();
        if (!me) return;
        // The hold is this tween's delay: the way out begins 0.5 + 2.5 = 3 s after the notice.
        Engine::Tweens::MoveLocal(me->GetSceneObject().GetTransform(), start, kBannerSlideSeconds)
            ->SetEase(Engine::Ease::InQuad)
            .SetDelay(kBannerHoldSeconds)
            .OnComplete([self] {
              if (auto* later = self.Get()) later->GetSceneObject().SetActive(false);
            });
      });
}

void QuestNoticeTips::ShowQuest(const Vessa::NullableString& questKey) {
  Begin();
  auto quest = Model::ModelData::GetObject<QuestModel::QuestInfo>(questKey);
  if (!quest) {
    GetSceneObject().SetActive(false);
    return;
  }
  // The wave and the cut happen before the card is made, so that the
  // card's own object is not among the tweens cut.
  Slide();
  // A quest without an icon, or a world without a card factory, still gets its banner and caption.
  if (quest->Icon) {
    if (auto factory = Get<ICardImageFactory>()) {
      auto reward = RewardVoHelper::CreateRewardVo(quest->Icon.get());
      bool isNew = false;
      if (reward) TakeCard(RewardVoHelper::CreateCard(factory.get(), reward.get(), isNew));
    }
  }
}

void QuestNoticeTips::ShowCard(const Vessa::NullableString& cardKey) {
  // Returning before Begin leaves a notice on screen with its card and its slide.
  if (!cardKey || cardKey->empty()) return;
  Begin();
  Slide();
  if (auto factory = Get<ICardImageFactory>()) TakeCard(factory->CreatePetCard(*cardKey));
}

// ---- QuestLightEffect ------------------------------------------------------------

const Engine::FieldTable& QuestLightEffect::Fields() {
  using C = QuestLightEffect;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("EndScale", &C::EndScale),
      Field("ScaleDuration", &C::ScaleDuration),
      Field("EffectTimeSpan", &C::EffectTimeSpan),
  });
  return table;
}

// Read here because during a pulse the object's scale is no longer its own.
void QuestLightEffect::OnCreate() { _lightScale = GetSceneObject().GetTransform().LocalScale(); }

void QuestLightEffect::KillPulse() {
  auto& tweens = GetWorld().Tweens();
  // The fade is tied to the image and the growth to the transform, so each needs its own Kill.
  if (auto* image = GetComponent<Engine::Image>()) tweens.Kill(image);
  tweens.Kill(&GetSceneObject().GetTransform());
}

void QuestLightEffect::SetLightEnable(bool enable) {
  _lightEnabled = enable;
  if (enable) {
    GetSceneObject().SetActive(true);
    // A full span on the clock makes the next update start a pulse at once instead of one span
    // later.
    _time = EffectTimeSpan;
    return;
  }
  KillPulse();
  GetSceneObject().SetActive(false);
  _time = 0;
}

void QuestLightEffect::OnUpdate() {
  _time += GetWorld().GetTime().DeltaTime();
  // Whole spans are taken off and the rest is kept, so pulses hold their rhythm: with a span of
  // 0.5, a clock at 1.3 goes to 0.3.
  if (_time < EffectTimeSpan) return;
  // A span of 0 or less would never bring the clock below it: one pulse a
  // frame then, and the clock restarts.
  if (EffectTimeSpan > 0) {
    while (_time >= EffectTimeSpan) _time -= EffectTimeSpan;
  } else {
    _time = 0;
  }
  // If ScaleDuration is longer than the span, the last pulse is still running here and would fight
  // the new one.
  KillPulse();
  auto& transform = GetSceneObject().GetTransform();
  transform.SetLocalScale(_lightScale);
  // Relative, so EndScale is added and does not replace the scale: 0.5 grows to 0.5 + 2 = 2.5 with
  // the default.
  Engine::Tweens::Scale(transform, Engine::Vector3{EndScale, EndScale, EndScale}, ScaleDuration)
      ->SetRelative()
      .SetEase(Engine::Ease::Linear);
  if (auto* image = GetComponent<Engine::Image>()) {
    // Undoes the last fade. It also sets the colour to white, so a tint given to the image does
    // not survive the first pulse.
    image->SetColor({1, 1, 1, 1});
    Engine::Tweens::Fade(*image, 0, ScaleDuration)->SetEase(Engine::Ease::Linear);
  }
}

}  // namespace Vavovi
