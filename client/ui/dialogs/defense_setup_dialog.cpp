/*
 * Fills the rank, level and tower lists, switches the preview deck and turns the editor's pieces
 * into a save request. OnStart wires the controls and fills the lists once; after that each
 * DefenseSetupVo goes to Handle, which refreshes the deck toggles and the save caption and has the
 * scene initialize its editor. The playing setup, the board and the editor are shared with the
 * game and looked up at each use. A deck choice travels through ChangeAttack to the setup, the
 * board and back to the toggles. Saving and leaving both ask NothingToSave first.
 */
#include "client/ui/dialogs/defense_setup_dialog.h"

#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_extensions.h"
#include "framework/foundation/format.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/board/setups/replay_setups.h"
#include "game/view/board_view/board_service.h"
#include "game/view/screens/defence_layout.h"
#include "game/view/screens/screen_components.h"
#include "model/battle/defense_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi {

namespace {


constexpr auto kDefenseMethod = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr int kDefenseChannel = 1;
constexpr Engine::Color kDeckChosen{0.5f, 0.5f, 0.5f, 1};
constexpr Engine::Color kDeckOther{1, 1, 1, 1};

// Null both when no scene component is registered and when it has no editor, so callers need a
// single check.
std::shared_ptr<Game::DefenseSetupComponent> DefenseEditor() {
  const auto scene = Vessa::Rez::RezBehaviour::Get<Game::DefenseSetupSceneComponent>();
  return scene ? scene->Editor() : nullptr;
}

// The result points into the current default configuration and does not keep it alive: use it at
// once and do not store it.
const std::vector<std::shared_ptr<Model::RankConfig>>* RankBands() {
  const auto config = Model::BattleConfig::Default();
  return config ? &config->RankConfigs : nullptr;
}

void DefenseOkDialog(const std::string& message) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Only the yes answer carries an action; any other answer triggers nothing from here.
void AskDefense(const std::string& message, std::function<void()> onYes) {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = message;
  vo->OnYes = ClientModel::ViewCallback(std::move(onYes));
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

}  // namespace

const Engine::FieldTable& DefenseSetupDialog::Fields() {
  using C = DefenseSetupDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("RankLevelDropDown", &C::RankLevelDropDown),
      Field("LevelDropDown", &C::LevelDropDown),
      Field("TowerCountDropDown", &C::TowerCountDropDown),
      Field("CreateLevelButton", &C::CreateLevelButton),
      Field("SetupDefendButton", &C::SetupDefendButton),
      Field("ExitButton", &C::ExitButton),
      Field("ChangeCardDeckButton", &C::ChangeCardDeckButton),
      Field("BGCloseButton", &C::BGCloseButton),
      Field("CardDeckSelectPanel", &C::CardDeckSelectPanel),
      Field("AttackA", &C::AttackA),
      Field("AttackB", &C::AttackB),
      Field("AttackC", &C::AttackC),
      Field("AttackD", &C::AttackD),
      Field("AttackE", &C::AttackE),
      Field("Defend", &C::Defend),
  });
  return table;
}

std::string DefenseSetupDialog::RankOptionText(int band) {
  return Vessa::Format(Client::TextHelper::GetText(RankOptionKey), {std::to_string(band)});
}

std::string DefenseSetupDialog::TowerOptionText(int index) {
  // Must stay the same formula as SelectedTowerCount, or the list would show one count and build
  // another. Index 0 reads 10 and index 9 reads 100.
  return Vessa::Format(Client::TextHelper::GetText(TowerOptionKey), {std::to_string(index * 10 + 10)});
}

std::string DefenseSetupDialog::LevelOptionText(std::string_view levelKey) {
  const auto dot = levelKey.find('.');
  // Only the first dot splits the key. "O.5" has it at 1 and yields "5"; "O." has nothing after
  // it, so the whole key is returned.
  if (dot == std::string_view::npos || dot + 1 >= levelKey.size()) return std::string(levelKey);
  return Vessa::Format(Client::TextHelper::GetText(LevelOptionKey), {std::string(levelKey.substr(dot + 1))});
}

// The order must follow the CardDeckTypes values, because UpdateCardDeck uses the enum value as an
// index into this array.
std::array<Engine::Toggle*, 5> DefenseSetupDialog::DeckToggles() const {
  return {AttackA.Get(), AttackB.Get(), AttackC.Get(), AttackD.Get(), AttackE.Get()};
}

void DefenseSetupDialog::ListenToggle(const Engine::Ref<Engine::Toggle>& toggle,
                                      std::optional<Model::CardDeckTypes> deck) {
  auto* t = toggle.Get();
  if (!t) return;
  const auto self = GetRefAs<DefenseSetupDialog>();
  auto changes = Vessa::Extensions::Tessel::TesselRezExtensions::AsRezListener(t);
  changes->Subscribe(Vessa::Callback<void(const bool&)>([self, deck](const bool& on) {
    // Only turning on counts as a choice. UpdateCardDeck turns all toggles off before lighting
    // one, and reacting to those changes would alter the deck in the middle of a refresh.
    if (auto* me = self.Get(); me && on) me->ChangeAttack(deck);
  }));
  Listeners += changes;
}

void DefenseSetupDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::DefenseSetupVo>(*this);
  const auto self = GetRefAs<DefenseSetupDialog>();
  // Wraps an action in a handle check, so a click after the dialog is gone does nothing. It takes
  // a plain function pointer, so the lambdas passed in cannot capture and must get all they need
  // from the dialog argument.
  auto with = [self](void (*f)(DefenseSetupDialog&)) {
    return [self, f] {
      if (auto* me = self.Get()) f(*me);
    };
  };
  DialogFrame::ListenButton(*this, SetupDefendButton.Get(), "SetupDefendButton",
                            with([](DefenseSetupDialog& me) { me.OnSetupDefend(true); }));
  DialogFrame::ListenButton(*this, ExitButton.Get(), "ExitButton", with([](DefenseSetupDialog& me) { me.HandleExit(); }));
  DialogFrame::ListenButton(*this, ChangeCardDeckButton.Get(), "ChangeCardDeckButton",
                            with([](DefenseSetupDialog& me) { me.ToggleCardDeckPanel(); }));
  DialogFrame::ListenButton(*this, BGCloseButton.Get(), "BGCloseButton",
                            with([](DefenseSetupDialog& me) { me.CloseCardDeckPanel(); }));
  ListenToggle(AttackA, Model::CardDeckTypes::A);
  ListenToggle(AttackB, Model::CardDeckTypes::B);
  ListenToggle(AttackC, Model::CardDeckTypes::C);
  ListenToggle(AttackD, Model::CardDeckTypes::D);
  ListenToggle(AttackE, Model::CardDeckTypes::E);
  ListenToggle(Defend, std::nullopt);

  if (auto* panel = CardDeckSelectPanel.Get()) panel->SetActive(false);
  if (auto* backdrop = BGCloseButton.Get()) backdrop->GetSceneObject().SetActive(false);

  const auto* bands = RankBands();
  if (auto* ranks = RankLevelDropDown.Get()) {
    ranks->Options.clear();
    const int n = bands ? static_cast<int>(bands->size()) : 0;
    // Texts count from 1 while list indexes count from 0, hence the minus 1 when the player's rank
    // level is selected: level 3 selects index 2.
    for (int i = 1; i <= n; ++i) ranks->Options.push_back({RankOptionText(i), nullptr});
    const auto& cache = VavoviClientGlobal::DataCache();
    // The rank level needs the battle configuration as well as the save.
    if (cache && cache->Data() && bands) {
      ranks->SetValue(cache->GetRankLevel() - 1);
      ranks->RefreshShownValue();
    }
  }
  // Has to follow the rank selection, since it reads the rank list's current value to find the
  // band.
  UpdateLevels();
  if (auto* levels = LevelDropDown.Get()) {
    const auto& setup = Game::GamePlays::Setup();
    const auto playing = setup ? setup->PlayingLevelKey() : Vessa::NullableString();
    // Looks for the level being played among the band's keys. With keys "O.1" and "O.2" and "O.2"
    // playing, the index is 1; a level of another band leaves -1.
    int index = -1;
    for (int i = 0; i < static_cast<int>(_levelKeys.size()); ++i)
      if (playing && _levelKeys[static_cast<std::size_t>(i)] == *playing) {
        index = i;
        break;
      }
    // The engine's list always holds a choice: "none" (index -1) is kept
    // here, with an empty caption, until the player picks a level.
    levels->SetValue(index < 0 ? 0 : index);
    levels->RefreshShownValue();
    _levelUnset = index < 0;
    if (_levelUnset)
      if (auto* caption = levels->CaptionText.Get()) caption->SetText(std::string());
    // Subscribed only after the list has been set above, so the initial value cannot be taken for
    // the player's pick and clear _levelUnset.
    auto picks = Vessa::Extensions::Tessel::TesselRezExtensions::AsRezListener(levels);
    picks->Subscribe(Vessa::Callback<void(const std::int32_t&)>([self](const std::int32_t&) {
      if (auto* me = self.Get()) me->_levelUnset = false;
    }));
    Listeners += picks;
  }
  if (auto* towers = TowerCountDropDown.Get()) {
    towers->Options.clear();
    for (int i = 0; i < TowerOptionCount; ++i) towers->Options.push_back({TowerOptionText(i), nullptr});
    towers->SetValue(0);
    towers->RefreshShownValue();
  }
  // Listening starts after the initial selection, which would otherwise be answered by resetting
  // the level found above. A later change of band rebuilds the levels and chooses the first one,
  // so the "none" state ends here as well.
  if (auto* ranks = RankLevelDropDown.Get()) {
    auto changes = Vessa::Extensions::Tessel::TesselRezExtensions::AsRezListener(ranks);
    changes->Subscribe(Vessa::Callback<void(const std::int32_t&)>([self](const std::int32_t&) {
      auto* me = self.Get();
      if (!me) return;
      me->UpdateLevels();
      if (auto* levels = me->LevelDropDown.Get()) {
        levels->SetValue(0);
        levels->RefreshShownValue();
      }
      me->_levelUnset = false;
    }));
    Listeners += changes;
  }
  DialogFrame::ListenButton(*this, CreateLevelButton.Get(), "CreateLevelButton",
                            with([](DefenseSetupDialog& me) { me.CreateLevel(); }));
}

void DefenseSetupDialog::Handle(const std::shared_ptr<ClientModel::DefenseSetupVo>&) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  UpdateCardDeck();
  const auto& setup = Game::GamePlays::Setup();
  // The landing test also decides NothingToSave: a landing can be saved even when nothing was
  // edited.
  const bool landing = setup && setup->IsDefenseLanding();
  if (auto* button = SetupDefendButton.Get())
    if (auto* caption = button->GetSceneObject().GetComponentInChildren<Engine::Text>(true))
      caption->SetText(landing ? Client::ClientText::DefenseSetup_Btn_Landing()
                               : Client::ClientText::DefenseSetup_Btn_Edit());
  if (const auto scene = Get<Game::DefenseSetupSceneComponent>()) scene->InitializeDefenseSetup();
}

// Rebuilds _levelKeys and the options together, so that one index fits both; SelectLevelKey
// depends on this. With no rank list, an index outside the table or a missing band entry, both
// stay empty.
void DefenseSetupDialog::UpdateLevels() {
  auto* levels = LevelDropDown.Get();
  if (!levels) return;
  levels->Options.clear();
  _levelKeys.clear();
  const auto* bands = RankBands();
  auto* ranks = RankLevelDropDown.Get();
  const int index = ranks ? ranks->Value() : -1;
  std::shared_ptr<Model::RankConfig> band;
  if (bands && index >= 0 && index < static_cast<int>(bands->size())) band = (*bands)[static_cast<std::size_t>(index)];
  if (!band) {
    levels->RefreshShownValue();
    return;
  }
  // The shown value is not refreshed on this path. OnStart and the rank listener set a value and
  // refresh right afterwards, and a new caller has to do the same.
  for (const auto& key : band->GetLevels()) {
    _levelKeys.push_back(key);
    levels->Options.push_back({LevelOptionText(key), nullptr});
  }
}

void DefenseSetupDialog::UpdateCardDeck() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  const auto config = Model::PlayerConfig::Default();
  // A level without its row (or no level rows at all) offers no deck.
  const auto row = data && config ? config->GetCharLevelConfigMinMax(data->CharacterLevel) : nullptr;
  const std::int32_t decks = row ? row->CardDeckCount : 0;
  const auto toggles = DeckToggles();
  // Toggle i is shown when the deck count is above i: a count of 2 shows A and B (0 and 1) and
  // hides the other three. A count of 0 leaves only Defend.
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->GetSceneObject().SetActive(decks > static_cast<std::int32_t>(i));
  if (auto* d = Defend.Get()) d->GetSceneObject().SetActive(true);

  // An empty choice stands for the Defend toggle. The enum value serves as the array index, so the
  // types must run from 0 to 4 in the order of DeckToggles.
  Engine::Toggle* chosen = _cardDeckType ? toggles[static_cast<std::size_t>(*_cardDeckType)] : Defend.Get();
  std::vector<Engine::Toggle*> all(toggles.begin(), toggles.end());
  all.push_back(Defend.Get());
  for (auto* t : all)
    if (t)
      if (auto* g = t->TargetGraphic.Get()) g->SetColor(kDeckOther);
  if (chosen)
    if (auto* g = chosen->TargetGraphic.Get()) g->SetColor(kDeckChosen);
  // Everything goes off before the chosen toggle goes on, so the last change is the one that
  // counts. The off changes are ignored by ListenToggle.
  for (auto* t : all)
    if (t) t->SetIsOn(false);
  // Its turned-on listener asks for the deck already chosen: nothing more.
  if (chosen) chosen->SetIsOn(true);
}

void DefenseSetupDialog::ChangeAttack(std::optional<Model::CardDeckTypes> deck) {
  // This return also ends a loop: UpdateCardDeck turns the chosen toggle on, whose listener calls
  // back here with the same deck. For the same reason _cardDeckType must be set before
  // UpdateCardDeck is called.
  if (deck == _cardDeckType) return;
  _cardDeckType = deck;
  _cardDeckDirty = true;
  // Only a defence setup can take a deck; for another kind of setup, or none, the cast gives null
  // and the step is skipped. The setup is told before the board reloads its skills, so the reload
  // can see the new choice.
  if (auto setup = std::dynamic_pointer_cast<GameSetups::GameSetupDefenseSetup>(Game::GamePlays::Setup()))
    setup->SetDefenseCardDeck(deck);
  if (const auto board = Game::DudodBoardService::Get()) board->ReloadDefenderSkills();
  UpdateCardDeck();
}

void DefenseSetupDialog::ToggleCardDeckPanel() {
  auto* panel = CardDeckSelectPanel.Get();
  if (!panel) return;
  // The panel stays active until its closing tween completes, so a press during those 0.15 seconds
  // starts the closing again instead of opening the panel.
  if (panel->ActiveSelf()) {
    CloseCardDeckPanel();
    return;
  }
  panel->SetActive(true);
  auto& t = panel->GetTransform();
  GetWorld().Tweens().Kill(&t);
  // The scale starts from zero because the tween runs from the current value. OutBack goes a
  // little past full size before it settles at 1.
  t.SetLocalScale({0, 0, 0});
  Engine::Tweens::Scale(t, 1.0f, PanelOpenSeconds)->SetEase(Engine::Ease::OutBack);
  if (auto* backdrop = BGCloseButton.Get()) backdrop->GetSceneObject().SetActive(true);
}

void DefenseSetupDialog::CloseCardDeckPanel() {
  // The backdrop disappears at once, while the panel is deactivated only when its shrinking ends;
  // hiding it here would cut the animation off.
  if (auto* backdrop = BGCloseButton.Get()) backdrop->GetSceneObject().SetActive(false);
  auto* panel = CardDeckSelectPanel.Get();
  if (!panel) return;
  auto& t = panel->GetTransform();
  // Stops an opening tween that is still running, since both would otherwise drive the same scale.
  GetWorld().Tweens().Kill(&t);
  const auto ref = panel->GetRef();
  Engine::Tweens::Scale(t, 0.0f, PanelCloseSeconds)->SetEase(Engine::Ease::Linear).OnComplete([ref] {
    if (auto* p = ref.Get()) p->SetActive(false);
  });
}

// Returns the stored key, not the translated text on show, because the key is what the setup
// needs. No list, no choice (-1) or an index beyond either the keys or the options gives null.
Vessa::NullableString DefenseSetupDialog::SelectLevelKey() const {
  const auto* levels = LevelDropDown.Get();
  if (!levels) return std::nullopt;
  const int i = LevelIndex();
  if (i < 0 || i >= static_cast<int>(_levelKeys.size()) || i >= static_cast<int>(levels->Options.size()))
    return std::nullopt;
  return _levelKeys[static_cast<std::size_t>(i)];
}

int DefenseSetupDialog::LevelIndex() const {
  const auto* levels = LevelDropDown.Get();
  // The condition groups as "no list, or unset". The flag has to be asked first because the list
  // itself reports index 0 while no level is chosen.
  return !levels || _levelUnset ? -1 : levels->Value();
}

std::int32_t DefenseSetupDialog::SelectedTowerCount() const {
  const auto* towers = TowerCountDropDown.Get();
  // Turns the list index back into the count its text shows: index 3 gives 40. Without a list the
  // count is 10.
  return (towers ? towers->Value() : 0) * 10 + 10;
}

bool DefenseSetupDialog::IsDirty() const {
  if (_cardDeckDirty) return true;
  const auto editor = DefenseEditor();
  // Without an editor only the deck flag can make the dialog dirty.
  return editor && editor->IsDirty();
}

bool DefenseSetupDialog::NothingToSave() const {
  const auto& setup = Game::GamePlays::Setup();
  // A missing setup counts as not landing, so the answer then rests on IsDirty alone.
  return !(setup && setup->IsDefenseLanding()) && !IsDirty();
}

void DefenseSetupDialog::CreateLevel() {
  const auto key = SelectLevelKey();
  if (!key || key->empty()) return;
  // The new setup must be in place before the board restarts, as the restart is what brings it
  // into play.
  Game::GamePlays::SetupDefenseSetup(*key, SelectedTowerCount());
  // The board's start states enter the editor again, which hands this
  // dialog a new record for the new level.
  if (const auto board = Game::DudodBoardService::Get()) board->Restart();
}

std::shared_ptr<Protocol::SetupDefenseTower> DefenseSetupDialog::MakeSetupRequest(
    const Vessa::NullableString& level, const std::vector<TowerCell>& towers, bool modified, std::int32_t towerCount) {
  auto defense = std::make_shared<Model::PlayerDefenseInfo>();
  defense->Level = level;
  for (const auto& cell : towers) {
    auto item = std::make_shared<Model::PlayerDefenseTowerItem>();
    item->TowerKey = cell.TypeId;
    // Coordinates are sent as single bytes, so they must lie within 0 to 255; 256 would wrap to 0.
    item->U = static_cast<std::uint8_t>(cell.U);
    item->V = static_cast<std::uint8_t>(cell.V);
    item->IsAttackerTower = false;
    defense->Towers.push_back(std::move(item));
  }
  defense->TowerModified = modified;
  defense->TowerCount = towerCount;
  auto request = std::make_shared<Protocol::SetupDefenseTower>();
  request->Defense = std::move(defense);
  return request;
}

void DefenseSetupDialog::ReturnHome() { Zozad::Get().CloseDoorToMainScene.Invoke(Functions::PageId::Home); }

// With debugStay the window stays open and success is reported by an "OK" dialog. Without it the
// window closes before the request goes out, and the return home waits for the server's result.
void DefenseSetupDialog::OnSetupDefend(bool debugStay) {
  if (NothingToSave()) return;
  if (!debugStay)
    if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
  Send(debugStay);
}

void DefenseSetupDialog::Send(bool debugStay) {
  const auto editor = DefenseEditor();
  // With no editor there are no pieces to read, so the player is taken home and nothing is sent.
  if (!editor) {
    ReturnHome();
    return;
  }
  std::vector<TowerCell> cells;
  for (const auto& piece : editor->GetEditablePieces())
    if (piece) cells.push_back({piece->TypeId(), piece->U(), piece->V()});
  const auto& setup = Game::GamePlays::Setup();
  // The change flag is the editor's own, not the dialog's IsDirty: switching only the preview deck
  // makes a save possible but sends the flag as false.
  auto request = MakeSetupRequest(setup ? setup->PlayingLevelKey() : Vessa::NullableString(), cells,
                                  editor->IsDirty(), editor->TowerCount());
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  const auto self = GetRefAs<DefenseSetupDialog>();
  sender->SendSetupDefenseTower(request, kDefenseMethod, kDefenseChannel)
      ->OnResult([self, debugStay](const std::shared_ptr<Protocol::SetupDefenseTowerResult>&) {
        // The answer may arrive after the dialog is destroyed; then neither the message nor the
        // return home happens.
        auto* me = self.Get();
        if (!me) return;
        if (debugStay)
          DefenseOkDialog("OK");
        else
          me->ReturnHome();
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle(error);
      });
}

void DefenseSetupDialog::HandleExit() {
  if (NothingToSave()) {
    ReturnHome();
    return;
  }
  // Yes here means leaving without saving. The action captures nothing, so it does not depend on
  // the dialog still being there.
  AskDefense(Client::ClientText::DefenseSetup_Diag_CancelEdit(),
             [] { Zozad::Get().CloseDoorToMainScene.Invoke(Functions::PageId::Home); });
}

// The counterpart of HandleExit: here yes saves and then goes home. OnSetupDefend repeats the
// NothingToSave test, so the state at the moment of the answer decides.
void DefenseSetupDialog::HandleChangeDefend() {
  if (NothingToSave()) {
    ReturnHome();
    return;
  }
  const auto self = GetRefAs<DefenseSetupDialog>();
  AskDefense(Client::ClientText::DefenseSetup_Diag_ApplyEdit(), [self] {
    if (auto* me = self.Get()) me->OnSetupDefend(false);
  });
}

}  // namespace Vavovi
