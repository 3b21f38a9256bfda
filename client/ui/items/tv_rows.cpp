/*
 * Builds a vertical list of recorded battles, one row per battle with two groups of small pet
 * cards, and reacts to taps on them. The group takes the list and hands one record to each row,
 * and the row hands one pet to each card. Rows and cards are held through weak-style refs that are
 * tested with Get() before use, and both levels reuse the objects they already have and destroy
 * the leftovers. Displays that arrive before an object has started return early, so the scene
 * fields are filled only after start. The two functions at the end register the producers from
 * which rows and cards are made.
 */
#include "client/ui/items/tv_rows.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client/app/support_services.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/main_screen_seams.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/scene_helpers.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/ui/items/battle_rows.h"
#include "client/ui/items/item_scene_refs.h"
#include "client/ui/items/tab_item_support.h"
#include "client/viewobjects/card_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/pets/pet_info.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace Model = Vavovi::Model;
using Vavovi::Client::StringHelper;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;

// Row k sits at kTVRowTop - kTVRowStep * k, so the first three rows are at -354, -504 and -654.
// The group's height uses the same step.
constexpr float kTVRowStep = 150;
constexpr float kTVRowTop = -354;
// Set on the card object when it is made. The card image inside is kept at scale 1, so it takes
// its final size from this value alone.
constexpr float kTVCardScale = 0.13f;

// Gives null for an index outside the list instead of reading past it: with four sprites, index 3
// gives the last one and index 4 or -1 gives null. Callers pass values straight from the record,
// so the range has to be checked here.
Engine::SpritePtr TVSpriteAt(const std::vector<Engine::SpritePtr>& sprites, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < sprites.size() ? sprites[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

}  // namespace

// ---- card ---------------------------------------------------------------------

const Engine::FieldTable& Gui_Item_TVCardBehavior::Fields() {
  using C = Gui_Item_TVCardBehavior;
  using Engine::Field;
  // Built once, on the first call, and shared by all cards; being static, it stays valid behind
  // the returned reference.
  static const Engine::FieldTable table({
      Field("CardImage", &C::CardImage),
      // A card may take no tap.
      Field("MenuBtn", &C::MenuBtn).Optional(),
      Field("CardLevel", &C::CardLevel),
      Field("LevelBg", &C::LevelBg),
      Field("Light", &C::Light),
      Field("RareBackgrounds", &C::RareBackgrounds).Required(),
      Field("RareStrengthens", &C::RareStrengthens).Required(),
  });
  return table;
}

void Gui_Item_TVCardBehavior::UpdateDisplayOnStart() {
  if (auto* toggle = MenuBtn.Get()) {
    // The listener holds a ref, not a raw this, so a toggle event that comes after the card is
    // gone finds null and does nothing.
    const Engine::Ref<Gui_Item_TVCardBehavior> self = GetRefAs<Gui_Item_TVCardBehavior>();
    toggle->OnValueChanged.Add([self](bool on) {
      if (auto* me = self.Get()) me->MenuDisplay(on);
    });
  }
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_Item_TVCardBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& p = DisplayedData();
  if (!p) return;
  // A card is reused for other pets, so the light is stopped first and started again below only
  // when the new pet has Strengthen of 1 or more. Without this, the light of an earlier pet would
  // go on playing.
  if (auto* light = Light.Get()) light->Stop();
  if (auto* level = CardLevel.Get()) level->UpdateText(std::to_string(p->Level));
  // A pet the configuration does not know keeps the plain Normal look.
  const auto info = p->GetPetObject();
  const int rare = info ? static_cast<int>(info->Rare) : 0;
  if (auto* bg = LevelBg.Get()) {
    // Strengthen picks the sprite list and rarity picks the entry: rarity 2 with Strengthen 0
    // takes RareBackgrounds[2], with Strengthen 1 it takes RareStrengthens[2] and plays the light.
    if (p->Strengthen < 1) {
      bg->SetSprite(TVSpriteAt(RareBackgrounds, rare));
    } else {
      bg->SetSprite(TVSpriteAt(RareStrengthens, rare));
      if (auto* light = Light.Get()) light->Play();
    }
  }
  const std::string key = p->Pet.value_or("");
  // The image is made once and afterwards only loaded with another key. If the factory is absent
  // or returns null, cardItem_ stays empty and the next display tries again.
  if (auto* card = cardItem_.Get()) {
    card->LoadPetCard(key);
  } else if (auto factory = Get<Vavovi::ICardImageFactory>()) {
    if (auto* made = factory->CreatePetCard(key)) {
      // The parent is set before the local scale and position, because those are relative to it.
      if (auto* parent = CardImage.Get()) made->GetSceneObject().SetParent(parent, false);
      made->GetTransform().SetLocalScale({1, 1, 1});
      made->GetTransform().SetLocalPosition({0, 0, 0});
      cardItem_ = made->GetRefAs<Vavovi::CardImageComponent>();
    }
  }
}

void Gui_Item_TVCardBehavior::MenuDisplay(bool on) {
  // Switching the toggle back off below may report a change too; that call carries false and ends
  // here, so one tap opens the info once.
  if (!on) return;
  Vavovi::Zozad::Get().PlaySound.Invoke(Vessa::NullableString("UI_PopUp"));
  ClickInfo();
  // Turns the toggle back off so that it works like a button: the next tap is again a change to
  // on.
  if (auto* toggle = MenuBtn.Get()) toggle->SetIsOn(false);
}

// Opens nothing itself: it packs the displayed pet with the Show state and leaves the rest to
// whatever handles CardInfoVo in the global mapper.
void Gui_Item_TVCardBehavior::ClickInfo() {
  auto vo = std::make_shared<Vavovi::ClientModel::CardInfoVo>();
  vo->Pet = DisplayedData();
  vo->State = Vavovi::ClientModel::CardUseState::Show;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// ---- entry --------------------------------------------------------------------

const Engine::FieldTable& Gui_Item_TVBattleBehavior::Fields() {
  using C = Gui_Item_TVBattleBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("TitleL", &C::TitleL),
      Field("TitleR", &C::TitleR),
      Field("Time", &C::Time),
      Field("TitleLBtn", &C::TitleLBtn),
      Field("TitleRBtn", &C::TitleRBtn),
      Field("ReplayButton", &C::ReplayButton),
      Field("ShareButton", &C::ShareButton),
      Field("LevelAttack", &C::LevelAttack),
      Field("LevelDefend", &C::LevelDefend),
      Field("TowerCount", &C::TowerCount),
      Field("TowerIconGroup", &C::TowerIconGroup),
      Field("CardGroupL", &C::CardGroupL),
      Field("CardGroupR", &C::CardGroupR),
      Field("DefendStatus", &C::DefendStatus),
      Field("AttackStar", &C::AttackStar),
      Field("AttackProfessionIcon", &C::AttackProfessionIcon),
      Engine::Places("Stars", &C::Stars).Required(),
  });
  return table;
}

void Gui_Item_TVBattleBehavior::UpdateDisplayOnStart() {
  const Engine::Ref<Gui_Item_TVBattleBehavior> self = GetRefAs<Gui_Item_TVBattleBehavior>();
  // Attaches a tap to a button if the button is there. The tap receives the row as a parameter and
  // is run only while the ref still finds it, so the lambdas below need no capture of their own.
  auto bind = [&](const Engine::Ref<Engine::Button>& button, auto tap) {
    if (auto* b = button.Get())
      b->OnClick.Add([self, tap] {
        if (auto* me = self.Get()) tap(*me);
      });
  };
  // The info taps read the record when tapped.
  bind(TitleLBtn, [](Gui_Item_TVBattleBehavior& me) {
    if (const auto& d = me.DisplayedData(); d && d->Replay) me.ShowBriefInfo(d->Replay->PlayerId);
  });
  bind(TitleRBtn, [](Gui_Item_TVBattleBehavior& me) {
    if (const auto& d = me.DisplayedData(); d && d->Replay) me.ShowBriefInfo(d->Replay->DefenderId);
  });
  bind(ShareButton, [](Gui_Item_TVBattleBehavior& me) { me.OnShareClick(); });
  bind(ReplayButton, [](Gui_Item_TVBattleBehavior& me) { me.OnReplayClick(); });
  // The subscription is stored in Listeners with the row's others. shareButtonVisible_ is used
  // without a null check, so it has to be in place before the row starts.
  Listeners += shareButtonVisible_->AddListener(Vessa::Callback<void(const bool&)>([self](const bool&) {
    if (auto* me = self.Get()) me->ApplyShareRule();
  }));
  // Sets the button's state at once, as the listener above only answers to later changes.
  ApplyShareRule();
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// Shows the share button only when every condition holds: a guild in the data cache, the guild
// server flag, shareButtonVisible_, and a record with a non-empty StorageId. It is evaluated at
// start, at each display and when shareButtonVisible_ changes; the other values are simply read at
// those moments.
void Gui_Item_TVBattleBehavior::ApplyShareRule() {
  const auto& d = DisplayedData();
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  TabSetShown(ShareButton, cache && cache->Guild() && Vavovi::Zozad::Get().IsInGuildServer.Value() &&
                               shareButtonVisible_->Value() && d && d->StorageId && !d->StorageId->empty());
}

void Gui_Item_TVBattleBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& d = DisplayedData();
  if (!d) return;
  // A listed battle without its replay shows its time and nothing of the
  // sides.
  const auto& r = d->Replay;
  const std::int32_t towers = r ? r->TowerCount : 0;
  if (auto* t = TowerCount.Get()) t->UpdateText(std::to_string(towers));
  TabSetShown(TowerIconGroup, towers > 0);
  static const std::vector<std::shared_ptr<Model::PlayerPetItem>> kNoPets;
  // The empty list makes SetListPet remove the cards that an earlier record left in this reused
  // row.
  SetListPet(r ? r->PlayerPets : kNoPets, attackPets_, CardGroupL);
  SetListPet(r ? r->DefenderPets : kNoPets, defendPets_, CardGroupR);
  if (r) {
    if (auto* l = LevelAttack.Get()) l->UpdateText(std::to_string(r->PlayerCharLevel));
    if (auto* l = LevelDefend.Get()) l->UpdateText(std::to_string(r->DefenderCharLevel));
    // Names are escaped so that markup characters in them appear as plain text.
    if (auto* t = TitleL.Get()) t->SetText(StringHelper::EscapeRichText(r->GetPlayerDisplayName()));
    if (auto* t = TitleR.Get()) t->SetText(StringHelper::EscapeRichText(r->GetDefenderDisplayName()));
    if (auto* icon = AttackProfessionIcon.Get()) icon->UpdateIndex(static_cast<int>(r->PlayerProfession));
  }
  const std::int32_t star = r ? r->Star : 0;
  // Exactly one of the two marks is shown: DefendStatus for zero stars, AttackStar for any other
  // value.
  TabSetShown(DefendStatus, star == 0);
  TabSetShown(AttackStar, star != 0);
  // The star count is the index itself, not count minus one, so 2 stars take Stars[2]. A count
  // beyond the list sets a null sprite.
  if (auto* image = AttackStar.Get()) image->SetSprite(TVSpriteAt(Stars, star));
  if (auto* t = Time.Get()) t->SetText(Vavovi::Client::DateTimeHelper::GetNowSpanString(d->Time, TabServerNow()));
  ApplyShareRule();
}

// Fills one side with a card per pet, taking living old cards in order before making new ones.
// With six cards and four pets, the first four cards are refilled and the last two destroyed; with
// four cards and six pets, two are made. On return, cards lists exactly the cards in use, in the
// order of pets.
void Gui_Item_TVBattleBehavior::SetListPet(const std::vector<std::shared_ptr<Model::PlayerPetItem>>& pets,
                                           std::vector<Engine::Ref<Gui_Item_TVCardBehavior>>& cards,
                                           const Engine::Ref<Engine::SceneObject>& parent) {
  // The spare cards of this one call. Kept here rather than in a list all
  // entries share: a card destroyed while another entry runs its update
  // can never be handed out from it.
  std::vector<Engine::Ref<Gui_Item_TVCardBehavior>> spare = std::move(cards);
  cards.clear();
  std::size_t next = 0;
  for (const auto& pet : pets) {
    Gui_Item_TVCardBehavior* card = nullptr;
    // Passes over refs whose card has already been destroyed until a living one turns up or the
    // list ends.
    while (next < spare.size() && !card) {
      card = spare[next].Get();
      // Emptying the slot marks the card as taken; otherwise the closing loop would destroy a card
      // that is in use.
      spare[next++] = {};
    }
    if (!card) {
      card = ItemRefs::ProduceView<Gui_Item_TVCardBehavior>("Gui_Item_TVCardBehavior", {});
      if (card) {
        if (auto* p = parent.Get()) card->GetSceneObject().SetParent(p, false);
        // Only new cards need parent and scale, since reused ones keep both from when they were
        // made.
        card->GetTransform().SetLocalScale({kTVCardScale, kTVCardScale, kTVCardScale});
      }
    }
    // When no card can be produced, this pet is left out and the others are still shown.
    if (!card) continue;
    card->PerformDisplay(pet);
    cards.push_back(card->GetRefAs<Gui_Item_TVCardBehavior>());
  }
  for (const auto& s : spare)
    if (auto* card = s.Get()) card->GetWorld().Destroy(&card->GetSceneObject());
}

void Gui_Item_TVBattleBehavior::ShowBriefInfo(std::int64_t playerId) {
  if (auto info = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IInfoCacheService>()) info->ShowPlayerInfo(playerId, false);
}

void Gui_Item_TVBattleBehavior::OnShareClick() {
  const auto& d = DisplayedData();
  // Checks the StorageId again at the tap, so the share call never gets a missing or empty id.
  if (d && d->StorageId && !d->StorageId->empty()) Vavovi::Zozad::Get().ShareReplay.Invoke(d->StorageId);
}

// Plays from the record if it already holds a replay, otherwise fetches it by StorageId. Without
// an id there is nothing to ask for, and the player sees the not-exist text.
void Gui_Item_TVBattleBehavior::OnReplayClick() {
  // A copy of the pointer, not a reference: it keeps working on the tapped record even if the row
  // is given another one before the answer arrives.
  const auto d = DisplayedData();
  if (!d) return;
  if (d->Replay && d->Replay->Record) {
    PlayWatchedReplay(d);
    return;
  }
  if (!d->StorageId || d->StorageId->empty()) {
    ShowOkText(Vavovi::Client::ClientText::Key_ReplayNotExist);
    return;
  }
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::GetBattleReplay>();
  request->ReplayStorageId = d->StorageId;
  const Engine::Ref<Gui_Item_TVBattleBehavior> self = GetRefAs<Gui_Item_TVBattleBehavior>();
  try {
    // The answer keeps the fetched replay in the listed record, which the
    // data cache holds; the battle starts only while the row still lives.
    sender->SendGetBattleReplay(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::GetBattleReplayResult>&)>(
            [d, self](const std::shared_ptr<Vavovi::Protocol::GetBattleReplayResult>& result) {
              // Done before the row is checked, so the fetched replay is kept even if the row is
              // gone. A later tap on this record then finds it and sends no second request.
              if (result && result->Replay && result->Replay->Replay) d->Replay = result->Replay->Replay;
              if (!self.Get()) return;
              if (d->Replay && d->Replay->Record) PlayWatchedReplay(d);
              else ShowOkText(Vavovi::Client::ClientText::Key_ReplayNotExist);
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    // Reached by exceptions thrown while the request is being sent and its handlers attached; they
    // are logged and do not leave the tap. Failures reported through the answer go to the error
    // handler above.
    Vessa::Logs::LogError(Vessa::Boxed(std::string("GetBattleReplay : ") + e.what()));
  }
}

// ---- group --------------------------------------------------------------------

void Gui_Group_TVBattleBehavior::PerformDisplay(const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& items) {
  // Stored before the started check in UpdateDisplay, so a list given too early is kept for a
  // display after start.
  list_ = items;
  UpdateDisplay();
}

// Shows the last list entry at the top and entry 0 at the bottom, then destroys the rows no entry
// claimed.
void Gui_Group_TVBattleBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  // The rows are top first, so the row that showed entry i sits at
  // old - 1 - i: each entry keeps its row (and its cards) across displays.
  std::vector<Engine::Ref<Gui_Item_TVBattleBehavior>> spare = std::move(items_);
  items_.clear();
  const int old = static_cast<int>(spare.size());
  // Used below to index list_, so it must not exceed the list's size.
  const int n = NotifyRowCount(list_.size());
  for (int i = n - 1, k = 0; i >= 0; --i, ++k) {
    Gui_Item_TVBattleBehavior* item = nullptr;
    // With 3 old rows and 5 entries, entries 4 and 3 give -2 and -1 and get new rows, while entry
    // 2 takes old row 0. With 5 old rows and 3 entries, entry 2 takes old row 2, and rows 0 and 1
    // are left over.
    if (const int at = old - 1 - i; at >= 0 && spare[static_cast<std::size_t>(at)].Get()) {
      item = spare[static_cast<std::size_t>(at)].Get();
      // The row now belongs to items_; leaving it in spare would have it destroyed at the end.
      spare[static_cast<std::size_t>(at)] = {};
    } else {
      item = ItemRefs::ProduceView<Gui_Item_TVBattleBehavior>("Gui_Item_TVBattleBehavior", {});
      if (item) {
        item->GetSceneObject().SetParent(&GetSceneObject(), false);
        item->GetTransform().SetLocalScale({1, 1, 1});
      }
    }
    if (!item) continue;
    items_.push_back(item->GetRefAs<Gui_Item_TVBattleBehavior>());
    Vavovi::Client::GameObjectHelper::ScrollSetActive(item->GetSceneObject(), -9.5f, 9.5f, nullptr, nullptr);
    item->GetTransform().SetLocalPosition({0, kTVRowTop - kTVRowStep * static_cast<float>(k), 1});
    item->PerformDisplay(list_[static_cast<std::size_t>(i)]);
  }
  for (const auto& s : spare)
    if (auto* item = s.Get()) item->GetWorld().Destroy(&item->GetSceneObject());
  // Counted from n, so 4 entries give 600, whether or not each row could be produced.
  height_ = static_cast<float>(n) * kTVRowStep;
}

// Repeats the call for the rows on each update, as their place changes with scrolling, with wider
// bounds than the -9.5 and 9.5 used when a row is filled.
void Gui_Group_TVBattleBehavior::OnUpdate() {
  for (const auto& ref : items_)
    if (auto* item = ref.Get())
      Vavovi::Client::GameObjectHelper::ScrollSetActive(item->GetSceneObject(), -10.0f, 11.0f, nullptr, nullptr);
}

// The registrations go into the caller's list, so the caller decides how long they are held. The
// names match those that ProduceView is called with above.
void ProvideTVRowProducers(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep) {
  auto& mapper = *Vessa::Rez::RezMapper::Global();
  keep.push_back(mapper.ProvideProducer<Gui_Item_TVBattleBehavior>(
      ItemRefs::ViewProducer<Gui_Item_TVBattleBehavior>("Gui_Item_TVBattleBehavior")));
  keep.push_back(mapper.ProvideProducer<Gui_Item_TVCardBehavior>(
      ItemRefs::ViewProducer<Gui_Item_TVCardBehavior>("Gui_Item_TVCardBehavior")));
}

void RegisterTVRowRules() {
  auto& hooks = Vavovi::ItemViewProducerHooks();
  // Adds the hook only if it is not there yet, so repeated calls do not register the producers
  // twice. The two rules below are plain assignments and can be repeated without effect.
  if (std::find(hooks.begin(), hooks.end(), &ProvideTVRowProducers) == hooks.end())
    hooks.push_back(&ProvideTVRowProducers);
  auto& rules = Vavovi::MainScreenMapping();
  rules.TVRowNotProvided = [] { Vessa::Rez::RezMapper::Global()->DoNotProvide<Gui_Item_TVBattleBehavior>(); };
  rules.TVCardNotProvided = [] { Vessa::Rez::RezMapper::Global()->DoNotProvide<Gui_Item_TVCardBehavior>(); };
}

}  // namespace VavoviScripts::GuiComponent
