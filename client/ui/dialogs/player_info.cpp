/*
 * Fills the player card and runs its buttons, and moves the ship drawn on it. A record for another
 * player is kept in _info before the window pops up and ShowOther fills it; the player's own card
 * clears _info and is filled by ShowMine from the data cache. That null is what tells the two
 * cards apart later, in Redisplay and in the guild member buttons. Filling also stores the guild
 * id and public id that the detail and copy buttons use, and ends by fitting the card's height to
 * the parts left visible.
 */
#include "client/ui/dialogs/player_info.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/client_text.h"
#include "client/texts/res_path_helper.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "model/player/profile_records.h"
#include "model/player/statistics_records.h"
#include "platform/engine/application.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;

// A figure of the card: the digit display among the object's children, or
// the sample art's plain label there.
void CardSetFigure(const Engine::Ref<Engine::SceneObject>& holder, std::int32_t value) {
  auto* o = holder.Get();
  if (!o) return;
  const std::string text = std::to_string(value);
  // The digit display wins: where the holder has one, a plain label beside it is left as it is.
  // With neither, nothing is shown and nothing fails.
  if (auto* digits = o->GetComponentInChildren<DigiImageGroup>(true)) {
    digits->UpdateText(Vessa::NullableString(text));
    return;
  }
  if (auto* label = o->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
}

void CardSetDigits(const Engine::Ref<DigiImageGroup>& digits, std::int32_t value) {
  if (auto* d = digits.Get()) d->UpdateText(Vessa::NullableString(std::to_string(value)));
}

template <class C>
void CardShow(const Engine::Ref<C>& ref, bool shown) {
  if (auto* c = ref.Get()) {
    if constexpr (std::is_same_v<C, Engine::SceneObject>)
      c->SetActive(shown);
    else
      c->GetSceneObject().SetActive(shown);
  }
}

// The view is an interface that some component of the tile implements, so it is found by a cast
// over the components. The first match is returned, and null for a null tile or one without a
// view.
ITvCardTileView* CardTileView(Engine::SceneObject* tile) {
  if (!tile) return nullptr;
  for (auto* c : tile->GetComponents<Engine::Component>())
    if (auto* view = dynamic_cast<ITvCardTileView*>(c)) return view;
  return nullptr;
}

void CardHandError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

// The sail of the player's own rank band; the first without a rank table
// (the cache's rank level needs one and throws without it).
int CardOwnSailIndex() {
  const auto cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data() || !Model::BattleConfig::Default()) return 0;
  // Rank levels count from one and sails from zero: level 1 gives sail 0, the same one the
  // fallback above picks.
  return cache->GetRankLevel() - 1;
}

// Another player's text, shown as typed.
std::string CardEscaped(const Vessa::NullableString& text) {
  return Client::StringHelper::EscapeRichText(text.value_or(std::string()));
}

}  // namespace

// ---- the ship -------------------------------------------------------------------

const Engine::FieldTable& ShipComponent::Fields() {
  using C = ShipComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Sail", &C::Sail),
      Field("FixNowShipSail", &C::FixNowShipSail),
      Field("FixShipPos", &C::FixShipPos),
      Field("_posY", &C::_posY),
  });
  return table;
}

void ShipComponent::SetShipSailTransfrom(int index) {
  if (auto* sail = Sail.Get()) sail->UpdateIndex(index);
}

// Takes the present height as the middle of the swing in OnUpdate, so the ship should be at rest
// when this is called. Called at the lowest point, two units down, it would make that point the
// new middle.
void ShipComponent::SetShipOrginPos() { _posY = GetTransform().LocalPosition().y; }

// Without player data the sail stays as it is; CardOwnSailIndex on its own would answer 0 and
// reset it.
void ShipComponent::FollowOwnRank() {
  const auto cache = VavoviClientGlobal::DataCache();
  if (cache && cache->Data()) SetShipSailTransfrom(CardOwnSailIndex());
}

void ShipComponent::OnStart() {
  RezBehaviour::OnStart();
  FollowOwnRank();
  // The callback holds a Ref and not this, because Zozad's event is shared and can fire when the
  // ship is gone. Get() then gives null and the call does nothing.
  const auto self = GetRefAs<ShipComponent>();
  Listeners += Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    auto* me = self.Get();
    // The flag is read at each call, so switching it takes effect without a new subscription.
    // While it is set, the player's own rank replaces whatever sail a card chose, so a ship that
    // shows another player's rank needs it off.
    if (me && me->FixNowShipSail) me->FollowOwnRank();
  })));
}

void ShipComponent::OnUpdate() {
  if (FixShipPos) return;
  const double t = GetWorld().GetTime().TimeAsDouble();
  Engine::Vector3 p = GetTransform().LocalPosition();
  // The height is worked out from the world's time and the fixed middle, not added up frame by
  // frame, so it cannot drift. It swings two units either way in about 4.2 seconds: with _posY at
  // 10 it is 8 at time 0 and 12 about 2.1 seconds later.
  p.y = _posY - 2 * static_cast<float>(std::cos(1.5 * t));
  GetTransform().SetLocalPosition(p);
}

// ---- the window -----------------------------------------------------------------

const Engine::FieldTable& PlayerInfoWindow::Fields() {
  using C = PlayerInfoWindow;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("InfoText", &C::InfoText),
      Field("TitleText", &C::TitleText),
      Field("WinTimes", &C::WinTimes),
      Field("WinStar3Times", &C::WinStar3Times),
      Field("ProtectedTimes", &C::ProtectedTimes),
      Field("PerfectProtectedTimes", &C::PerfectProtectedTimes),
      Field("GoldCatPerHour", &C::GoldCatPerHour),
      Field("ProtectingCatMaxTimes", &C::ProtectingCatMaxTimes),
      Field("CharacterLevel", &C::CharacterLevel),
      Field("VitalityMax", &C::VitalityMax),
      Field("GameStep", &C::GameStep),
      Field("BattleImage", &C::BattleImage),
      Field("Ship", &C::Ship),
      Field("Name", &C::Name),
      Field("PubId", &C::PubId),
      Field("Rank", &C::Rank),
      Field("Tower", &C::Tower),
      Field("BasicGroup", &C::BasicGroup),
      Field("GuildGroup", &C::GuildGroup),
      Field("BattleGroup", &C::BattleGroup),
      Field("CardGroup", &C::CardGroup),
      Field("GuildNameText", &C::GuildNameText),
      Field("GuildFlagIcon", &C::GuildFlagIcon),
      Field("GuildTitle", &C::GuildTitle),
      Field("GuildContributionIcon", &C::GuildContributionIcon),
      Field("GuildContributionText", &C::GuildContributionText),
      Field("GuildDetailButton", &C::GuildDetailButton),
      Field("ChangeGuildTitleButton", &C::ChangeGuildTitleButton),
      Field("KickGuildMemberButton", &C::KickGuildMemberButton),
      Field("CopyButton", &C::CopyButton),
  });
  return table;
}

void PlayerInfoWindow::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::PlayerInfoVo>(*this);
  DialogFrame::ProvideHandler<ClientModel::MyPlayerInfoVo>(*this);
  // The button callbacks share this Ref, so a press that arrives after the window is destroyed
  // finds null and does nothing.
  const auto self = GetRefAs<PlayerInfoWindow>();
  DialogFrame::ListenButton(*this, ChangeGuildTitleButton.Get(), "ChangeGuildTitleButton", [self] {
    if (auto* me = self.Get()) me->PressChangeGuildTitle();
  });
  DialogFrame::ListenButton(*this, KickGuildMemberButton.Get(), "KickGuildMemberButton", [self] {
    if (auto* me = self.Get()) me->PressKickGuildMember();
  });
  DialogFrame::ListenButton(*this, GuildDetailButton.Get(), "GuildDetailButton", [self] {
    if (auto* me = self.Get()) me->PressGuildDetail();
  });
  DialogFrame::ListenButton(*this, CopyButton.Get(), "CopyButton", [self] {
    if (auto* me = self.Get()) me->PressCopy();
  });
}

void PlayerInfoWindow::ShowCharacterNumbers(std::int32_t level) {
  const auto config = Model::PlayerConfig::Default();
  // A level outside the table has no numbers: the card shows 0 for each
  // rather than reading a record that is not there.
  const auto row = config ? config->GetCharLevelConfig(level) : nullptr;
  CardSetFigure(GoldCatPerHour, row ? row->GoldCatPerHour : 0);
  CardSetFigure(ProtectingCatMaxTimes, row ? row->ProtectionCatHours : 0);
  CardSetFigure(VitalityMax, row ? row->VitalityMax : 0);
  CardSetFigure(GameStep, row ? row->GameStep : 0);
  // The level is shown even without a row for it: a level of 99 outside the table reads 99 beside
  // four zeros.
  CardSetFigure(CharacterLevel, level);
}

void PlayerInfoWindow::ShowPubId(const Vessa::NullableString& id) {
  // The bare id is kept for PressCopy, and only the label gets the prefix: "ab12" is shown as "ID
  // : ab12" but copied as "ab12".
  _playerPubId = id;
  DialogFrame::SetText(PubId, id && !id->empty() ? Vessa::NullableString("ID : " + *id) : Vessa::NullableString(""));
}

void PlayerInfoWindow::ShowGuildTitle(std::int32_t title) {
  if (auto* badge = GuildTitle.Get()) {
    // The number picks the picture, and the same number cast to the enum picks the tooltip's text,
    // so the two agree. A badge without a tooltip still changes its picture.
    badge->UpdateIndex(title);
    if (auto* tip = badge->GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>())
      tip->text = Vessa::NullableString(
          Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(static_cast<GuildModel::GuildMemberTitle>(title))));
  }
}

// Sets the card's height from its visible children, so it has to run after the groups have been
// switched on or off.
void PlayerInfoWindow::FitToShownParts() {
  Engine::SceneObject& card = GetSceneObject();
  auto* frame = card.GetRectTransform();
  // With the vertical anchors apart, SizeDelta is measured against the parent's size and is not a
  // height, so a stretched card is left alone.
  if (!frame || frame->AnchorMin().y != frame->AnchorMax().y) return;
  bool any = false;
  float head = 0, foot = 0;
  for (int i = 0; i < card.ChildCount(); ++i) {
    const Engine::SceneObject* part = card.GetChild(i);
    const auto* r = part->GetRectTransform();
    if (!part->ActiveSelf() || !r || r->AnchorMin().y != 1 || r->AnchorMax().y != 1) continue;
    const float height = r->SizeDelta().y;
    // The distance from the card's top down to the part's upper edge. A part 100 high with its
    // pivot at 0.5 and its position at -70 gives 70 - 50 = 20, and its lower edge is at 120.
    const float upper = -r->AnchoredPosition().y - (1 - r->Pivot().y) * height;
    // The first part sets both values. Compared with the starting 0 instead, head could not rise
    // above 0 and the margin would be lost.
    head = any ? std::min(head, upper) : upper;
    foot = any ? std::max(foot, upper + height) : upper + height;
    any = true;
  }
  if (!any) return;
  // The space above the first part is repeated below the last: edges at 20 and 120 give a height
  // of 140. A part that sticks out above the card makes head negative, and then no margin is
  // added. The width is kept.
  frame->SetSizeDelta({frame->SizeDelta().x, foot + std::max(head, 0.f)});
}

void PlayerInfoWindow::Handle(const std::shared_ptr<ClientModel::PlayerInfoVo>& vo) {
  if (!vo || !vo->Info) return;
  const auto cache = VavoviClientGlobal::DataCache();
  // The player's own id leads to the own card, before _info is touched. Without loaded data nobody
  // can be recognised as the player, and the record is shown like any other.
  if (cache && cache->Data() && vo->Info->PlayerId == cache->PlayerId()) {
    Handle(ClientModel::MyPlayerInfoVo::Empty());
    return;
  }
  _info = vo->Info;
  _guildMember = vo->GuildMember;
  _opened = true;
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  ShowOther();
}

// Fills the card again for whoever it last showed, without popping it up, and does nothing before
// the first opening. Close does not clear _opened or _info.
void PlayerInfoWindow::Redisplay() {
  if (!_opened) return;
  if (_info) ShowOther();
  else ShowMine();
}

void PlayerInfoWindow::ShowOther() {
  const auto cache = VavoviClientGlobal::DataCache();
  // Not checked for null: Handle and Redisplay come here only with _info set.
  const auto& info = *_info;
  const auto brief = info.Brief;
  CardSetFigure(WinTimes, brief ? brief->WinTimes : 0);
  CardSetFigure(WinStar3Times, brief ? brief->WinStar3Times : 0);
  CardSetFigure(ProtectedTimes, brief ? brief->ProtectedTimes : 0);
  ShowCharacterNumbers(info.CharacterLevel);
  DialogFrame::SetText(Name, Vessa::NullableString(CardEscaped(info.PlayerName)));
  ShowPubId(info.PlayerPubId);
  CardSetDigits(Rank, info.BattleRank);
  CardSetDigits(Tower, info.AverageDefendTowerCount);
  const auto battle = Model::BattleConfig::Default();
  if (auto* ship = Ship.Get()) ship->SetShipSailTransfrom(battle ? battle->GetRankIndex(info.BattleRank) : 0);
  // One of the two groups is visible at a time. Without pets the old tiles stay under the hidden
  // CardGroup, and the next list reuses them.
  if (!info.AttackPets.empty()) {
    CardShow(CardGroup, true);
    CardShow(BasicGroup, false);
    const std::size_t n = std::min(info.AttackPets.size(), kOtherPlayerPets);
    SetListPet({info.AttackPets.begin(), info.AttackPets.begin() + static_cast<std::ptrdiff_t>(n)});
  } else {
    CardShow(CardGroup, false);
    CardShow(BasicGroup, true);
  }
  if (!info.GuildId || info.GuildId->empty()) {
    CardShow(GuildGroup, false);
    // Cleared so that the detail button cannot open the guild of a player shown before.
    _guildId = std::nullopt;
  } else {
    CardShow(GuildGroup, true);
    DialogFrame::SetText(GuildNameText, Vessa::NullableString(CardEscaped(info.GuildName)));
    ShowGuildTitle(static_cast<std::int32_t>(info.GuildTitle));
    if (auto* flag = GuildFlagIcon.Get()) flag->UpdateName(info.GuildFlagKey.value_or(std::string()));
    DialogFrame::SetText(GuildContributionText, Vessa::NullableString(std::to_string(info.GuildContribution)));
    _guildId = info.GuildId;
  }
  const auto guildConfig = GuildModel::GuildConfig::Default();
  // Another player's contribution is visible only when the guild config says All; a missing config
  // hides it. The own card shows it in either case.
  const bool contribution = guildConfig && guildConfig->PointVisibility == GuildModel::GuildVisibilityTypes::All;
  CardShow(GuildContributionIcon, contribution);
  CardShow(GuildContributionText, contribution);
  // Includes the cache check, so the two calls below are reached only with a cache. Both buttons
  // need a record opened for a guild member, and the cache's permission for this player as well.
  const bool member = _guildMember && cache;
  CardShow(ChangeGuildTitleButton, member && cache->CanChangeGuildMemberTitle(info.PlayerId));
  CardShow(KickGuildMemberButton, member && cache->CanKickGuildMember(info.PlayerId));
  FitToShownParts();
}

void PlayerInfoWindow::Handle(const std::shared_ptr<ClientModel::MyPlayerInfoVo>&) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  // Null marks the own card: Redisplay then picks ShowMine, and the title and kick buttons return
  // at once. The record itself is not read, as everything shown comes from the cache.
  _info = nullptr;
  _opened = true;
  ShowMine();
}

void PlayerInfoWindow::ShowMine() {
  const auto cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  if (!data) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("PlayerInfoWindow: no player data to show")));
    return;
  }
  const auto stats = data->Stats;
  CardSetFigure(WinTimes, stats ? stats->WinTimes : 0);
  CardSetFigure(WinStar3Times, stats ? stats->WinStar3Times : 0);
  CardSetFigure(ProtectedTimes, stats ? stats->ProtectedTimes : 0);
  ShowCharacterNumbers(data->CharacterLevel);
  ShowPubId(cache->PlayerPubId);
  // Only the pictures 0 to 12 exist; a name the producer does not know
  // would throw out of the card's opening.
  const std::int32_t castle = std::clamp(data->CharacterLevel, 0, kPlayerCardLastCastle);
  if (auto* image = BattleImage.Get())
    if (auto product = Produce<SpriteResource>(std::string(ResPathHelper::Path_Castle) + std::to_string(castle)))
      image->SetSprite(product->Sprite);
  DialogFrame::SetText(Name, Vessa::NullableString(CardEscaped(data->PlayerName)));
  CardSetDigits(Rank, data->BattleRank);
  CardSetDigits(Tower, data->AverageDefendTowerCount);
  if (auto* ship = Ship.Get()) ship->SetShipSailTransfrom(CardOwnSailIndex());
  CardShow(ChangeGuildTitleButton, false);
  CardShow(KickGuildMemberButton, false);
  CardShow(CardGroup, true);
  CardShow(BasicGroup, false);
  SetListPet(cache->GetAttackPets());
  CardShow(GuildContributionIcon, true);
  CardShow(GuildContributionText, true);
  const auto& guild = cache->Guild();
  const auto& me = cache->MyGuildMember();
  if (guild && me) {
    CardShow(GuildGroup, true);
    DialogFrame::SetText(GuildNameText, Vessa::NullableString(CardEscaped(guild->Name)));
    ShowGuildTitle(static_cast<std::int32_t>(me->Title));
    if (auto* flag = GuildFlagIcon.Get()) flag->UpdateName(guild->IconKey.value_or(std::string()));
    DialogFrame::SetText(GuildContributionText, Vessa::NullableString(std::to_string(me->Contribution)));
    _guildId = guild->Id;
  } else {
    CardShow(GuildGroup, false);
    _guildId = std::nullopt;
  }
  FitToShownParts();
}

void PlayerInfoWindow::SetListPet(const std::vector<std::shared_ptr<Model::PlayerPetItem>>& pets) {
  // The tiles shown are reused in order; what is left over is destroyed.
  std::vector<Engine::Ref<Engine::SceneObject>> spare;
  // With five tiles and three pets, the first three tiles are filled again and two are destroyed;
  // with three tiles and five pets, two more are produced. Tiles already gone are dropped here, so
  // an entry in spare can be used without another check.
  for (auto& t : _pets)
    if (t.Get()) spare.push_back(t);
  _pets.clear();
  std::size_t next = 0;
  for (const auto& pet : pets) {
    Engine::SceneObject* tile = nullptr;
    if (next < spare.size()) {
      tile = spare[next++].Get();
    } else if (auto product = Produce<GameObjectResource>(std::string("GuiItems/TVPetCard"))) {
      tile = product->Object.Get();
      if (tile) {
        // Parent and scale are set for new tiles only; a reused one still has them from its first
        // use.
        tile->SetParent(CardGroup.Get(), false);
        tile->GetTransform().SetLocalScale({kTileScale, kTileScale, kTileScale});
      }
    }
    // A tile that could not be produced skips its pet and the rest go on, so _pets can be shorter
    // than the list.
    if (!tile) continue;
    if (auto* view = CardTileView(tile)) view->Display(pet);
    _pets.push_back(tile->GetRef());
  }
  for (; next < spare.size(); ++next)
    if (auto* t = spare[next].Get()) GetWorld().Destroy(t);
}

// Leaves out tiles already gone and those marked for destruction. The pointers are for use at
// once: the next list may destroy what they point to.
std::vector<Engine::SceneObject*> PlayerInfoWindow::PetTiles() const {
  std::vector<Engine::SceneObject*> out;
  for (const auto& t : _pets)
    if (auto* o = t.Get(); o && !o->IsPendingDestroy()) out.push_back(o);
  return out;
}

void PlayerInfoWindow::Close() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

void PlayerInfoWindow::PressChangeGuildTitle() {
  if (!_info) return;
  auto vo = std::make_shared<ClientModel::ChangeGuildMemberTitleVo>();
  vo->MemberId = _info->PlayerId;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void PlayerInfoWindow::PressKickGuildMember() {
  if (!_info) return;
  // Id and name are copied now, because the card may show someone else by the time Yes is pressed.
  // The request then still names the player the question asked about.
  const std::int64_t memberId = _info->PlayerId;
  const std::string name = CardEscaped(_info->PlayerName);
  const Vessa::FormatArg args[] = {name};
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Client::ClientText::GetAskKickGuildMember()->GetTextFormat(args);
  vo->ForceClose = false;
  const auto self = GetRefAs<PlayerInfoWindow>();
  vo->OnYes = ClientModel::ViewCallback([self, memberId] {
    const auto& sender = VavoviClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Protocol::KickGuildMember>();
    request->MemberId = memberId;
    // Failures come two ways: an exception while sending is caught and logged here, while an error
    // result arrives through OnError and is handed to the mapper.
    try {
      sender->SendKickGuildMember(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>([self](const auto&) {
            if (auto* me = self.Get()) me->Close();
            // Queued whether or not the card still exists, since the guild's display has to follow
            // the change even when the card is gone.
            Vessa::QueuedAction::Do(Vessa::Callback<void()>([] { Zozad::Get().UpdateGuildDisplay.Invoke(); }));
          }))
          .OnError(
              Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& e) { CardHandError(e); }));
    } catch (const std::exception& e) {
      Vessa::Logs::LogError(Vessa::Boxed(std::string("KickGuildMember : ") + e.what()));
    }
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void PlayerInfoWindow::PressGuildDetail() {
  if (!_guildId || _guildId->empty()) return;
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::GetGuildData>();
  request->GuildId = _guildId;
  const auto self = GetRefAs<PlayerInfoWindow>();
  try {
    sender->SendGetGuildData(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::GetGuildDataResult>&)>(
            [self](const std::shared_ptr<Protocol::GetGuildDataResult>& result) {
              // The card is gone with its scene: the guild is not opened
              // over whatever the player went to since.
              auto* me = self.Get();
              if (!me) return;
              me->Close();
              auto vo = std::make_shared<ClientModel::GuildDetailVo>();
              vo->Guild = result ? result->Guild : nullptr;
              Vessa::Rez::RezMapper::Global()->Handle(vo);
            }))
        .OnError(
            Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& e) { CardHandError(e); }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("GetGuildData : ") + e.what()));
  }
}

void PlayerInfoWindow::PressCopy() {
  if (!_playerPubId || _playerPubId->empty()) return;
  // The notice follows only a real copy; without an id the method has returned and the clipboard
  // keeps what it held.
  GetWorld().Application().SetClipboard(*_playerPubId);
  Zozad::Get().GuiShowCenterNotifyText.Invoke(Vessa::NullableString(Client::ClientText::Notice_TextCopied()));
}

}  // namespace Vavovi
