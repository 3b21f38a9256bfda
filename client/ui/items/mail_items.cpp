/*
 * Draws the mail list and its rows, and sends the claim for a row's reward. The group filters
 * GameData.Mails down to those with content in the current language, destroys its old rows and
 * clones the template for the shown mails, giving a row its two positions before its mail. A row
 * then fills its texts, reward pictures and button from the mail state. A click sends MailIndex,
 * and the reply starts the reward animation and redraws the row. Drawing in both classes waits
 * until the component has started.
 */
#include "client/ui/items/mail_items.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/scene_helpers.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/ui/items/tab_item_support.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/localization_manager.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/task_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace Model = Vavovi::Model;
using Vavovi::Client::ClientText;
using Vessa::Extensions::Tessel::DigiImageGroup;

// Local y of the top row, and the distance between rows. The last shown mail takes the top, so
// with three mails rows 0, 1 and 2 stand at -678.64, -528.64 and -378.64.
constexpr float kMailTop = -378.64f;
constexpr float kMailStep = 150;
// Between one reward's last digit and the next reward's picture.
constexpr float kRewardGap = 20;

// How far right of its picture's pivot a reward's run (picture, then its
// count) ends, for a count of `glyphs` characters. Worked out from the
// digit group's own rule: a hidden group has no glyphs to measure yet.
float RewardRunEnd(const Engine::RectTransform& icon, const DigiImageGroup* digits, std::size_t glyphs) {
  float end = icon.GetRect().xMax();
  if (!digits || glyphs == 0) return end;
  const float width = digits->Width;
  const float n = static_cast<float>(glyphs);
  // Where the digits begin relative to the group's own position; 0 unless they are right or centre
  // aligned. With Width 20, three digits, centre alignment and a local x of 30, start is -30 and
  // last is 30 - 30 + 40 + 10 = 50.
  float start = 0;
  if (digits->AlignMode == Vessa::Extensions::Tessel::AlignModes::Right) start = -(width * n);
  else if (digits->AlignMode == Vessa::Extensions::Tessel::AlignModes::Center) start = -(width * n * 0.5f);
  // The local position is used as an offset from the picture's pivot, which needs the digit group
  // to be a direct child of the picture.
  const float last = digits->GetSceneObject().GetTransform().LocalPosition().x + start + width * (n - 1) + width / 2;
  // A short count can end left of the picture's right edge; the larger value keeps the next reward
  // clear of both.
  return std::max(end, last);
}

}  // namespace

// With three mails of which the middle one has no content in the language, the result is {0, 2}:
// the index is the row, the value the place in the full list.
std::vector<std::int32_t> ShownMailPositions(const std::vector<std::shared_ptr<Model::MailState>>& mails,
                                             std::string_view language) {
  std::vector<std::int32_t> out;
  for (std::size_t i = 0; i < mails.size(); ++i)
    if (Gui_Group_MailBehavior::CanMailDisplay(mails[i], language)) out.push_back(static_cast<std::int32_t>(i));
  return out;
}

// Counts full 24-hour spans, not calendar days: the division drops the remainder, so 47 hours give
// 1 and 23 hours give 0.
std::int32_t MailDaysAgo(Vessa::DateTime sent, Vessa::DateTime now) {
  const std::int64_t ticks = (now - sent).Ticks;
  return ticks <= 0 ? 0 : static_cast<std::int32_t>(ticks / Vessa::TimeSpan::TicksPerDay);
}

// ---- item ---------------------------------------------------------------------

const Engine::FieldTable& Gui_Item_MailBehavior::Fields() {
  using C = Gui_Item_MailBehavior;
  using Engine::Field;
  // Built on the first call and shared by all instances afterwards. The strings are the keys a
  // scene description uses, so renaming one breaks the scenes that name it.
  static const Engine::FieldTable table({
      Field("Title", &C::Title),
      Field("Content", &C::Content),
      Field("Time", &C::Time),
      Field("GetButtonText", &C::GetButtonText),
      Field("GoldItem", &C::GoldItem),
      Field("DiamondItem", &C::DiamondItem),
      Field("GoldItemNum", &C::GoldItemNum),
      Field("DiamondItemNum", &C::DiamondItemNum),
      Field("GetButton", &C::GetButton),
  });
  return table;
}

// Which mail and which of its items a row shows is the list's word, no
// scene key.
void Gui_Item_MailBehavior::CopyRunState(const Gui_Item_MailBehavior& o) {
  ItemIndex = o.ItemIndex;
  MailIndex = o.MailIndex;
}

// The click handler holds a handle instead of `this`, so a click that arrives after the row's end
// does nothing.
void Gui_Item_MailBehavior::UpdateDisplayOnStart() {
  if (auto* b = GetButton.Get()) {
    const Engine::Ref<Gui_Item_MailBehavior> self = GetRefAs<Gui_Item_MailBehavior>();
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnClaimClick();
    });
  }
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// The digits get their text even for an amount below 1, when picture and digits are both hidden,
// so no count of an earlier mail stays behind in them.
void Gui_Item_MailBehavior::ShowReward(std::int32_t amount, const Engine::Ref<Engine::Image>& icon,
                                       const Engine::Ref<DigiImageGroup>& digits) {
  TabSetShown(icon, amount >= 1);
  TabSetShown(digits, amount >= 1);
  if (auto* d = digits.Get()) d->UpdateText(std::to_string(amount));
}

// The rewards a mail carries stand side by side from the first one's place
// in the scene: a mail of diamonds alone shows them where the gold would
// stand, with no hole.
void Gui_Item_MailBehavior::PlaceRewards(std::int32_t golds, std::int32_t diamonds) {
  // The gold picture anchors the whole run, so without it nothing is moved, not even the diamonds.
  auto* first = GoldItem.Get();
  auto* firstRect = first ? first->GetSceneObject().GetRectTransform() : nullptr;
  if (!firstRect) return;
  // Left edge of the run. Gold, when shown, is put back where it already stands, so repeated calls
  // start from the same edge.
  float left = firstRect->AnchoredPosition().x + firstRect->GetRect().xMin();
  const std::pair<std::int32_t, std::pair<Engine::Image*, DigiImageGroup*>> runs[] = {
      {golds, {first, GoldItemNum.Get()}}, {diamonds, {DiamondItem.Get(), DiamondItemNum.Get()}}};
  for (const auto& [amount, parts] : runs) {
    auto* rect = parts.first ? parts.first->GetSceneObject().GetRectTransform() : nullptr;
    if (!rect || amount < 1) continue;
    // Lines up left edges, not pivots, since the pictures may differ in size. With gold at x -100
    // and xMin -15, left is -115; diamonds alone with xMin -20 go to -95, and their edge is at
    // -115 too.
    const float x = left - rect->GetRect().xMin();
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    left = x + RewardRunEnd(*rect, parts.second, std::to_string(amount).size()) + kRewardGap;
  }
}

// The mail's Time is compared with the device's UTC clock, so it has to be in UTC as well; a
// device clock that runs behind gives 0 days.
void Gui_Item_MailBehavior::SetTimeWord() {
  const auto& m = DisplayedData();
  if (!m) return;
  const Vessa::DateTime now = Vessa::Environment::CurrentDevice().UtcNow();
  if (auto* t = Time.Get()) t->SetText(Vavovi::Client::DateTimeHelper::GetDayAgo(MailDaysAgo(m->Time, now)));
}

void Gui_Item_MailBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& m = DisplayedData();
  if (!m) return;
  // The entry, its Title or its Content may be null; the text is then emptied, so nothing of an
  // earlier mail remains.
  const auto entry = m->GetContentOrDefault(Vessa::Extensions::Tessel::LocalizationManager::Language());
  if (auto* t = Title.Get()) t->SetText(entry && entry->Title ? *entry->Title : std::string());
  if (auto* t = Content.Get()) t->SetText(entry && entry->Content ? *entry->Content : std::string());
  ShowReward(m->RewardGolds, GoldItem, GoldItemNum);
  ShowReward(m->RewardDiamonds, DiamondItem, DiamondItemNum);
  PlaceRewards(m->RewardGolds, m->RewardDiamonds);
  auto* bind = GetButtonText.Get() ? GetButtonText.Get()->GetSceneObject().GetComponent<Vavovi::TextBindComponent>()
                                   : nullptr;
  // For a checked mail the button only stops reacting and changes its words; whether it is active
  // is not touched in this branch.
  if (m->MailChecked) {
    if (auto* b = GetButton.Get()) b->SetInteractable(false);
    if (bind) bind->UpdateClientTextInfo(*ClientText::GetButtonText_Claimed());
  } else {
    if (auto* b = GetButton.Get()) {
      b->SetInteractable(true);
      // A mail with neither gold nor diamonds has nothing to claim, so its button is hidden.
      b->GetSceneObject().SetActive(m->RewardGolds >= 1 || m->RewardDiamonds >= 1);
    }
    if (bind) bind->UpdateClientTextInfo(*ClientText::GetButtonText_Claim());
  }
  SetTimeWord();
}

// Sends the position in the full list, not the row number. Without a sender the click is dropped.
// The reply may come after the row is gone, so its handler goes through a handle and checks it
// first.
void Gui_Item_MailBehavior::OnClaimClick() {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::ClaimMailReward>();
  request->Index = MailIndex;
  const Engine::Ref<Gui_Item_MailBehavior> self = GetRefAs<Gui_Item_MailBehavior>();
  try {
    sender->SendClaimMailReward(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ClaimMailRewardResult>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::ClaimMailRewardResult>& result) {
              auto* me = self.Get();
              if (!me) return;
              if (auto fly = Vessa::Rez::RezBehaviour::Get<Vavovi::CurrencyFlyEffectComponent>()) {
                auto* button = me->GetButton.Get();
                // A missing result or button is passed on as null.
                fly->StartRewardFly(result ? result->Rewards.get() : nullptr,
                                    button ? &button->GetSceneObject() : nullptr, 0);
              }
              // MailChecked is not set here: the redraw shows whatever the mail state holds at
              // this moment.
              me->UpdateDisplay();
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ClaimMailReward : ") + e.what()));
  }
}

// ---- group --------------------------------------------------------------------

bool Gui_Group_MailBehavior::CanMailDisplay(const std::shared_ptr<Model::MailState>& mail, std::string_view language) {
  // A null mail is never shown, nor is one without content in exactly the language asked for.
  return mail && mail->GetContent(language) != nullptr;
}

const Engine::FieldTable& Gui_Group_MailBehavior::Fields() {
  using C = Gui_Group_MailBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("MailItem", &C::MailItem),
  });
  return table;
}

// Keeps the data, so a call made before the start is not lost: UpdateDisplay can draw it later.
void Gui_Group_MailBehavior::PerformDisplay(const std::shared_ptr<Model::GameData>& data) {
  data_ = data;
  UpdateDisplay();
}

void Gui_Group_MailBehavior::UpdateDisplay() {
  // Without data the present rows stay as they are.
  if (!IsStarted() || !data_) return;
  // The handles go first, since the rows they point to are destroyed below.
  items_.clear();
  const std::string language = Vessa::Extensions::Tessel::LocalizationManager::Language();
  const std::vector<std::int32_t> shown = ShownMailPositions(data_->Mails, language);
  // Children are walked from the last to the first, so removing one does not shift those still to
  // be visited.
  auto& world = GetWorld();
  // The template may sit under the group: it is kept.
  for (int c = GetSceneObject().ChildCount() - 1; c >= 0; --c)
    if (auto* child = GetSceneObject().GetChild(c); child && child != MailItem.Get()) world.Destroy(child);
  const auto* tmpl = MailItem.Get();
  const auto n = static_cast<std::int32_t>(shown.size());
  for (std::int32_t i = 0; i < n && tmpl; ++i) {
    auto* copy = world.Instantiate(tmpl, &GetSceneObject());
    if (!copy) continue;
    // The template may be inactive in the scene, and a copy would then be too.
    copy->SetActive(true);
    copy->GetTransform().SetLocalScale({1, 1, 1});
    copy->GetTransform().SetLocalPosition({0, kMailTop - kMailStep * static_cast<float>(n - 1 - i), 1});
    auto* item = copy->GetComponent<Gui_Item_MailBehavior>();
    if (!item) continue;
    // Both positions are set before the mail is shown. With shown = {0, 2}, row 1 gets ItemIndex 1
    // and MailIndex 2, and its claim names mail 2.
    item->ItemIndex = i;
    item->MailIndex = shown[static_cast<std::size_t>(i)];
    items_.push_back(item->GetRefAs<Gui_Item_MailBehavior>());
    item->PerformDisplay(data_->Mails[static_cast<std::size_t>(shown[static_cast<std::size_t>(i)])]);
  }
  // Taken from the number of shown mails, not of rows made: three mails give 450.
  height_ = static_cast<float>(n) * kMailStep;
}

// Rows are switched by their scroll position on every update, with -10 and 12 as limits; handles
// whose row is gone are skipped.
void Gui_Group_MailBehavior::OnUpdate() {
  for (const auto& ref : items_)
    if (auto* item = ref.Get())
      Vavovi::Client::GameObjectHelper::ScrollSetActive(item->GetSceneObject(), -10.0f, 12.0f, nullptr, nullptr);
}

}  // namespace VavoviScripts::GuiComponent
