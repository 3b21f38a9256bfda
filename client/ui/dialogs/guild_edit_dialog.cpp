/*
 * Opens one window for two jobs and turns what the player picked into a create or an edit request.
 * The Handle overload that ran last leaves its mode in _mode, and OnAction reads it to choose the
 * request. Both overloads set the mode before the input limits, which depend on it, and call
 * InitializeFlags before selecting a flag, because that call drops the selection. The rank is held
 * as a level counted from 1, while requests and the cached guild carry an index counted from 0.
 * Callbacks that touch the dialog hold a handle and test it first.
 */
#include "client/ui/dialogs/guild_edit_dialog.h"

#include <algorithm>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/text.h"
#include "framework/net/future.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/guild/guild_config.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi {

namespace {

// Used for the create request as well as the edit one.
constexpr auto kEditDefault = Vessa::Networking::NetworkDeliveryMethods::Default;

// Tries the components in turn with dynamic_cast, so the tile's concrete class need not be known
// here; the first match wins. Null when the object is gone or none of its components implements
// the interface.
IGuildFlagChoiceView* FlagViewOf(const Engine::Ref<Engine::SceneObject>& ref) {
  if (auto* obj = ref.Get())
    for (auto* c : obj->GetComponents<Engine::Component>())
      if (auto* view = dynamic_cast<IGuildFlagChoiceView*>(c)) return view;
  return nullptr;
}

// A missing configuration counts as no bands, so UpdateMinRank handles it like an empty list.
std::int32_t RankBandCount() {
  const auto battle = Model::BattleConfig::Default();
  return battle ? static_cast<std::int32_t>(battle->RankConfigs.size()) : 0;
}

// The lower bound of band `index`, 0 outside the list (or for a null band).
std::int32_t RankOfBand(std::int32_t index) {
  const auto battle = Model::BattleConfig::Default();
  if (!battle || index < 0 || index >= static_cast<std::int32_t>(battle->RankConfigs.size())) return 0;
  const auto& band = battle->RankConfigs[static_cast<std::size_t>(index)];
  return band ? band->Rank : 0;
}

void SetStepInteractable(const Engine::Ref<Engine::Button>& button, bool on) {
  if (auto* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

// Built on the first call and shared afterwards. It lists the scene references alone: mode, tiles,
// selection and rank level are not among the declared fields, so a clone starts with their
// defaults.
const Engine::FieldTable& CreateEditGuildDialog::Fields() {
  using C = CreateEditGuildDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("GuildFlagPrefab", &C::GuildFlagPrefab),
      Field("TextTitle", &C::TextTitle),
      Field("TextAction", &C::TextAction),
      Field("ButtonClose", &C::ButtonClose),
      Field("ButtonAction", &C::ButtonAction),
      Field("TextGuildName", &C::TextGuildName),
      Field("TextGuildDesc", &C::TextGuildDesc),
      Field("ButtonMinRankPrev", &C::ButtonMinRankPrev),
      Field("ButtonMinRankNext", &C::ButtonMinRankNext),
      Field("TextMinRank", &C::TextMinRank),
      Field("FlagIconSpace", &C::FlagIconSpace),
  });
  return table;
}

void CreateEditGuildDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::CreateGuildVo>(*this);
  DialogFrame::ProvideHandler<ClientModel::EditGuildVo>(*this);
  const auto self = GetRefAs<CreateEditGuildDialog>();
  // Wraps a member function in a closure that holds the handle instead of `this`, so a click that
  // comes after the dialog is gone does nothing.
  auto call = [self](void (CreateEditGuildDialog::*step)()) {
    return [self, step] {
      if (auto* me = self.Get()) (me->*step)();
    };
  };
  DialogFrame::ListenButton(*this, ButtonAction.Get(), "ButtonAction", call(&CreateEditGuildDialog::OnAction));
  DialogFrame::ListenButton(*this, ButtonClose.Get(), "ButtonClose", call(&CreateEditGuildDialog::CloseWindow));
  DialogFrame::ListenButton(*this, ButtonMinRankNext.Get(), "ButtonMinRankNext",
                            call(&CreateEditGuildDialog::NextRankLevel));
  DialogFrame::ListenButton(*this, ButtonMinRankPrev.Get(), "ButtonMinRankPrev",
                            call(&CreateEditGuildDialog::PreviousRankLevel));
}

// Null for an index past the end, and also for a listed tile that carries no flag view.
IGuildFlagChoiceView* CreateEditGuildDialog::FlagAt(std::size_t i) const {
  return i < _flags.size() ? FlagViewOf(_flags[i]) : nullptr;
}

// Resolved from the handle at each call, so a destroyed tile reads as no selection rather than
// leaving a dangling pointer.
IGuildFlagChoiceView* CreateEditGuildDialog::Current() const { return FlagViewOf(_currentFlag); }

std::string CreateEditGuildDialog::CurrentFlagName() const {
  const auto* current = Current();
  return current ? current->FlagName() : std::string();
}

// Moves the selection without touching any mark; callers show and hide the marks themselves.
void CreateEditGuildDialog::SetCurrent(const Engine::Ref<Engine::SceneObject>& flag) { _currentFlag = flag; }

// Needs _mode to be set already and must run before the texts are filled: a limit of 12 left from
// creating would cut a longer guild name when editing. Negative limits become 0, and without a
// configuration the fields keep the limits they had.
void CreateEditGuildDialog::ApplyInputLimits() {
  const auto config = GuildModel::GuildConfig::Default();
  if (!config) return;
  // Both fields count UTF-16 units, as the configured limits do. The name
  // is typed only when creating; an edit shows the guild's name whole.
  if (auto* name = TextGuildName.Get())
    name->CharacterLimit = _mode == DialogMode::Create ? std::max(config->GuildNameLengthMax, 0) : 0;
  if (auto* desc = TextGuildDesc.Get()) desc->CharacterLimit = std::max(config->GuildDescLengthMax, 0);
}

void CreateEditGuildDialog::BindLabels(const std::shared_ptr<Model::ClientTextInfo>& title,
                                       const std::shared_ptr<Model::ClientTextInfo>& action) {
  for (auto [label, info] : {std::pair{TextTitle.Get(), title.get()}, std::pair{TextAction.Get(), action.get()}}) {
    // A missing label or text skips that pair alone; the other caption is still bound.
    if (!label || !info) continue;
    if (auto* bind = label->GetComponent<TextBindComponent>()) bind->UpdateClientTextInfo(*info);
  }
}

void CreateEditGuildDialog::Handle(const std::shared_ptr<ClientModel::CreateGuildVo>& /*vo*/) {
  _mode = DialogMode::Create;
  ApplyInputLimits();
  if (auto* name = TextGuildName.Get()) {
    name->SetText(std::string());
    name->SetInteractable(true);
  }
  if (auto* desc = TextGuildDesc.Get()) desc->SetText(std::string());
  BindLabels(Client::ClientText::GetTitle_CreateGuild(), Client::ClientText::GetButtonText_CreateGuild());
  InitializeFlags();
  // Must follow InitializeFlags, which clears the selection on a reopening. With no tiles the
  // selection is empty and the request carries no flag key.
  SetCurrent(_flags.empty() ? Engine::Ref<Engine::SceneObject>() : _flags.front());
  _currentRankLevel = 1;
  UpdateMinRank();
  const auto self = GetRefAs<CreateEditGuildDialog>();
  // The mark waits for the queue because tiles cloned into a closed window hide it when they wake.
  // Current() is read when the queue runs, so a tile tapped in between gets the mark, not the
  // first one.
  Vessa::QueuedAction::Do([self] {
    if (auto* me = self.Get())
      if (auto* current = me->Current()) current->SetBackground(true);
  });
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
}

void CreateEditGuildDialog::Handle(const std::shared_ptr<ClientModel::EditGuildVo>& /*vo*/) {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto guild = cache ? cache->Guild() : nullptr;
  // Leaves before _mode or any field changes, so without a cached guild the window stays as it
  // was.
  if (!guild) return;
  _mode = DialogMode::Edit;
  ApplyInputLimits();
  if (auto* name = TextGuildName.Get()) {
    name->SetText(guild->Name.value_or(""));
    name->SetInteractable(false);
  }
  if (auto* desc = TextGuildDesc.Get()) desc->SetText(guild->Description.value_or(""));
  BindLabels(Client::ClientText::GetTitle_EditGuild(), Client::ClientText::GetButtonText_OK());
  // Index 1 becomes level 2. UpdateMinRank then clamps the level, and OnAction sends the clamped
  // one: a stored index 7 with three bands goes out as 2 even if the player changes nothing.
  _currentRankLevel = guild->MinRankIndex + 1;
  UpdateMinRank();
  InitializeFlags();
  const auto it = _flagDic.find(guild->IconKey.value_or(""));
  // A key that has no tile leaves nothing selected, since InitializeFlags has just cleared the
  // selection; saving then sends no flag key.
  if (guild->IconKey && it != _flagDic.end()) {
    SetCurrent(it->second);
    if (auto* current = Current()) current->SetBackground(true);
  }
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  // Tiles made while the window was closed wake as it opens, and waking
  // hides their mark: the guild's flag is marked again on the open window.
  if (auto* current = Current()) current->SetBackground(true);
}

void CreateEditGuildDialog::Redisplay() {
  if (_mode == DialogMode::Create)
    BindLabels(Client::ClientText::GetTitle_CreateGuild(), Client::ClientText::GetButtonText_CreateGuild());
  else
    BindLabels(Client::ClientText::GetTitle_EditGuild(), Client::ClientText::GetButtonText_OK());
  UpdateMinRank();
  if (auto* current = Current()) current->SetBackground(true);
}

// The first call clones the tiles; later calls hide every mark and drop the selection. The
// configured names are read on the first call alone, so names added afterwards get no tile.
void CreateEditGuildDialog::InitializeFlags() {
  if (_flagsBuilt) {
    for (std::size_t i = 0; i < _flags.size(); ++i)
      if (auto* flag = FlagAt(i)) flag->SetBackground(false);
    _currentFlag = {};
    return;
  }
  _flagsBuilt = true;
  _flags.clear();
  _flagDic.clear();
  const auto config = GuildModel::GuildConfig::Default();
  auto* prefab = GuildFlagPrefab.Get();
  if (!config || !prefab) return;
  const auto self = GetRefAs<CreateEditGuildDialog>();
  for (const auto& name : config->GuildFlags) {
    if (Vessa::IsNullOrEmpty(name)) continue;
    auto* clone = GetWorld().Instantiate(prefab, FlagIconSpace.Get(), false);
    if (!clone) continue;
    // The template may be kept inactive, so each clone is switched on explicitly.
    clone->SetActive(true);
    const auto ref = clone->GetRef();
    if (auto* view = FlagViewOf(ref)) {
      view->SetFlagName(*name);
      Listeners += view->FlagClicked().AddListener(
          Vessa::Callback<void(IGuildFlagChoiceView* const&)>([self](IGuildFlagChoiceView* const& sender) {
            if (auto* me = self.Get()) me->FlatItem_FlagClicked(sender);
          }));
    }
    _flags.push_back(ref);
    // Assigning lets a repeated name overwrite the earlier entry: for A, B, A the name A leads to
    // the third tile.
    _flagDic[*name] = ref;
  }
}

void CreateEditGuildDialog::FlatItem_FlagClicked(IGuildFlagChoiceView* sender) {
  // A tap on the selected tile ends here, before its mark could be hidden.
  if (!sender || sender == Current()) return;
  if (auto* previous = Current()) previous->SetBackground(false);
  _currentFlag = {};
  // The sender is a bare view pointer, while the selection is kept as an object handle, so the
  // tile that owns the view is searched for.
  for (const auto& flag : _flags)
    if (FlagViewOf(flag) == sender) _currentFlag = flag;
  sender->SetBackground(true);
}

// The one place that brings the level into range and sets the step buttons, so callers may pass in
// any level and need no bounds check of their own.
void CreateEditGuildDialog::UpdateMinRank() {
  const std::int32_t bands = RankBandCount();
  if (bands == 0) {
    // Nothing to choose from: no band is shown rather than one read past
    // the list, and the request carries band 0.
    _currentRankLevel = 1;
    if (auto* digits = TextMinRank.Get()) digits->UpdateText(std::string("-"));
    SetStepInteractable(ButtonMinRankNext, false);
    SetStepInteractable(ButtonMinRankPrev, false);
    return;
  }
  // A stored index outside the bands (the table shrank since) shows the
  // nearest band.
  _currentRankLevel = std::clamp(_currentRankLevel, 1, bands);
  if (auto* digits = TextMinRank.Get())
    digits->UpdateText(std::to_string(RankOfBand(_currentRankLevel - 1)) + "+");
  // With three bands, level 3 turns next off and leaves previous on; level 1 does the reverse.
  SetStepInteractable(ButtonMinRankNext, _currentRankLevel < bands);
  SetStepInteractable(ButtonMinRankPrev, _currentRankLevel > 1);
}

// May step past the top for a moment: level 3 of 3 becomes 4 and is clamped back to 3.
void CreateEditGuildDialog::NextRankLevel() {
  ++_currentRankLevel;
  UpdateMinRank();
}

// Likewise at the bottom, where level 1 becomes 0 and returns to 1.
void CreateEditGuildDialog::PreviousRankLevel() {
  --_currentRankLevel;
  UpdateMinRank();
}

void CreateEditGuildDialog::CloseWindow() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

void CreateEditGuildDialog::OnAction() {
  const std::int32_t minRankIndex = _currentRankLevel - 1;
  const auto* current = Current();
  // No selection is sent as a null key, not as an empty name.
  const Vessa::NullableString flagKey = current ? Vessa::NullableString(current->FlagName()) : Vessa::NullableString();
  const std::string description = TextGuildDesc.Get() ? TextGuildDesc.Get()->GetText() : std::string();
  const auto self = GetRefAs<CreateEditGuildDialog>();
  // Passes the error on and leaves the window open with what was typed, so the player can try
  // again. Once the dialog is gone the error is dropped.
  auto onError = [self](const std::shared_ptr<Vessa::ErrorResult>& error) {
    if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle(error);
  };
  if (_mode == DialogMode::Edit) {
    auto request = std::make_shared<Protocol::EditGuild>();
    request->Description = description;
    request->MinRankIndex = minRankIndex;
    request->FlagKey = flagKey;
    VavoviClientGlobal::Sender()
        ->SendEditGuild(request, kEditDefault, 1)
        ->OnResult([self](const std::shared_ptr<Vessa::EmptyResult>&) {
          if (auto* me = self.Get()) me->OnEdited();
        })
        .OnError(onError);
    return;
  }
  const std::string name = TextGuildName.Get() ? TextGuildName.Get()->GetText() : std::string();
  const auto config = GuildModel::GuildConfig::Default();
  // Checked when creating only, as the name cannot be typed in an edit. The signed comparison lets
  // every name pass a zero or negative minimum.
  if (config && static_cast<std::int64_t>(Vessa::Utf16Length(name)) < config->GuildNameLengthMin) {
    auto ok = std::make_shared<ClientModel::OkDialogVo>();
    ok->Message = Client::ClientText::TextOf(NameTooShortKey);
    // Falls back to the key itself when there is no text for it, so the message is not blank.
    if (ok->Message->empty()) ok->Message = std::string(NameTooShortKey);
    Vessa::Rez::RezMapper::Global()->Handle(ok);
    return;
  }
  auto request = std::make_shared<Protocol::CreateGuild>();
  request->Name = name;
  request->Description = description;
  request->MinRankIndex = minRankIndex;
  request->FlagKey = flagKey;
  VavoviClientGlobal::Sender()
      ->SendCreateGuild(request, kEditDefault, 1)
      ->OnResult([self](const std::shared_ptr<Protocol::GuildLocationResult>&) {
        // The network module connects to the guild server from the same
        // answer; the dialog only closes.
        if (auto* me = self.Get()) me->CloseWindow();
      })
      .OnError(onError);
}

// Looks the guild up again, as the cache may have changed since the request was sent. Without one,
// the window still closes and the redraw is still queued.
void CreateEditGuildDialog::OnEdited() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (const auto guild = cache ? cache->Guild() : nullptr) {
    // The inputs and the flag as they are now, not as they were sent.
    guild->Description = TextGuildDesc.Get() ? TextGuildDesc.Get()->GetText() : std::string();
    guild->MinRankIndex = _currentRankLevel - 1;
    // The rank is derived again from the index so the two agree: index 2 of bands 0, 1000, 2000
    // gives 2000.
    guild->MinRank = RankOfBand(guild->MinRankIndex);
    const auto* current = Current();
    guild->IconKey = current ? Vessa::NullableString(current->FlagName()) : Vessa::NullableString();
  }
  CloseWindow();
  // Queued so that listeners run after the cache is written and the window closed. The closure
  // captures nothing, so it does not depend on the dialog still existing.
  Vessa::QueuedAction::Do([] { Zozad::Get().UpdateGuildDisplay.Invoke(); });
}

}  // namespace Vavovi
