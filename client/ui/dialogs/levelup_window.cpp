/*
 * Shows the level-up window, with a card page or a character page in it, and returns control to
 * the caller once it closes. LevelupComponent receives the two view objects, switches the pages,
 * fits the back to the one shown and opens the window; the page keeps the caller's callback and
 * runs it once on closing. The character page brings its rows in one by one and can also swap an
 * old castle picture for a new one, unlocking its button when the motion ends. Each opening or
 * castle swap there raises a generation number, and delayed calls carrying an older number do
 * nothing. CastleLevelupComponent is a separate, simpler castle display without a button or a
 * callback.
 */
#include "client/ui/dialogs/levelup_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/texts/res_path_helper.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/gui_service.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/format.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;

void FireLevelupEvent(std::string_view name) {
  Zozad::Get().DoControllerEvent.Invoke(Vessa::NullableString(std::string(name)));
}

void ShowDigits(const Engine::Ref<DigiImageGroup>& digits, const std::string& text) {
  if (auto* d = digits.Get()) d->UpdateText(text);
}

// Through the GUI service when the scene has one; else the window of the
// panel's own window object.
void CloseLevelupWindow(const Engine::Component& panel) {
  auto gui = Vessa::Rez::RezBehaviour::Get<Functions::IGuiService>();
  if (gui && gui->WindowManager()) {
    gui->CloseWindow<LevelupComponent>();
    return;
  }
  // Climbs from the panel to the root and closes the nearest window found on the way; with none,
  // nothing happens.
  for (auto* o = &panel.GetSceneObject(); o; o = o->Parent())
    if (auto* window = o->GetComponent<PopUpWindowComponent>()) {
      window->Close();
      return;
    }
}

// Multiplies as unsigned because signed overflow is undefined, while unsigned wraps: 65536 times
// 32768 comes back as -2147483648.
std::int32_t Product(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The castle pictures stop at this number.
constexpr std::int32_t kLastCastle = 12;
// Shared by the old and the new castle, so that the two cross over: both start at 0.2 s and end at
// 0.5 s.
constexpr float kCastleDelay = 0.2f;
constexpr float kCastleSeconds = 0.3f;

// "Castle/S3" for the panels, "Castle/3" for the stand-alone component.
// Only pictures 0 to 12 exist: a rank table of more bands, or a level of
// 0, would ask for a picture the producer rejects with an error, so the
// number is held to them.
Engine::SpritePtr CastleSprite(std::string_view letter, std::int32_t number) {
  number = std::clamp(number, 0, kLastCastle);
  auto product = Vessa::Rez::RezBehaviour::Produce<SpriteResource>(std::string(ResPathHelper::Path_Castle) +
                                                                   std::string(letter) + std::to_string(number));
  // A picture that could not be produced gives a null sprite, which callers hand on to the image
  // as it is.
  return product ? product->Sprite : nullptr;
}

std::string CastleText(std::int32_t level) {
  auto text = Client::ClientText::GetCastleLevelup();
  return text ? text->GetTextFormat(std::initializer_list<Vessa::FormatArg>{level}) : std::string();
}

// The old castle fades and shrinks away as the new one fades in; the new
// one's scale tween is handed back for what its landing does.
Engine::Tweens::Vector3Tween SwapCastles(Engine::Image* oldCastle, Engine::Image* newCastle,
                                                                 Engine::Ease newEase) {
  // The tweens name only their end values and start from whatever the images hold. The old castle
  // therefore has to be visible and the new one transparent or small beforehand, as ResetDiaplay
  // leaves them.
  if (oldCastle) {
    Engine::Tweens::Fade(*oldCastle, 0, kCastleSeconds)->SetDelay(kCastleDelay);
    Engine::Tweens::Scale(oldCastle->GetSceneObject().GetTransform(), 0.0f, kCastleSeconds)->SetDelay(kCastleDelay);
  }
  // Null tells the caller that no landing will come. The old castle fades out all the same.
  if (!newCastle) return nullptr;
  Engine::Tweens::Fade(*newCastle, 1, kCastleSeconds)->SetDelay(kCastleDelay);
  auto scale = Engine::Tweens::Scale(newCastle->GetSceneObject().GetTransform(), 1.0f, kCastleSeconds);
  scale->SetDelay(kCastleDelay);
  // Unset keeps the tween's own easing.
  if (newEase != Engine::Ease::Unset) scale->SetEase(newEase);
  return scale;
}

}  // namespace

// ---- CardLevelupComponent -------------------------------------------------------

const Engine::FieldTable& CardLevelupComponent::Fields() {
  using C = CardLevelupComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("CardConsumebar", &C::CardConsumebar),
      Field("CardContainer", &C::CardContainer),
      Field("ConsumePecent", &C::ConsumePecent),
      Field("CardName", &C::CardName),
      Field("nextBtn", &C::nextBtn),
  });
  return table;
}

void CardLevelupComponent::OnStart() {
  RezBehaviour::OnStart();
  const auto self = GetRefAs<CardLevelupComponent>();
  DialogFrame::ListenButton(*this, nextBtn.Get(), "nextBtn", [self] {
    if (auto* me = self.Get()) me->PressNext();
  });
}

// Restarts the bar for each opening: clearing the lock and the count lets OnUpdate fill it again
// from the bottom. The new callback replaces one left over from an earlier opening, which is then
// not run.
void CardLevelupComponent::SetupWindow(std::string_view petKey, std::int32_t level, Vessa::Callback<void()> callBack) {
  GetSceneObject().SetActive(true);
  _sliderUpLock = false;
  _sliderValue = 0;
  _callBack = std::move(callBack);
  auto info = Model::ModelData::GetObject<Model::PetInfo>(std::string(petKey));
  // A key without pet data falls back to a default rarity, so the title still gets a colour.
  const auto rare = info ? info->Rare : Model::RareValue{};
  DialogFrame::SetText(CardName, Client::StringHelper::StringColor(Client::CardHelper::GetRareHtmlColor(rare),
                                                                  Client::TextHelper::GetPetName(petKey)) +
                                     " " + Vessa::Format(Client::ClientText::Lv(), {level}));
  DialogFrame::SetText(ConsumePecent, Client::ClientText::LvUpSuccess());
  // The tile is made at the first opening and reused by later ones, which only display another pet
  // in it. If it has been destroyed meanwhile, the reference is empty and a new one is made.
  if (!_tile.Get()) {
    // The tile ("GuiItems/PetCard") belongs to the items above; none shows
    // no tile.
    if (auto product = Produce<GameObjectResource>(std::string("GuiItems/PetCard")))
      if (auto* tile = product->Object.Get()) {
        tile->SetParent(CardContainer.Get(), false);
        tile->GetTransform().SetLocalPosition({0, 0, 0});
        tile->GetTransform().SetLocalScale({0.7f, 0.7f, 0.7f});
        _tile = tile->GetRef();
      }
  }
  // ICardTileView is an interface, so the tile's components are tried one by one with a cast, and
  // the first that implements it is used.
  if (auto* tile = _tile.Get())
    for (auto* c : tile->GetComponents<Engine::Component>())
      if (auto* view = dynamic_cast<ICardTileView*>(c)) {
        view->DisableToggle();
        if (auto* bar = view->CardNumBar()) bar->GetSceneObject().SetActive(false);
        auto cache = VavoviClientGlobal::DataCache();
        // Without a cache the tile is told to display no item, so that the previous pet does not
        // stay in it.
        view->Display(cache ? cache->GetPetItem(petKey) : nullptr);
        break;
      }
}

// Fills the bar by a tenth per update, whatever the frame time: the count 3 gives 0.3. The lock
// comes on the update after the count has passed 10; that update writes exactly 1, and later ones
// return at once.
void CardLevelupComponent::OnUpdate() {
  if (_sliderUpLock) return;
  auto* bar = CardConsumebar.Get();
  if (_sliderValue > 10) {
    _sliderUpLock = true;
    _sliderValue = 10;
    if (bar) bar->SetFillAmount(1);
    return;
  }
  ++_sliderValue;
  if (bar) bar->SetFillAmount(static_cast<float>(_sliderValue) * 0.1f);
}

void CardLevelupComponent::PressNext() {
  FireLevelupEvent(Functions::GuiTypes::CloseLevelup);
  CloseLevelupWindow(*this);
  // Taken out of the field before the call, so it runs once, and a callback that sets this page up
  // again does not have its new callback wiped.
  if (auto cb = std::exchange(_callBack, Vessa::Callback<void()>())) cb();
  // A character level-up held back while the card page was open is sent now, after the card's own
  // callback. LevelupComponent provides the handler, which also clears this flag.
  if (Zozad::Get().RequireCharacterLevelUpPop.Value())
    Handle<ClientModel::CharacterLevelUpVo>(std::make_shared<ClientModel::CharacterLevelUpVo>());
}

// ---- CharacterLevelupComponent ----------------------------------------------------

const Engine::FieldTable& CharacterLevelupComponent::Fields() {
  using C = CharacterLevelupComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("PopUpWindow", &C::PopUpWindow),
      Field("CharacterLevelup", &C::CharacterLevelup),
      Field("CastleLevelup", &C::CastleLevelup),
      Field("Content", &C::Content),
      Field("LevelImage", &C::LevelImage),
      Field("VitalityLabel", &C::VitalityLabel),
      Field("GoldLabel", &C::GoldLabel),
      Field("HPLabel", &C::HPLabel),
      Field("GoldCat", &C::GoldCat),
      Field("RingCat", &C::RingCat),
      Field("ProtectCat", &C::ProtectCat),
      Field("StepLabel", &C::StepLabel),
      Field("VitalityAdd", &C::VitalityAdd),
      Field("GoldAdd", &C::GoldAdd),
      Field("HPAdd", &C::HPAdd),
      Field("GoldCatAdd", &C::GoldCatAdd),
      Field("RingCatAdd", &C::RingCatAdd),
      Field("ProtectCatAdd", &C::ProtectCatAdd),
      Field("StepAdd", &C::StepAdd),
      Field("Group", &C::Group).Required(),
      Field("OldCastle", &C::OldCastle),
      Field("NewCastle", &C::NewCastle),
      Field("LevelUpText", &C::LevelUpText),
      Field("Light", &C::Light),
      Field("nextBtn", &C::nextBtn),
  });
  return table;
}

void CharacterLevelupComponent::OnStart() {
  RezBehaviour::OnStart();
  // The first opening can come before this start: the panel is activated
  // and set up in one frame, and its first row slides in (after no delay)
  // before the frame starts the panel. The rows already in stay; the rest
  // wait hidden for their turn.
  for (std::size_t i = _rowsIn; i < Group.size(); ++i)
    if (auto* o = Group[i].Get()) o->SetActive(false);
  const auto self = GetRefAs<CharacterLevelupComponent>();
  if (auto* w = PopUpWindow.Get())
    if (auto* window = w->GetComponent<PopUpWindowComponent>())
      _closedId = window->WindowClosed.Add([self] {
        if (auto* me = self.Get()) me->RunClosed();
      });
  DialogFrame::ListenButton(*this, nextBtn.Get(), "nextBtn", [self] {
    if (auto* me = self.Get()) me->PressNext();
  });
}

void CharacterLevelupComponent::OnDestroy() {
  if (auto* w = PopUpWindow.Get())
    if (auto* window = w->GetComponent<PopUpWindowComponent>()) window->WindowClosed.Remove(_closedId);
  RezBehaviour::OnDestroy();
}

void CharacterLevelupComponent::RunClosed() {
  // Taken out first: the next button's own close raises this hook before
  // the button reaches the callback.
  if (auto cb = std::exchange(_onClosed, Vessa::Callback<void()>())) cb();
}

// Current 120 and previous 100 give "+20", equal figures give "+0". The subtraction is done
// unsigned because signed overflow would be undefined.
std::string CharacterLevelupComponent::UpProperty(std::int32_t current, std::int32_t previous) {
  const auto diff = static_cast<std::int32_t>(static_cast<std::uint32_t>(current) - static_cast<std::uint32_t>(previous));
  return "+" + std::to_string(diff);
}

// The rows come in one after another as the window opens; a redraw only
// writes their figures again.
void CharacterLevelupComponent::Redisplay() {
  // SetupWindow and ShowCastles raise the generation, so 0 means that nothing has been shown yet
  // and there are no figures to redraw.
  if (_generation > 0) ShowFigures();
}

// The totals come mostly from the cache, the increases from comparing the level's config record
// with the one before it. Without player data the digits stay as they were.
void CharacterLevelupComponent::ShowFigures() {
  auto cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return;
  const std::int32_t level = cache->Data()->CharacterLevel;
  auto player = Model::PlayerConfig::Default();
  auto prev = player ? player->GetCharLevelConfigMinMax(level - 1) : nullptr;
  auto cur = player ? player->GetCharLevelConfigMinMax(level) : nullptr;
  // Stands in for a level without a record, so the lines below need no null checks. The references
  // p and c point into it or into prev and cur, which must all live until the end of the method.
  const Model::CharacterLevelConfig none;
  const auto& p = prev ? *prev : none;
  const auto& c = cur ? *cur : none;
  const std::int32_t goldTimes = player ? player->GoldCatStorageMaxTimes : 0;
  const std::int32_t ringTimes = player ? player->RingCatStorageMaxTimes : 0;
  ShowDigits(VitalityLabel, std::to_string(cache->GetMaxVitality()));
  ShowDigits(GoldLabel, std::to_string(cache->GetMaxGold()));
  ShowDigits(StepLabel, std::to_string(cache->GetPlayerGameStepShield()));
  ShowDigits(GoldCat, std::to_string(cache->GetMaxGoldCat()));
  ShowDigits(RingCat, std::to_string(cache->GetMaxRingCat()));
  ShowDigits(ProtectCat, std::to_string(c.ProtectionCatHours));
  // The scene gives the defenders' extra health a row like the others: its
  // value is the level's, beside the increase.
  ShowDigits(HPLabel, std::to_string(c.ExDefendPetHp));
  ShowDigits(VitalityAdd, UpProperty(c.VitalityMax, p.VitalityMax));
  ShowDigits(GoldAdd, UpProperty(c.GoldStorageMax, p.GoldStorageMax));
  ShowDigits(HPAdd, UpProperty(c.ExDefendPetHp, p.ExDefendPetHp));
  // The increase compares full storage, not the hourly rate: 30 against 25 per hour over 8 times
  // is 240 - 200, shown as "+40". The ring cat below works the same way.
  ShowDigits(GoldCatAdd, UpProperty(Product(c.GoldCatPerHour, goldTimes), Product(p.GoldCatPerHour, goldTimes)));
  ShowDigits(StepAdd, UpProperty(c.StepShield, p.StepShield));
  ShowDigits(RingCatAdd, UpProperty(Product(c.RingCatPerHour, ringTimes), Product(p.RingCatPerHour, ringTimes)));
  // The only increase that carries a unit, appended after the sign and number.
  ShowDigits(ProtectCatAdd, UpProperty(c.ProtectionCatHours, p.ProtectionCatHours) + Client::ClientText::Hour());
  DialogFrame::SetText(Content, Client::ClientText::CurrentCharacterLevel() + " : " + std::to_string(level));
}

// Returns false before touching any state when there is no player data. The callback has then not
// been stored, and the caller has to run it itself.
bool CharacterLevelupComponent::SetupWindow(Vessa::Callback<void()> onClosed) {
  auto cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return false;
  const std::int32_t level = cache->Data()->CharacterLevel;
  // The next button stays dead until the last row has landed.
  _canClose = false;
  // Reset before the first delayed call can run, because OnStart hides the rows from this index
  // on.
  _rowsIn = 0;
  _onClosed = std::move(onClosed);
  if (auto* page = CharacterLevelup.Get()) page->SetActive(true);
  ShowFigures();
  // Delayed calls of an earlier opening carry a smaller number and return early, so they can
  // neither move rows nor unlock the button of this one.
  const std::uint64_t generation = ++_generation;
  const auto self = GetRefAs<CharacterLevelupComponent>();
  // A panel with no rows has nothing to wait for.
  if (Group.empty()) _canClose = true;
  // Row i starts after i tenths of a second and slides for 0.2 s: of seven rows the last starts at
  // 0.6 s and lands at 0.8 s.
  for (std::size_t i = 0; i < Group.size(); ++i) {
    const auto row = Group[i];
    const bool last = i + 1 == Group.size();
    Engine::Tweens::DelayedCall(
        GetWorld(), static_cast<float>(i) * 0.1f,
        [self, row, last, generation, index = i] {
          auto* me = self.Get();
          auto* o = row.Get();
          if (!me || generation != me->_generation) return;
          // The row may be unset or destroyed by now. If it was the last one, its landing will
          // never come, so closing is allowed here instead.
          if (!o) {
            if (last) me->_canClose = true;
            return;
          }
          // Tells OnStart, which may run after this call, how many rows are already in and must
          // not be hidden again.
          me->_rowsIn = std::max(me->_rowsIn, index + 1);
          auto& t = o->GetTransform();
          // The row's place in the scene is the target: it is dropped by 50, made visible and slid
          // back up to that height.
          const auto at = t.LocalPosition();
          t.SetLocalPosition({at.x, at.y - 50, at.z});
          o->SetActive(true);
          auto move = Engine::Tweens::MoveLocalY(t, at.y, 0.2f);
          if (last)
            move->OnComplete([self, generation] {
              if (auto* later = self.Get(); later && generation == later->_generation) later->_canClose = true;
            });
        },
        true);
  }
  // Levels count from 1 and the pictures from 0, so level 5 uses index 4.
  if (auto* image = LevelImage.Get()) image->UpdateIndex(level - 1);
  FireLevelupEvent(Functions::GuiTypes::CharacterLevelUp);
  return true;
}

// Hides both pages and restores the starting state that the castle swap relies on: the old castle
// opaque at full size, the new one transparent at zero scale. LevelupComponent calls it when the
// card page takes over.
void CharacterLevelupComponent::ResetDiaplay() {
  if (auto* o = CharacterLevelup.Get()) o->SetActive(false);
  if (auto* o = CastleLevelup.Get()) o->SetActive(false);
  if (auto* light = Light.Get()) light->Stop();
  if (auto* old = OldCastle.Get()) {
    old->SetColor(Engine::Color{1, 1, 1, 1});
    old->GetSceneObject().GetTransform().SetLocalScale(Engine::Vector3::One());
  }
  if (auto* fresh = NewCastle.Get()) {
    fresh->SetColor(Engine::Color{1, 1, 1, 0});
    fresh->GetSceneObject().GetTransform().SetLocalScale({0, 0, 0});
  }
}

void CharacterLevelupComponent::CastleLevelUp() {
  auto cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return;
  const std::int32_t level = cache->Data()->CharacterLevel;
  // Level 5 shows picture 5 replacing 4; from level 12 on, both are picture 12.
  const auto numbers = CastleNumbers::Of(level, kLastCastle);
  ShowCastles(numbers.New, numbers.Old, level);
}

void CharacterLevelupComponent::RankLevelUP() {
  auto cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return;
  const std::int32_t rank = cache->Data()->BattleRank;
  auto battle = Model::BattleConfig::Default();
  // The number of bands takes the place of the last castle: with 10 bands, rank 3 gives 3 and 2,
  // and rank 10 gives 10 twice. Without a battle config it is 0, so a rank of 0 or more shows
  // picture 0 on both sides.
  const auto bands = battle ? static_cast<std::int32_t>(battle->RankConfigs.size()) : 0;
  const auto numbers = CastleNumbers::Of(rank, bands);
  ShowCastles(numbers.New, numbers.Old, rank);
}

void CharacterLevelupComponent::ShowCastles(std::int32_t newNumber, std::int32_t oldNumber, std::int32_t shown) {
  if (auto* page = CastleLevelup.Get()) page->SetActive(true);
  auto* fresh = NewCastle.Get();
  auto* old = OldCastle.Get();
  if (fresh) fresh->SetSprite(CastleSprite("S", newNumber));
  if (old) old->SetSprite(CastleSprite("S", oldNumber));
  const auto self = GetRefAs<CharacterLevelupComponent>();
  // Also silences delayed calls still pending from SetupWindow. From here on it is the new
  // castle's landing that sets _canClose.
  const std::uint64_t generation = ++_generation;
  // A null tween means there is no new castle image, which the else branch handles.
  if (auto scale = SwapCastles(old, fresh, Engine::Ease::InBounce)) {
    scale->OnComplete([self, generation] {
      auto* me = self.Get();
      if (!me || generation != me->_generation) return;
      me->_canClose = true;
      if (auto* light = me->Light.Get()) light->Play();
    });
  } else {
    // Without a new castle nothing would ever land: the page may close.
    _canClose = true;
  }
  // Writes the real level or rank, not the limited picture number: level 15 reads 15 beside
  // picture 12.
  DialogFrame::SetText(LevelUpText, CastleText(shown));
}

void CharacterLevelupComponent::PressNext() {
  // A press before the rows or the castle have landed is ignored and fires no event.
  if (!_canClose) return;
  FireLevelupEvent(Functions::GuiTypes::CloseLevelup);
  // Closing may destroy this panel, so it is looked up again afterwards. If the window's closed
  // hook has already run the callback, RunClosed finds it empty and does nothing.
  const auto self = GetRefAs<CharacterLevelupComponent>();
  CloseLevelupWindow(*this);
  if (auto* me = self.Get()) me->RunClosed();
}

// ---- CastleLevelupComponent ---------------------------------------------------------

CastleNumbers CastleNumbers::Of(std::int32_t level, std::int32_t last) {
  // With a last number of 12, level 5 gives 5 and 4, while 12 and 13 both give 12 twice. There is
  // no lower limit here: level 0 gives 0 and -1, and CastleSprite raises the -1 to 0.
  if (level < last) return {level, level - 1};
  return {last, last};
}

const Engine::FieldTable& CastleLevelupComponent::Fields() {
  using C = CastleLevelupComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("OldCastle", &C::OldCastle),
      Field("NewCastle", &C::NewCastle),
      Field("Content", &C::Content),
  });
  return table;
}

void CastleLevelupComponent::SetupWindows() {
  auto cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return;
  const std::int32_t level = cache->Data()->CharacterLevel;
  GetSceneObject().SetActive(true);
  const auto numbers = CastleNumbers::Of(level, kLastCastle);
  auto* fresh = NewCastle.Get();
  auto* old = OldCastle.Get();
  if (fresh) {
    // The empty letter selects the plain picture names, such as "Castle/5" for level 5.
    fresh->SetSprite(CastleSprite("", numbers.New));
    // The growth needs a start below full size; an image already at scale 1 would show no growth.
    fresh->GetSceneObject().GetTransform().SetLocalScale({0, 0, 0});
  }
  if (old) old->SetSprite(CastleSprite("", numbers.Old));
  // The returned tween is dropped because nothing here waits for the landing.
  SwapCastles(old, fresh, Engine::Ease::Unset);
  DialogFrame::SetText(Content, CastleText(level));
}

// ---- LevelupComponent --------------------------------------------------------------

const Engine::FieldTable& LevelupComponent::Fields() {
  using C = LevelupComponent;
  using Engine::Field;
  // The back panel is optional; without it FitPanelTo returns at once and the pages still work.
  static const Engine::FieldTable table({
      Field("CharacterLvUp", &C::CharacterLvUp),
      Field("CardLevelup", &C::CardLevelup),
      Field("Panel", &C::Panel).Optional(),
  });
  return table;
}

void LevelupComponent::OnStart() {
  RezBehaviour::OnStart();
  // Makes this component the receiver of both view objects, including the one the card page sends
  // from its next button.
  DialogFrame::ProvideHandler<ClientModel::PetLevelUpVo>(*this);
  DialogFrame::ProvideHandler<ClientModel::CharacterLevelUpVo>(*this);
}

void LevelupComponent::Handle(const std::shared_ptr<ClientModel::PetLevelUpVo>& vo) {
  if (!vo) return;
  Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_OpenChestBig")));
  // Both pages share one window, so the character page is put back to its starting state and
  // hidden before the card page appears.
  if (auto* character = CharacterLvUp.Get()) {
    character->ResetDiaplay();
    character->GetSceneObject().SetActive(false);
  }
  auto* card = CardLevelup.Get();
  if (card) {
    card->GetSceneObject().SetActive(true);
    FitPanelTo(card->GetSceneObject());
  }
  // A view object without a pet is shown with an empty key, which finds no pet data and falls back
  // to the defaults in SetupWindow.
  if (card) card->SetupWindow(vo->Pet.value_or(std::string()), vo->Level, vo->CallBack);
  // The window opens last, once the page is filled and the back fitted.
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
}

void LevelupComponent::Handle(const std::shared_ptr<ClientModel::CharacterLevelUpVo>& vo) {
  if (!vo) return;
  Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_OpenChestBig")));
  if (auto* card = CardLevelup.Get()) card->GetSceneObject().SetActive(false);
  auto* character = CharacterLvUp.Get();
  if (character) {
    character->GetSceneObject().SetActive(true);
    FitPanelTo(character->GetSceneObject());
  }
  // Cleared even if the page then fails to show. Left set, it would make the card page's next
  // button ask for this page again.
  Zozad::Get().RequireCharacterLevelUpPop.SetValue(false);
  // SetupWindow stores the callback only when it returns true, so running it in this branch cannot
  // run it a second time.
  if (!character || !character->SetupWindow(vo->CallBack)) {
    // Nothing to show: a window whose button could never close is not
    // opened, and the caller goes on.
    if (vo->CallBack) vo->CallBack();
    return;
  }
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
}

// The back is measured in the panels' own space: one of another parent is
// left as the scene has it.
void LevelupComponent::FitPanelTo(const Engine::SceneObject& shown) {
  auto* panel = Panel.Get();
  if (!panel || panel == &shown || panel->Parent() != shown.Parent()) return;
  auto* back = panel->GetRectTransform();
  const auto* ground = shown.GetRectTransform();
  if (!back || !ground) return;
  // Anchors and pivot go first because the size and position copied after them are measured
  // relative to those.
  back->SetAnchorMin(ground->AnchorMin());
  back->SetAnchorMax(ground->AnchorMax());
  back->SetPivot(ground->Pivot());
  back->SetSizeDelta(ground->SizeDelta());
  back->SetAnchoredPosition(ground->AnchoredPosition());
}

void LevelupComponent::Close() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
  // Sent after the window has closed, and also when there is no window. The next buttons send a
  // different event, and send it before closing.
  FireLevelupEvent(Functions::GuiTypes::OnLevelUpWindowClose);
}

}  // namespace Vavovi
