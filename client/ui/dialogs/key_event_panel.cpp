/*
 * Listens for three kinds of progress event and plays one sliding banner for whichever came last.
 * Each handler filters its event, clears the previous banner, picks a picture and builds the
 * message, then passes both to Announce, which activates the panel and starts the slide in
 * ShowEvent. Rejected events return before the clearing, so they leave a banner on screen
 * untouched. The slide runs between two positions recorded in OnCreate, and the completion of its
 * last tween hides the panel again.
 */
#include "client/ui/dialogs/key_event_panel.h"

#include <initializer_list>
#include <utility>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/format.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/model_data.h"
#include "model/quests/site_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::IndexedImage;

// Distance below the resting place at which the slide starts and ends: a panel resting at y 100
// waits at -200.
constexpr float kKeyEventDropY = 300;
constexpr float kKeyEventWaitSeconds = 0.5f;
constexpr float kKeyEventSlideSeconds = 0.5f;
constexpr float kKeyEventRestSeconds = 3;
// Added once per update without regard to the time passed, so ten updates turn the picture by -3.
constexpr float kKeyEventTurnPerFrame = -0.3f;

void ShowKeyEventIcon(const Engine::Ref<IndexedImage>& icon, bool shown) {
  if (auto* i = icon.Get()) i->GetSceneObject().SetActive(shown);
}

// The name fills the text's placeholder: "Opened {0}" with "the gold cat" gives "Opened the gold
// cat". A missing text gives an empty message, and the banner still shows.
std::string KeyEventMessage(const std::shared_ptr<Model::ClientTextInfo>& text, const std::string& name) {
  if (!text) return {};
  return text->GetTextFormat(std::initializer_list<Vessa::FormatArg>{name});
}

}  // namespace

const Engine::FieldTable& KeyEventPanel::Fields() {
  using C = KeyEventPanel;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("SystemIcon", &C::SystemIcon),
      Field("NpcIcon", &C::NpcIcon),
      Field("ProfessionIcon", &C::ProfessionIcon),
      Field("RotateBG", &C::RotateBG),
      Field("MessageText", &C::MessageText),
  });
  return table;
}

// Compares the numeric values, so everything from ShopCard to Guild is refused, both ends
// included. This leans on the enum's order: a system inserted between the two would be silent as
// well.
bool KeyEventPanel::CanGameSystemShow(Model::GameSystemEnum gameSystem) {
  const auto v = static_cast<std::int32_t>(gameSystem);
  return v < static_cast<std::int32_t>(Model::GameSystemEnum::ShopCard) ||
         v > static_cast<std::int32_t>(Model::GameSystemEnum::Guild);
}

void KeyEventPanel::OnCreate() {
  RezBehaviour::OnCreate();
  // Read before ShowEvent first moves the panel; taken later, it could record a point in the
  // middle of a slide as the resting place.
  _originPosition = GetSceneObject().GetTransform().LocalPosition();
  _aniInPosition = {_originPosition.x, _originPosition.y - kKeyEventDropY, _originPosition.z};
}

void KeyEventPanel::OnStart() {
  RezBehaviour::OnStart();
  // Deactivates the panel's own object. The subscriptions below still reach it, and Announce
  // activates it again.
  ResetStatus();
  auto cache = VavoviClientGlobal::DataCache();
  if (!cache) return;
  // The listeners hold a reference and look it up at each call, so one that outlives the panel
  // finds null instead of a dead pointer.
  const auto self = GetRefAs<KeyEventPanel>();
  Listeners += cache->OpenGameSystemUpdated.AddListener(
      [self](const std::shared_ptr<Protocol::OpenGameSystemNotify>& n) {
        if (auto* me = self.Get()) me->OnGameSystemOpened(n);
      });
  Listeners += cache->SiteAdded.AddListener([self](const std::shared_ptr<QuestModel::PlayerSiteItem>& s) {
    if (auto* me = self.Get()) me->OnSiteAdded(s);
  });
  Listeners += cache->ProfessionUnlocked.AddListener(
      [self](const std::shared_ptr<Protocol::ProfessionUnlockNotify>& n) {
        if (auto* me = self.Get()) me->OnProfessionUnlocked(n);
      });
}

void KeyEventPanel::OnUpdate() {
  if (auto* bg = RotateBG.Get()) {
    auto& t = bg->GetSceneObject().GetTransform();
    t.SetLocalRotation(t.LocalRotation() + kKeyEventTurnPerFrame);
  }
}

void KeyEventPanel::OnDisable() {
  // Deactivation by ResetStatus or at the end of the slide out lands here, so the next banner
  // starts turning from 0.
  if (auto* bg = RotateBG.Get()) bg->GetSceneObject().GetTransform().SetLocalRotation(0);
}

// Clearing all three icons before a handler shows its own keeps at most one visible. Running
// tweens are not stopped here; ShowEvent does that.
void KeyEventPanel::ResetStatus() {
  GetSceneObject().SetActive(false);
  ShowKeyEventIcon(SystemIcon, false);
  ShowKeyEventIcon(NpcIcon, false);
  ShowKeyEventIcon(ProfessionIcon, false);
}

void KeyEventPanel::Announce(IndexedImage* icon, const std::string& message) {
  GetSceneObject().SetActive(true);
  // The caller has already chosen the sprite. Without an icon the banner shows its text alone.
  if (icon) icon->GetSceneObject().SetActive(true);
  DialogFrame::SetText(MessageText, message);
  ShowEvent();
}

void KeyEventPanel::OnGameSystemOpened(const std::shared_ptr<Protocol::OpenGameSystemNotify>& notify) {
  if (!notify || !CanGameSystemShow(notify->GameSystem)) return;
  ResetStatus();
  auto* icon = SystemIcon.Get();
  // The enum value doubles as the sprite index: GoldCat is 0 and shows the first picture.
  if (icon) icon->UpdateIndex(static_cast<int>(notify->GameSystem));
  const std::string name = Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(notify->GameSystem));
  Announce(icon, KeyEventMessage(Client::ClientText::GetKeyEvent_SystemOpened(), name));
}

void KeyEventPanel::OnSiteAdded(const std::shared_ptr<QuestModel::PlayerSiteItem>& site) {
  if (!site) return;
  auto info = Model::ModelData::GetObject<QuestModel::SiteInfo>(site->Site);
  // An unknown site, an absent or empty character and a switched-off notice all end here, before
  // ResetStatus.
  if (!info || !info->SiteNpc || info->SiteNpc->empty() || !info->ShowUnlockNotice) return;
  ResetStatus();
  auto* icon = NpcIcon.Get();
  // Chosen by sprite name, not by index as in the other two handlers, so the sprite must be named
  // like the character's key.
  if (icon) icon->UpdateName(*info->SiteNpc);
  const std::string name = Client::TextHelper::GetText<QuestModel::SiteInfo>(site->Site.value_or(std::string()));
  // Sites share the sentence of opened systems; only the name and the icon differ.
  Announce(icon, KeyEventMessage(Client::ClientText::GetKeyEvent_SystemOpened(), name));
}

void KeyEventPanel::OnProfessionUnlocked(const std::shared_ptr<Protocol::ProfessionUnlockNotify>& notify) {
  // Unlike the other two events, a profession passes no filter beyond the null check.
  if (!notify) return;
  ResetStatus();
  auto* icon = ProfessionIcon.Get();
  if (icon) icon->UpdateIndex(static_cast<int>(notify->Profession));
  const std::string name = Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(notify->Profession));
  Announce(icon, KeyEventMessage(Client::ClientText::GetKeyEvent_ProfessionUnlocked(), name));
}

void KeyEventPanel::ShowEvent() {
  auto& transform = GetSceneObject().GetTransform();
  // Stops what is left of an earlier banner, be it the slide in or the waiting slide out.
  // Otherwise the old slide out would pull the new banner down and hide it.
  GetWorld().Tweens().Kill(&transform);
  transform.SetLocalPosition(_aniInPosition);
  const auto self = GetRefAs<KeyEventPanel>();
  // From the event: 0.5 s wait, 0.5 s up, 3 s rest, 0.5 s down, hidden at 4.5 s. The slide out is
  // created only when the slide in completes, so killing the first tween also prevents the second.
  Engine::Tweens::MoveLocal(transform, _originPosition, kKeyEventSlideSeconds)
      ->SetEase(Engine::Ease::OutQuad)
      .SetDelay(kKeyEventWaitSeconds)
      .OnStart([] { Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_KeyEvent"))); })
      .OnComplete([self] {
        auto* me = self.Get();
        if (!me) return;
        Engine::Tweens::MoveLocal(me->GetSceneObject().GetTransform(), me->_aniInPosition, kKeyEventSlideSeconds)
            ->SetEase(Engine::Ease::InQuad)
            .SetDelay(kKeyEventRestSeconds)
            .OnComplete([self] {
              if (auto* later = self.Get()) later->GetSceneObject().SetActive(false);
            });
      });
}

}  // namespace Vavovi
