/*
 * Ties the flows of five windows to objects in a scene. Four of them register on start as handlers
 * of their own record type; an arriving record sets the state, pops the window up and fills its
 * parts. The begin window is called directly instead and forwards to a flow object made on demand.
 * Handlers and button clicks reach a window through an engine handle, so that a record or click
 * arriving late finds nothing and is dropped. Parts missing from a scene are skipped, and click
 * listeners are removed on destruction.
 */
#include "game/view/screens/window_components.h"

#include "client/texts/text_helper.h"
#include "client/viewobjects/gui_service.h"
#include "framework/foundation/format.h"
#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_sprites.h"
#include "game/view/screens/screen_zozad.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/level_condition_view.h"
#include "model/config/battle_config.h"
#include "model/pets/level_conditions.h"
#include <algorithm>
#include <functional>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

namespace {

// The window's pop-up behaviour, when its object has one: scenes without a
// window manager (and the tests' bare worlds) still get the flow.
void PopUpSelf(const Engine::Component& window, Functions::Valigns align) {
  if (auto* popUp = Functions::IWindowManager::PopUpOf(&window)) popUp->PopUp(true, align);
}

// Closing has the same condition as popping up: without a pop-up behaviour on the object nothing
// happens, while the caller's own state still changes.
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
  // Without a living owner the answer is no, so a flow that has lost its window counts as being
  // outside the battle.
  bool InBattleScene() const override { return Owner && Owner->GetWorld().ActiveSceneName() == "Vavovi"; }
};

// Hands the records of type T to the dialog while it lives.
template <class T, class D>
class StartedHandler final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  explicit StartedHandler(Engine::Ref<D> dialog) : dialog_(std::move(dialog)) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.WindowHandler"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // The handle is looked up for each record, so a mapper that still holds this handler can't reach
  // a destroyed dialog.
  void Handle(const std::shared_ptr<T>& value) override {
    if (auto* d = dialog_.Get()) d->Handle(value);
  }

private:
  Engine::Ref<D> dialog_;
};

// Makes the started dialog the handler of its records. The registration
// joins the dialog's listeners, which its destruction disposes; the handler
// names the dialog by handle besides.
template <class T, class D>
void HandleFromStart(D& dialog) {
  // The `template` words are required because D is a template parameter; without them the compiler
  // would read the angle brackets as comparisons.
  dialog.template ProvideHandler<T>(std::make_shared<StartedHandler<T, D>>(dialog.template GetRefAs<D>()));
}

// Listens to a button for the component `self` names; a click after the
// component went does nothing. The listener is kept to be removed when the
// component goes.
template <class D>
void Listen(std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>>& clicks,
            const Engine::Ref<Engine::Button>& ref, const Engine::Ref<D>& self, std::function<void(D&)> action) {
  // A button the scene leaves unset is skipped and adds no entry. The id returned by Add is stored
  // with the button's handle, since removal needs both.
  Engine::Button* b = ref.Get();
  if (!b) return;
  clicks.emplace_back(ref, b->OnClick.Add([self, action = std::move(action)] {
    if (auto* me = self.Get()) action(*me);
  }));
}

// Buttons may be destroyed before the window, so each handle is checked again. Clearing the list
// makes a second call harmless.
void Unlisten(std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>>& clicks) {
  for (auto& [ref, id] : clicks)
    if (Engine::Button* b = ref.Get()) b->OnClick.Remove(id);
  clicks.clear();
}

}  // namespace

// The string is the name a component is registered under, and it need not match the class:
// GameBeginWindowScene goes by GameBeginWindowComponent. Renaming a class must leave its string as
// it is.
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

// Makes the flow once, at the first call that needs it. A component without a scene object gets a
// flow with no owner, which runs but closes no pop-up.
void GameBeginWindowScene::MakeWindow() {
  if (window_) return;
  auto window = std::make_shared<SceneBeginWindow>();
  if (HasOwner()) window->Owner = GetRefAs<GameBeginWindowScene>();
  window_ = window;
}

// This and the three methods below call MakeWindow first, so they work in any order and before the
// component has started.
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

// The flow is shared and may outlive this component, for instance while an answer is pending, so
// its way back to the scene is cut here. If no flow was ever made, the cast yields null and
// nothing is done.
void GameBeginWindowScene::OnDestroy() {
  Vessa::Rez::RezBehaviour::OnDestroy();
  if (auto* scene = dynamic_cast<SceneBeginWindow*>(window_.get())) scene->Owner = {};
}

// ---- the condition dialog

const Engine::FieldTable& MainLevelConditionDialogComponent::Fields() {
  using C = MainLevelConditionDialogComponent;
  using Engine::Field;
  // Built once, on first use, and shared by all instances: the entries are pointers to members,
  // not to one dialog's values.
  static const Engine::FieldTable table({
      Field("ConditionText", &C::ConditionText),
      Field("ProgressText", &C::ProgressText),
      Field("ProgressFill", &C::ProgressFill),
      Field("RewardGroup", &C::RewardGroup),
      Field("RewardText", &C::RewardText),
      Field("OkIcon", &C::OkIcon),
      Field("LockIcon", &C::LockIcon),
      Field("StartButton", &C::StartButton),
      Field("CloseButton", &C::CloseButton),
      Field("GotoButton", &C::GotoButton),
  });
  return table;
}

// Registers the dialog for its records and then connects the buttons. The handle copied into each
// click is what keeps a late click from reaching a destroyed dialog.
void MainLevelConditionDialogComponent::OnStart() {
  ViewBehaviourOf<ClientModel::MainLevelConditionDialogVo>::OnStart();
  HandleFromStart<ClientModel::MainLevelConditionDialogVo>(*this);
  // Each click names the dialog by handle: one after it went does nothing.
  const auto self = GetRefAs<MainLevelConditionDialogComponent>();
  auto listen = [&](const Engine::Ref<Engine::Button>& ref, void (MainLevelConditionDialogComponent::*action)()) {
    Engine::Button* b = ref.Get();
    if (!b) return;
    clicks_.emplace_back(ref, b->OnClick.Add([self, action] {
      if (auto* me = self.Get()) (me->*action)();
    }));
  };
  listen(StartButton, &MainLevelConditionDialogComponent::HandleStart);
  listen(CloseButton, &MainLevelConditionDialogComponent::HandleClose);
  listen(GotoButton, &MainLevelConditionDialogComponent::HandleGoto);
}

// The listeners come off while the component is still whole, before the base class takes down its
// own part.
void MainLevelConditionDialogComponent::OnDestroy() {
  for (auto& [ref, id] : clicks_)
    if (Engine::Button* b = ref.Get()) b->OnClick.Remove(id);
  clicks_.clear();
  ViewBehaviourOf<ClientModel::MainLevelConditionDialogVo>::OnDestroy();
}

// Show works out the state and Draw copies it into the scene, so a rule can change without
// touching the parts, and the other way round.
void MainLevelConditionDialogComponent::Handle(const std::shared_ptr<ClientModel::MainLevelConditionDialogVo>& value) {
  Show(value);
  Draw();
}

// Pops up first and fills in afterwards: a record without a condition, or a client without a
// cache, still opens the dialog, with the default values that Draw then shows.
void MainLevelConditionDialogComponent::Show(const std::shared_ptr<ClientModel::MainLevelConditionDialogVo>& value) {
  _value = value;
  // Starts from a fresh state so that the early returns below can't leave values of the previous
  // condition on show.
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
  // The record itself is not null here, because the condition was reached through it.
  Shown.Reward = MakeConditionReward(info->RewardType, info->RewardValue, value->IsClaimed);
  Shown.ConditionText = condition->GetTextDescription(std::to_string(Shown.Progress.Required));
  Shown.OkIcon = Shown.Met;
  // One test result drives the whole look. When met, the OK mark shows and the start button is
  // live at full alpha; when not, the lock shows and the button is dead at 0.5.
  Shown.StartInteractable = Shown.Met;
  Shown.StartAlpha = Shown.Met ? 1.0f : 0.5f;
  Shown.LockIcon = !Shown.Met;
  // The way to the battle is offered only where it can help: the condition is still open and is
  // one that battles fulfil.
  Shown.GotoButton = !Shown.Met && IsBattleCondition(condition.get());
}

void MainLevelConditionDialogComponent::Draw() {
  if (auto* t = ConditionText.Get()) t->SetText(Shown.ConditionText);
  if (auto* t = ProgressText.Get()) t->SetText(Shown.Progress.Text);
  if (auto* i = ProgressFill.Get()) i->SetFillAmount(Shown.Progress.Fill);
  if (auto* o = RewardGroup.Get()) o->SetActive(Shown.Reward.Visible);
  if (auto* t = RewardText.Get()) {
    t->SetText("+" + std::to_string(Shown.Reward.Value));
    // Reads the colour back and changes only the alpha, so the tint set in the scene survives. The
    // start button below is treated the same way.
    auto c = t->GetColor();
    c.a = Shown.Reward.IconAlpha;
    t->SetColor(c);
  }
  if (auto* o = OkIcon.Get()) o->SetActive(Shown.OkIcon);
  if (auto* o = LockIcon.Get()) o->SetActive(Shown.LockIcon);
  if (auto* o = GotoButton.Get()) o->GetSceneObject().SetActive(Shown.GotoButton);
  if (auto* b = StartButton.Get()) {
    b->SetInteractable(Shown.StartInteractable);
    if (auto* g = b->GetSceneObject().GetComponent<Engine::Graphic>()) {
      auto c = g->GetColor();
      c.a = Shown.StartAlpha;
      g->SetColor(c);
    }
  }
}

void MainLevelConditionDialogComponent::HandleClose() {
  Shown.Popped = false;
  CloseSelf(*this);
}

// Checks the state and not just the button, so a direct call can't start a level whose condition
// is unmet. The dialog is closed before the callback runs.
void MainLevelConditionDialogComponent::HandleStart() {
  if (!Shown.StartInteractable) return;
  HandleClose();
  if (_value && _value->OnOk) _value->OnOk();
}

// Asks about the condition again instead of relying on the button being hidden. For anything but a
// battle condition the dialog stays open.
void MainLevelConditionDialogComponent::HandleGoto() {
  const auto& info = _value ? _value->Condition : nullptr;
  if (!info || !IsBattleCondition(info->Condition.get())) return;
  HandleClose();
  ScreenZozad::GuiHighlightGameSystem(Model::GameSystemEnum::ChallengeMode);
}

// ---- the piece message

const Engine::FieldTable& PieceMessageWindowComponent::Fields() {
  using C = PieceMessageWindowComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("PiecePic", &C::PiecePic),
      Field("MessageObj", &C::MessageObj),
      Field("NextButton", &C::NextButton),
  });
  return table;
}

void PieceMessageWindowComponent::OnStart() {
  ViewBehaviourOf<ClientModel::PieceMessageVo>::OnStart();
  HandleFromStart<ClientModel::PieceMessageVo>(*this);
  // The click names the window by handle: one after it went does nothing.
  if (Engine::Button* b = NextButton.Get()) {
    const auto self = GetRefAs<PieceMessageWindowComponent>();
    nextClick_ = b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->HandleOK();
    });
  }
}

void PieceMessageWindowComponent::OnDestroy() {
  // An id of 0 stands for no listener, so nothing is removed if the window never connected its
  // button.
  if (Engine::Button* b = NextButton.Get(); b && nextClick_) b->OnClick.Remove(nextClick_);
  nextClick_ = 0;
  ViewBehaviourOf<ClientModel::PieceMessageVo>::OnDestroy();
}

void PieceMessageWindowComponent::Draw(const std::shared_ptr<const Engine::Sprite>& picture) {
  // The scene keeps the window's content hidden until a message comes, so a
  // window no pop-up hides (a scene without the client's window manager)
  // covers nothing before then.
  Engine::SceneObject* window = &GetSceneObject();
  // Climbs from the part up to the window, leaving the window itself out, and switches on each
  // object on the way: a part stays invisible while any parent is off. A missing part ends the
  // loop at once.
  auto reveal = [window](Engine::Component* part) {
    for (Engine::SceneObject* o = part ? &part->GetSceneObject() : nullptr; o && o != window; o = o->Parent())
      o->SetActive(true);
  };
  reveal(PiecePic.Get());
  reveal(MessageObj.Get());
  reveal(NextButton.Get());
  if (Engine::Image* pic = PiecePic.Get()) {
    pic->SetSprite(picture);
    // Has to come after the reveal, which switched the picture on regardless; without a sprite it
    // is hidden again here. The next button is handled the same way at the end.
    pic->GetSceneObject().SetActive(picture != nullptr);
  }
  FitMessage(picture != nullptr);
  if (Engine::Text* text = MessageObj.Get()) text->SetText(Shown.Message);
  if (Engine::Button* next = NextButton.Get()) next->GetSceneObject().SetActive(Shown.NextButton);
}

// The message takes the body's whole width, less the picture's margin on
// each side, or what the picture leaves of it: a label narrower than its
// body breaks Chinese words and leaves one character alone on a line.
void PieceMessageWindowComponent::FitMessage(bool picture) {
  // Needs the label, its parent and a rectangle on both; if one is missing, the scene's own layout
  // stays.
  Engine::Text* text = MessageObj.Get();
  Engine::RectTransform* box = text ? text->GetSceneObject().GetRectTransform() : nullptr;
  Engine::SceneObject* body = text ? text->GetSceneObject().Parent() : nullptr;
  Engine::RectTransform* bodyBox = body ? body->GetRectTransform() : nullptr;
  if (!box || !bodyBox) return;
  const Engine::Rect area = bodyBox->GetRect();
  float left = area.xMin(), right = area.xMax();
  Engine::Image* pic = PiecePic.Get();
  Engine::RectTransform* picBox = pic ? pic->GetSceneObject().GetRectTransform() : nullptr;
  // The picture's position is measured in its parent, so it can be compared with the body only
  // when the body is that parent. Otherwise the label takes the full width with no margin.
  if (picBox && pic->GetSceneObject().Parent() == body) {
    const Engine::Rect drawn = picBox->GetRect();
    const float x = picBox->LocalPosition().x;
    // Say the body runs from -300 to 300 and the picture, 160 wide, is centred at -200. Its left
    // edge is -280, so the margin is 20. With the picture shown the label runs from -100 to 280,
    // without it from -280 to 280. A picture that sticks out on the left gives a margin of 0.
    const float margin = std::max(0.0f, x + drawn.xMin() - area.xMin());
    left = (picture ? x + drawn.xMax() : area.xMin()) + margin;
    right = area.xMax() - margin;
  }
  // If the picture leaves no room, the label keeps its old place instead of getting a zero or
  // negative width.
  if (right <= left) return;
  // Centred anchors: the rectangle is placed in the body's own measure.
  const Engine::Vector2 anchor = box->AnchorMin();
  // With anchors apart in x, the size delta is added to the distance between them and is no longer
  // the width, so the sums below would not hold.
  if (anchor.x != box->AnchorMax().x) return;
  const float anchorX = area.xMin() + area.width * anchor.x;
  const Engine::Vector2 pivot = box->Pivot();
  box->SetSizeDelta({right - left, box->SizeDelta().y});
  // The position is that of the pivot, measured from the anchor. With both at 0.5 in the example,
  // the anchor is at 0 and the pivot at -100 + 380 * 0.5 = 90. Height and vertical place are kept.
  box->SetAnchoredPosition({left + (right - left) * pivot.x - anchorX, box->AnchoredPosition().y});
}

void PieceMessageWindowComponent::Handle(const std::shared_ptr<ClientModel::PieceMessageVo>& value) {
  if (value) SetupDialog(*value);
}

// Stores the mode and the callback for HandleOK, then fills the state. The mode decides between
// pop-up, tip and neither; in the last case the state is set but the scene is left alone.
void PieceMessageWindowComponent::SetupDialog(const ClientModel::PieceMessageVo& value) {
  _mode = value.Mode;
  _okCallBack = value.CallBack;
  Shown = PieceMessageShown{};
  // A key that names no piece shows no picture.
  std::shared_ptr<const Engine::Sprite> picture;
  if (const auto piece = Infos::PieceInfoManager::Global().GetInfo(value.PieceKey.value_or(""), false)) {
    // The sprite for the piece's kind is preferred, and the piece's own sprite is the fallback. If
    // both are missing, the window shows text only.
    picture = FindPieceKindSprite(GetWorld().GetResources(), *piece);
    if (!picture) picture = piece->GetPieceSprite();
    if (picture) Shown.PieceSprite = picture->Name;
  }
  Shown.Message = value.Message.value_or("");
  const PieceMessageShow show = MakePieceMessageShow(_mode);
  Shown.NextButton = show.NextButton;
  if (show.PopUp || show.Tip) Draw(picture);
  if (show.PopUp) {
    Shown.Popped = true;
    PopUpSelf(*this, value.Align);
  } else if (show.Tip) {
    Shown.Tip = true;
    if (auto* popUp = Functions::IWindowManager::PopUpOf(this)) popUp->PopUpTips(value.Align, false);
  }
}

// Works out the behaviour again from the stored mode. A mode in which the button does not act
// returns before closing, so the message stays and its callback is kept.
void PieceMessageWindowComponent::HandleOK() {
  const PieceMessageShow show = MakePieceMessageShow(_mode);
  if (!show.NextActs) return;
  if (show.HoldOn) ScreenZozad::TutorialHoldOn(0.1f);
  Shown.Popped = false;
  Shown.Tip = false;
  CloseSelf(*this);
  // The callback is taken out of the member before it runs: a second press can't call it twice,
  // and a new message it opens may store its own callback without losing it here.
  auto callBack = std::move(_okCallBack);
  _okCallBack = {};
  if (callBack) callBack();
}

// ---- the clear-stick question

class ClearStickDialogComponent::Dialog final : public ClearStickDialog {
public:
  // Set when the first record arrives, not at construction. Until then popping up and closing
  // change only the flag.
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

ClearStickDialogComponent::ClearStickDialogComponent()
    : Engine::ComponentBase<ClearStickDialogComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::ClearStickVo>>(false),
      dialog_(std::make_shared<Dialog>()) {}

// Records are accepted from the start on; the two answers are connected through handles, as in the
// other dialogs.
void ClearStickDialogComponent::OnStart() {
  ViewBehaviourOf<ClientModel::ClearStickVo>::OnStart();
  HandleFromStart<ClientModel::ClearStickVo>(*this);
  const auto self = GetRefAs<ClearStickDialogComponent>();
  Listen<ClearStickDialogComponent>(clicks_, YesButton, self, [](ClearStickDialogComponent& d) { d.HandleYes(); });
  Listen<ClearStickDialogComponent>(clicks_, NoButton, self, [](ClearStickDialogComponent& d) { d.HandleNo(); });
}

void ClearStickDialogComponent::OnDestroy() {
  Unlisten(clicks_);
  ViewBehaviourOf<ClientModel::ClearStickVo>::OnDestroy();
}

const Engine::FieldTable& ClearStickDialogComponent::Fields() {
  using C = ClearStickDialogComponent;
  static const Engine::FieldTable table({
      Engine::Field("YNTipsOrText", &C::YNTipsOrText).Optional(),
      Engine::Field("YesButton", &C::YesButton),
      Engine::Field("NoButton", &C::NoButton),
  });
  return table;
}

// Needs no null check, because the constructor makes the flow together with the component.
bool ClearStickDialogComponent::Popped() const { return dialog_->Popped; }

void ClearStickDialogComponent::Handle(const std::shared_ptr<ClientModel::ClearStickVo>& value) {
  if (!value) return;
  // An unset owner is filled in here, if the component sits on an object. This has to precede
  // SetupDialog, so that the flow can reach the scene's pop-up.
  if (!dialog_->Owner && HasOwner()) dialog_->Owner = GetRefAs<ClearStickDialogComponent>();
  dialog_->SetupDialog(value->OnYes, value->OnNo);
}

// The answer runs last: it may end this component's object.
void ClearStickDialogComponent::HandleYes() {
  // The local copy keeps the flow alive until its method returns, even if the answer destroys this
  // component and with it the member. HandleNo does the same.
  auto dialog = dialog_;
  dialog->HandleYes();
}

void ClearStickDialogComponent::HandleNo() {
  auto dialog = dialog_;
  dialog->HandleNo();
}

// ---- the rank detail

const Engine::FieldTable& BattleDetalWindowComponent::Fields() {
  using C = BattleDetalWindowComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("NextButton", &C::NextButton),
      Field("PreviousButton", &C::PreviousButton),
      Field("RankText", &C::RankText),
      Field("RankLevelText", &C::RankLevelText),
      Field("Ship", &C::Ship).Optional(),
      // A button that names nothing keeps its place: the index is the
      // chest's quality.
      Engine::Places("ChestDetailButton", &C::ChestDetailButton),
  });
  return table;
}

// Connects the paging buttons and then one listener per chest button, all kept in one list so that
// OnDestroy can remove them together.
void BattleDetalWindowComponent::OnStart() {
  ViewBehaviourOf<ClientModel::BattleDetalVo>::OnStart();
  HandleFromStart<ClientModel::BattleDetalVo>(*this);
  const auto self = GetRefAs<BattleDetalWindowComponent>();
  Listen<BattleDetalWindowComponent>(clicks_, NextButton, self, [](BattleDetalWindowComponent& w) { w.NextRankLevel(); });
  Listen<BattleDetalWindowComponent>(clicks_, PreviousButton, self,
                                     [](BattleDetalWindowComponent& w) { w.PreviousRankLevel(); });
  // Each chest button is named by its index, which is the quality it
  // shows; the click reads the rank level shown at that time.
  for (std::size_t i = 0; i < ChestDetailButton.size(); ++i) {
    Engine::Button* b = ChestDetailButton[i].Get();
    // An empty place is skipped without moving the others up: if place 1 is empty, the button at 2
    // still stands for quality 2.
    if (!b) continue;
    b->GetSceneObject().SetName(std::to_string(i));
    // The button is captured by handle and its position read at the click, so the detail appears
    // where the button is then, not where it was at the start.
    const Engine::Ref<Engine::Button> button = ChestDetailButton[i];
    const auto quality = static_cast<std::int32_t>(i);
    Listen<BattleDetalWindowComponent>(clicks_, button, self, [button, quality](BattleDetalWindowComponent& w) {
      if (Engine::Button* pressed = button.Get()) w.ClickChest(quality, pressed->GetTransform().Position());
    });
  }
}

void BattleDetalWindowComponent::OnDestroy() {
  Unlisten(clicks_);
  ViewBehaviourOf<ClientModel::BattleDetalVo>::OnDestroy();
}

// The record's content is not used; its arrival alone opens the window at the player's current
// rank level.
void BattleDetalWindowComponent::Handle(const std::shared_ptr<ClientModel::BattleDetalVo>&) {
  Popped = true;
  PopUpSelf(*this, Functions::Valigns::Middle);
  const auto& cache = VavoviClientGlobal::DataCache();
  // The rank level needs a save and the rank bands; without them the first
  // band is shown.
  _currentRankLevel = cache && cache->Data() && Model::BattleConfig::Default() ? cache->GetRankLevel() : 1;
  UpdateWindowInfo();
}

// May step past the last band for a moment; UpdateWindowInfo then takes the level back from the
// page it builds. PreviousRankLevel relies on the same at the first band.
void BattleDetalWindowComponent::NextRankLevel() {
  ++_currentRankLevel;
  UpdateWindowInfo();
}

void BattleDetalWindowComponent::PreviousRankLevel() {
  --_currentRankLevel;
  UpdateWindowInfo();
}

// Sends the request through the global mapper, so this window needs to know nothing about the one
// that shows the chest.
void BattleDetalWindowComponent::ClickChest(std::int32_t buttonIndex, Engine::Vector3 position) {
  Vessa::Rez::RezMapper::Global()->Handle(MakeChestDetail(_currentRankLevel, buttonIndex, position));
}

// The level is kept inside the bands, so paging never reads past them.
void BattleDetalWindowComponent::UpdateWindowInfo() {
  const auto config = Model::BattleConfig::Default();
  // An empty list takes the place of the bands when there is no configuration, so the page is
  // built the same way in both cases.
  static const std::vector<std::shared_ptr<Model::RankConfig>> none;
  Page = MakeRankDetailPage(_currentRankLevel, config ? config->RankConfigs : none);
  // A page that is not visible leaves the scene as it was and does not correct the level.
  if (!Page.Visible) return;
  _currentRankLevel = Page.Level;
  // The ship view is found through its interface, so any component implementing it will do, and
  // destroyed ones are passed over. The view counts from 0 and the rank level from 1: level 1 is
  // passed as 0.
  if (Engine::SceneObject* ship = Ship.Get())
    for (const auto& c : ship->Components())
      if (auto* view = dynamic_cast<IShipView*>(c.get()); view && !c->IsDestroyed())
        view->SetShipSailTransfrom(_currentRankLevel - 1);
  if (auto* digits = RankText.Get()) digits->UpdateText(Vessa::NullableString(Page.RankText));
  if (auto* text = RankLevelText.Get())
    text->SetText(Vessa::Format(Client::TextHelper::GetText("ClientText.RankLevel"),
                                {Vessa::FormatArg(std::to_string(_currentRankLevel))}));
  // The page decides which way paging is open, so the buttons always match the level it settled
  // on.
  if (auto* b = NextButton.Get()) b->SetInteractable(Page.NextEnabled);
  if (auto* b = PreviousButton.Get()) b->SetInteractable(Page.PreviousEnabled);
}

}  // namespace Vavovi::Game
