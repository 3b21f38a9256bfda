#include "game/view/screens/window_components.h"

#include "client/texts/text_helper.h"
#include "client/viewobjects/gui_service.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tessel_rez_extensions.h"
#include "framework/foundation/format.h"
#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_sprites.h"
#include "game/view/screens/screen_zozad.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/level_condition_view.h"
#include "model/config/battle_config.h"
#include "model/pets/level_conditions.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

namespace {

// The window's pop-up behaviour, when its object has one: scenes without a
// window manager (and the tests' bare worlds) still get the flow.
void PopUpSelf(const Engine::Component& window, Functions::Valigns align) {
  if (auto* popUp = Functions::IWindowManager::PopUpOf(&window)) popUp->PopUp(true, align);
}

void CloseSelf(const Engine::Component& window) {
  if (auto* popUp = Functions::IWindowManager::PopUpOf(&window)) popUp->Close();
}

// The begin window's flow, closing through its scene object. The object is
// held by engine handle: a late answer after the window went closes nothing.
class SceneBeginWindow final : public GameBeginWindowComponent {
public:
  Engine::Ref<GameBeginWindowScene> Owner;

protected:
  void ClosePopUp() override {
    if (auto* owner = Owner.Get()) CloseSelf(*owner);
  }
  bool InBattleScene() const override { return Owner && Owner->GetWorld().ActiveSceneName() == "Vavovi"; }
};

}  // namespace

void RegisterWindowComponents(Engine::ComponentRegistry& registry) {
  registry.Register<GameBeginWindowScene>("GameBeginWindowComponent");
  registry.Register<MainLevelConditionDialogComponent>("MainLevelConditionDialog");
  registry.Register<PieceMessageWindowComponent>("PieceMessageWindowComponent");
  registry.Register<ClearStickDialogComponent>("ClearStickDialog");
  registry.Register<BattleDetalWindowComponent>("BattleDetalWindowComponent");
}

// ---- the begin window

// A clone starts with a flow of its own, made at first use.
GameBeginWindowScene::GameBeginWindowScene(const GameBeginWindowScene& o)
    : Engine::ComponentBase<GameBeginWindowScene, Vessa::Rez::RezBehaviour>(o) {}

GameBeginWindowScene::~GameBeginWindowScene() = default;

void GameBeginWindowScene::MakeWindow() {
  if (window_) return;
  auto window = std::make_shared<SceneBeginWindow>();
  if (HasOwner()) window->Owner = GetRefAs<GameBeginWindowScene>();
  window_ = window;
}

void GameBeginWindowScene::SetupWindow(const Vessa::NullableString& levelKey, Vessa::Callback<void()> closeCallBack) {
  MakeWindow();
  window_->SetupWindow(levelKey, std::move(closeCallBack));
}

void GameBeginWindowScene::Gui_HandleBeginLevel() {
  MakeWindow();
  window_->Gui_HandleBeginLevel();
}

void GameBeginWindowScene::HandleWatch() {
  MakeWindow();
  window_->HandleWatch();
}

void GameBeginWindowScene::Close() {
  MakeWindow();
  window_->Close();
}

void GameBeginWindowScene::OnDestroy() {
  Vessa::Rez::RezBehaviour::OnDestroy();
  if (auto* scene = dynamic_cast<SceneBeginWindow*>(window_.get())) scene->Owner = {};
}

// ---- the condition dialog

namespace {

void ResolveObjectIfGiven(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx, const char* key,
                          Engine::Ref<Engine::SceneObject>& field) {
  if (ctx.Given(props, key))
    if (Engine::SceneObject* o = ctx.ResolveObject(props[key])) field = o->GetRef();
}

template <class T>
void ResolveIfGiven(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx, const char* key,
                    Engine::Ref<T>& field) {
  if (ctx.Given(props, key))
    if (auto* c = ctx.ResolveComponent<T>(props[key])) field = c->template GetRefAs<T>();
}

void ShowObject(Engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
void ShowOwner(const Engine::Ref<T>& ref, bool shown) {
  if (T* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}

// The alpha of the picture on the component's object; its colour stays.
void SetPictureAlpha(Engine::Component* c, float alpha) {
  if (!c) return;
  if (auto* picture = c->GetSceneObject().GetComponent<Engine::Image>()) {
    Engine::Color colour = picture->GetColor();
    colour.a = alpha;
    picture->SetColor(colour);
  }
}

// Forwards the records to the window while it lives.
class ConditionDialogHandler final : public Vessa::RootObject,
                                     public Vessa::Rez::IRezHandler<ClientModel::MainLevelConditionDialogVo> {
public:
  explicit ConditionDialogHandler(Engine::Ref<MainLevelConditionDialogComponent> dialog) : dialog_(dialog) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.ConditionDialogHandler"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::MainLevelConditionDialogVo>& value) override {
    if (auto* d = dialog_.Get()) d->Handle(value);
  }

private:
  Engine::Ref<MainLevelConditionDialogComponent> dialog_;
};

}  // namespace

void MainLevelConditionDialogComponent::LoadProperties(const Engine::SceneValue& props,
                                                       Engine::SceneLoadContext& ctx) {
  // The flow runs without any of them (a bare window keeps its Shown).
  ctx.Optional({"CurrencyIcon", "CurrencyNumber", "StartButton", "GotoButton", "CloseButton", "ConditionText",
                "Progress", "OkIcon", "LockIcon"});
  ResolveIfGiven(props, ctx, "CurrencyIcon", CurrencyIcon);
  ResolveIfGiven(props, ctx, "CurrencyNumber", CurrencyNumber);
  ResolveIfGiven(props, ctx, "StartButton", StartButton);
  ResolveIfGiven(props, ctx, "GotoButton", GotoButton);
  ResolveIfGiven(props, ctx, "CloseButton", CloseButton);
  ResolveIfGiven(props, ctx, "ConditionText", ConditionText);
  ResolveIfGiven(props, ctx, "Progress", Progress);
  ResolveObjectIfGiven(props, ctx, "OkIcon", OkIcon);
  ResolveObjectIfGiven(props, ctx, "LockIcon", LockIcon);
}

void MainLevelConditionDialogComponent::RemapReferences(const Engine::CloneMap& map) {
  CurrencyIcon = map.Remap(CurrencyIcon);
  CurrencyNumber = map.Remap(CurrencyNumber);
  StartButton = map.Remap(StartButton);
  GotoButton = map.Remap(GotoButton);
  CloseButton = map.Remap(CloseButton);
  ConditionText = map.Remap(ConditionText);
  Progress = map.Remap(Progress);
  OkIcon = map.Remap(OkIcon);
  LockIcon = map.Remap(LockIcon);
}

void MainLevelConditionDialogComponent::OnStart() {
  Vessa::Rez::ViewBehaviour::OnStart();
  ShowOwner(CurrencyIcon, false);
  ShowOwner(CurrencyNumber, false);
  // Each click reaches the dialog through its handle: none reaches it once
  // it is gone.
  using Self = MainLevelConditionDialogComponent;
  const auto self = GetRefAs<Self>();
  Listeners += Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::MainLevelConditionDialogVo>(
      std::make_shared<ConditionDialogHandler>(self));
  const auto listen = [this, self](const Engine::Ref<Engine::Button>& ref, void (Self::*act)()) {
    Engine::Button* button = ref.Get();
    if (!button) return;
    auto clicks = Vessa::Extensions::Tessel::TesselRezExtensions::AsRezListener(button);
    clicks->Subscribe(Vessa::Callback<void(const Vessa::Boxed&)>([self, act](const Vessa::Boxed&) {
      if (auto* me = self.Get()) (me->*act)();
    }));
    Listeners += clicks;
  };
  listen(CloseButton, &Self::HandleClose);
  listen(StartButton, &Self::HandleStart);
  listen(GotoButton, &Self::HandleGoto);
  ShowOwner(GotoButton, false);
  ShowObject(OkIcon.Get(), false);
  ShowObject(LockIcon.Get(), false);
  if (Shown.Popped) Draw();
}

void MainLevelConditionDialogComponent::Draw() {
  ShowOwner(CurrencyIcon, Shown.Reward.Visible);
  ShowOwner(CurrencyNumber, Shown.Reward.Visible);
  if (Shown.Reward.Visible) {
    if (auto* icon = CurrencyIcon.Get()) {
      icon->UpdateIndex(Shown.Reward.IconIndex);
      SetPictureAlpha(icon, Shown.Reward.IconAlpha);
    }
    if (auto* number = CurrencyNumber.Get()) number->UpdateText(std::to_string(Shown.Reward.Value));
  }
  if (auto* text = ConditionText.Get()) text->SetText(Shown.ConditionText);
  ShowObject(OkIcon.Get(), Shown.OkIcon);
  ShowObject(LockIcon.Get(), Shown.LockIcon);
  if (auto* bar = Progress.Get()) {
    bar->UpdateProgress(Shown.Progress.Fill, false);
    bar->SetText(Shown.Progress.Text);
  }
  if (auto* start = StartButton.Get()) {
    start->SetInteractable(Shown.StartInteractable);
    SetPictureAlpha(start, Shown.StartAlpha);
  }
  ShowOwner(GotoButton, Shown.GotoButton);
}

void MainLevelConditionDialogComponent::Handle(const std::shared_ptr<ClientModel::MainLevelConditionDialogVo>& value) {
  _value = value;
  Shown = ConditionDialogShown{};
  Shown.Popped = true;
  PopUpSelf(*this, Functions::Valigns::Middle);
  const auto& info = value ? value->Condition : nullptr;
  const auto& condition = info ? info->Condition : nullptr;
  if (!condition) return;
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache) return;
  const Storage::LevelConditionView data(*cache);
  Shown.Met = condition->TestCondition(data);
  Shown.Progress = MakeConditionProgress(condition->GetNumCurrent(data), condition->GetNumRequired(data));
  Shown.Reward = MakeConditionReward(info->RewardType, info->RewardValue, value->IsClaimed);
  Shown.ConditionText = condition->GetTextDescription(std::to_string(Shown.Progress.Required));
  Shown.OkIcon = Shown.Met;
  Shown.StartInteractable = Shown.Met;
  Shown.StartAlpha = Shown.Met ? 1.0f : 0.5f;
  Shown.LockIcon = !Shown.Met;
  Shown.GotoButton = !Shown.Met && IsBattleCondition(condition.get());
  Draw();
}

void MainLevelConditionDialogComponent::HandleClose() {
  Shown.Popped = false;
  CloseSelf(*this);
}

void MainLevelConditionDialogComponent::HandleStart() {
  if (!Shown.StartInteractable) return;
  HandleClose();
  if (_value && _value->OnOk) _value->OnOk();
}

void MainLevelConditionDialogComponent::HandleGoto() {
  const auto& info = _value ? _value->Condition : nullptr;
  if (!info || !IsBattleCondition(info->Condition.get())) return;
  HandleClose();
  ScreenZozad::GuiHighlightGameSystem(Model::GameSystemEnum::ChallengeMode);
}

// ---- the piece message

void PieceMessageWindowComponent::Handle(const std::shared_ptr<ClientModel::PieceMessageVo>& value) {
  if (value) SetupDialog(*value);
}

void PieceMessageWindowComponent::SetupDialog(const ClientModel::PieceMessageVo& value) {
  _mode = value.Mode;
  _okCallBack = value.CallBack;
  Shown = PieceMessageShown{};
  // A key that names no piece shows no picture.
  if (const auto piece = Infos::PieceInfoManager::Global().GetInfo(value.PieceKey.value_or(""), false)) {
    auto sprite = FindPieceKindSprite(GetWorld().GetResources(), *piece);
    if (!sprite) sprite = piece->GetPieceSprite();
    if (sprite) Shown.PieceSprite = sprite->Name;
  }
  Shown.Message = value.Message.value_or("");
  const PieceMessageShow show = MakePieceMessageShow(_mode);
  Shown.NextButton = show.NextButton;
  if (show.PopUp) {
    Shown.Popped = true;
    PopUpSelf(*this, value.Align);
  } else if (show.Tip) {
    Shown.Tip = true;
    if (auto* popUp = Functions::IWindowManager::PopUpOf(this)) popUp->PopUpTips(value.Align, false);
  }
}

void PieceMessageWindowComponent::HandleOK() {
  const PieceMessageShow show = MakePieceMessageShow(_mode);
  if (!show.NextActs) return;
  if (show.HoldOn) ScreenZozad::TutorialHoldOn(0.1f);
  Shown.Popped = false;
  Shown.Tip = false;
  CloseSelf(*this);
  auto callBack = std::move(_okCallBack);
  _okCallBack = {};
  if (callBack) callBack();
}

// ---- the clear-stick question

class ClearStickDialogComponent::Dialog final : public ClearStickDialog {
public:
  Engine::Ref<ClearStickDialogComponent> Owner;
  bool Popped = false;

protected:
  void PopUp() override {
    Popped = true;
    if (auto* owner = Owner.Get()) PopUpSelf(*owner, Functions::Valigns::Middle);
  }
  void Close() override {
    Popped = false;
    if (auto* owner = Owner.Get()) CloseSelf(*owner);
  }
};

ClearStickDialogComponent::ClearStickDialogComponent() : dialog_(std::make_shared<Dialog>()) {}

// A clone asks its own question.
ClearStickDialogComponent::ClearStickDialogComponent(const ClearStickDialogComponent& o)
    : Engine::ComponentBase<ClearStickDialogComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::ClearStickVo>>(o),
      dialog_(std::make_shared<Dialog>()) {}

bool ClearStickDialogComponent::Popped() const { return dialog_->Popped; }

void ClearStickDialogComponent::Handle(const std::shared_ptr<ClientModel::ClearStickVo>& value) {
  if (!value) return;
  if (!dialog_->Owner && HasOwner()) dialog_->Owner = GetRefAs<ClearStickDialogComponent>();
  dialog_->SetupDialog(value->OnYes, value->OnNo);
}

// The answer runs last: it may end this component's object.
void ClearStickDialogComponent::HandleYes() {
  auto dialog = dialog_;
  dialog->HandleYes();
}

void ClearStickDialogComponent::HandleNo() {
  auto dialog = dialog_;
  dialog->HandleNo();
}

// ---- the rank detail

void BattleDetalWindowComponent::Handle(const std::shared_ptr<ClientModel::BattleDetalVo>&) {
  Popped = true;
  PopUpSelf(*this, Functions::Valigns::Middle);
  const auto& cache = VavoviClientGlobal::DataCache();
  // The rank level needs a save and the rank bands; without them the first
  // band is shown.
  _currentRankLevel = cache && cache->Data() && Model::BattleConfig::Default() ? cache->GetRankLevel() : 1;
  UpdateWindowInfo();
}

void BattleDetalWindowComponent::NextRankLevel() {
  ++_currentRankLevel;
  UpdateWindowInfo();
}

void BattleDetalWindowComponent::PreviousRankLevel() {
  --_currentRankLevel;
  UpdateWindowInfo();
}

void BattleDetalWindowComponent::ClickChest(std::int32_t buttonIndex, Engine::Vector3 position) {
  Vessa::Rez::RezMapper::Global()->Handle(MakeChestDetail(_currentRankLevel, buttonIndex, position));
}

// The level is kept inside the bands, so paging never reads past them.
void BattleDetalWindowComponent::UpdateWindowInfo() {
  const auto config = Model::BattleConfig::Default();
  static const std::vector<std::shared_ptr<Model::RankConfig>> none;
  Page = MakeRankDetailPage(_currentRankLevel, config ? config->RankConfigs : none);
  if (!Page.Visible) return;
  _currentRankLevel = Page.Level;
  if (auto* sail = ShipSail.Get(); sail && !sail->IsDestroyed()) sail->UpdateIndex(_currentRankLevel - 1);
  RankLevelText = Vessa::Format(Client::TextHelper::GetText("ClientText.RankLevel"),
                                {Vessa::FormatArg(std::to_string(_currentRankLevel))});
}

}  // namespace Vavovi::Game
