/*
 * Connects the home page's buttons, tabs and outside events to server requests and to redraws of
 * the page. OnInitialize does the wiring; later calls come from the client cache's pushes, Zozad's
 * events or the view's own callbacks, and deferred steps look the page up again through Page()
 * because it may have gone in the meantime. The tabs share currentSelect_: a ShowPage method sets
 * it, and UpdatePageState reads it to size the list block. A battle match passes through
 * HandleBattleMatch1 to HandleBattleMatch4, which settle protection, price and full hotpot slots
 * in that order before the request goes out. The TV rows and the match to play are then read from
 * the cache, not from the server's answer.
 */
#include "client/ui/pages/home_page_mediator.h"

#include <algorithm>
#include <exception>
#include <string>

#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/debug_window.h"
#include "client/ui/items/home_page_groups.h"
#include "client/ui/pages/header.h"
#include "client/ui/pages/home_page.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_service.h"
#include "client/viewobjects/player_vos.h"
#include "framework/foundation/action_queue.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "game/view/effects/effect_helper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/statistics_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/task_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;
using Vavovi::Client::ClientText;
using Vavovi::Client::TextHelper;
namespace ClientModel = Vavovi::ClientModel;
namespace Protocol = Vavovi::Protocol;

// SendHome passes this delivery method and the channel below with its requests, so the home page's
// calls share one channel.
constexpr auto kHomeDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr std::int32_t kHomeChannel = 1;
// The questions of battle matching open this long after the step before,
// on unscaled time.
constexpr float kHomeQuestionDelay = 0.3f;

// Fetched anew at each use and returned as an owning pointer, so the cache lives through the
// caller's work. It can be null, and callers test for that.
std::shared_ptr<Vavovi::Storage::ClientGameDataCache> MediatorCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

// Hands the error to whatever handles ErrorResult on the global mapper; a null error is dropped.
// Matching and cooking report failures this way, while the TV and mail requests keep theirs quiet.
void MediatorError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

// Sets a handler for yes alone, so any other answer simply ends the chain that asked. The question
// returns at once: what should follow a yes must be inside `yes`, not after the call.
void AskYesNo(std::string message, std::function<void()> yes) {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = std::move(message);
  vo->OnYes = ClientModel::ViewCallback([yes = std::move(yes)] { yes(); });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Runs `then` after the delay on unscaled time, tied to the page's object
// so that it dies with it.
void AfterUnscaled(Gui_PageHomeBehavior& page, float delay, std::function<void()> then) {
  auto call = Engine::Tweens::DelayedCall(page.GetWorld(), delay, std::move(then), true);
  call->SetTarget(page.GetSceneObject().GetRef());
}

// Sends one request through the member function `send` of the protocol sender and attaches both
// callbacks. Without a sender it returns quietly and neither callback runs, so callers must not
// count on getting an answer.
template <class Req, class Res, class Send>
void SendHome(const char* what, Send send, std::shared_ptr<Req> request,
              std::function<void(const std::shared_ptr<Res>&)> onResult,
              std::function<void(const std::shared_ptr<Vessa::ErrorResult>&)> onError) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  try {
    ((*sender).*send)(request, kHomeDelivery, kHomeChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Res>&)>(
            [onResult](const std::shared_ptr<Res>& result) { onResult(result); }))
        .OnError(Vessa::Networking::ErrorHandler(
            [onError](const std::shared_ptr<Vessa::ErrorResult>& error) { onError(error); }));
  } catch (const std::exception& e) {
    // An exception thrown while sending or attaching is logged under the request's name and does
    // not reach onError.
    Vessa::Logs::LogError(Vessa::Boxed(std::string(what) + " : " + e.what()));
  }
}

// Lets callers switch scene objects the scene may lack: an empty reference is skipped.
void HomeShow(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

// The type record is a function-local static, built on the first call and shared afterwards, with
// RezMapperObject's record as its base.
const Vessa::Type& Gui_PageHomeMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_PageHomeMediator", Vessa::TypeKind::Class,
                                                  &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

// Needs the mediator to be owned by a shared_ptr already, as shared_from_this does, so it cannot
// be used from a constructor.
std::weak_ptr<Gui_PageHomeMediator> Gui_PageHomeMediator::Weak() {
  return std::static_pointer_cast<Gui_PageHomeMediator>(shared_from_this());
}

// The gate for work on the page: null once the mediator is disposed or the page destroyed, even if
// a pointer to the page is still held. Code that runs later must call this again instead of
// capturing the raw pointer.
Gui_PageHomeBehavior* Gui_PageHomeMediator::Page() const {
  const auto& page = Target();
  return page && !IsDisposed() && !page->IsDestroyed() ? page.get() : nullptr;
}

// Subscribes first and reads the present state afterwards, so a change between the two is not
// missed. Groups and controls the scene lacks are passed over one by one, leaving the rest wired.
void Gui_PageHomeMediator::OnInitialize() {
  auto* page = Page();
  if (!page) return;
  auto& z = Zozad::Get();
  // Captured by the handlers below in place of `this`, which could be gone by the time they run.
  const auto weak = Weak();
  // Each listener finds the mediator again: none of them keeps it alive.
  auto with = [weak](auto f) {
    // The returned handler takes any arguments and drops them, so one wrapper fits clicks, toggles
    // and cache pushes alike. `f` runs only while both the mediator and its page are there, which
    // is why the small lambdas below use me.Page() without a test. Handlers that need the
    // argument, such as the cooking index, do the same check by hand.
    return [weak, f](auto&&...) {
      if (auto me = weak.lock(); me && me->Page()) f(*me);
    };
  };
  // Gathers the subscriptions to the cache, the lists and Zozad. Handlers on buttons and toggles
  // are added to the control itself and are not kept here.
  auto& listeners = Listeners();
  if (auto cache = MediatorCache()) {
    listeners += cache->BattleNotifyAdded.AddListener(Vessa::Callback<void(const std::shared_ptr<Protocol::BattleNotify>&)>(
        with([](Gui_PageHomeMediator& me) { me.Data_BattleNotifyAdded(); })));
    listeners += cache->PlayerNameUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Protocol::PlayerNameUpdateNotify>&)>(
            with([](Gui_PageHomeMediator& me) { me.DataCache_PlayerNameUpdated(); })));
    listeners += cache->CharacterLevelUp.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Protocol::CharacterLevelUpNotify>&)>(
            with([](Gui_PageHomeMediator& me) { me.DataCache_Redisplay(); })));
    listeners += cache->DefenseUpdated.AddListener(Vessa::Callback<void(const std::shared_ptr<Protocol::DefenseUpdateNotify>&)>(
        with([](Gui_PageHomeMediator& me) { me.DataCache_Redisplay(); })));
  }
  // A list's page update recomputes the scroll limit only; the block's height and the empty mark
  // are UpdatePageState's work.
  auto maxY = with([](Gui_PageHomeMediator& me) { me.Page()->UpdatePageMaxY(); });
  if (auto* g = page->BattleHistory()) listeners += g->PageUpdated().AddListener(Vessa::Callback<void()>(maxY));
  if (auto* g = page->TVBattles()) listeners += g->PageUpdated().AddListener(Vessa::Callback<void()>(maxY));
  if (auto* g = page->Mails()) listeners += g->PageUpdated().AddListener(Vessa::Callback<void()>(maxY));
  // A click beside the slots drops the hotpot selection by turning the whole toggle group off.
  if (auto* b = page->EmptyAeraBtn.Get())
    b->OnClick.Add(with([](Gui_PageHomeMediator& me) {
      if (auto* group = me.Page()->HotpotToggleGroup.Get()) group->SetAllTogglesOff();
    }));
#ifdef DUDOD_DEBUG_REQUESTS
  if (auto* b = page->FunctionBtn.Get())
    b->OnClick.Add([] {
      if (auto gui = Vavovi::Functions::FindGuiService())
        gui->PopUp<Vavovi::DebugWindowComponent>(true, Vavovi::Functions::Valigns::Middle);
    });
#endif  // a build without the developer requests has no developer window
  // The tab handlers drop the toggle's new value, so a change either way calls the tab's ShowPage
  // method. A call for the tab already held in currentSelect_ returns at once.
  if (auto* t = page->SeasonBtn.Get()) t->OnValueChanged.Add(with([](Gui_PageHomeMediator& me) { me.ShowPage_Season(); }));
  if (auto* t = page->BattleStateBtn.Get())
    t->OnValueChanged.Add(with([](Gui_PageHomeMediator& me) { me.ShowPage_BattleHistory(); }));
  if (auto* t = page->TVBattleStateBtn.Get())
    t->OnValueChanged.Add(with([](Gui_PageHomeMediator& me) { me.ShowPage_TVReplay(); }));
  if (auto* t = page->MailButton.Get()) t->OnValueChanged.Add(with([](Gui_PageHomeMediator& me) { me.ShowPage_Mail(); }));
  // Raises the event instead of opening the map here: the listener on GuiOpenIsland below does the
  // opening, so the button and any other raiser take the same path. The castle and
  // GuiOpenCastlePage work alike.
  if (auto* b = page->IslandBtn.Get()) b->OnClick.Add([] { Zozad::Get().GuiOpenIsland.Invoke(); });
  // The castle opens the rank page when the scene makes it a button.
  if (auto* castle = page->Castle.Get())
    if (auto* b = castle->GetSceneObject().GetComponent<Engine::Button>())
      b->OnClick.Add([] { Zozad::Get().GuiOpenCastlePage.Invoke(); });
  if (auto* b = page->ChallengeBtn.Get()) b->OnClick.Add(with([](Gui_PageHomeMediator& me) { me.HandleBattleMatch1(); }));
  if (auto* b = page->PlayerInfoBtn.Get())
    b->OnClick.Add([] { Vessa::Rez::RezMapper::Global()->Handle(ClientModel::MyPlayerInfoVo::Empty()); });
  if (auto* b = page->DefenseSetupButton.Get())
    b->OnClick.Add([] { Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ProtectCatVo::Empty()); });
  listeners += z.GuiBackHomePage.AddActionListener(
      Vessa::Callback<void()>(with([](Gui_PageHomeMediator& me) { me.Page()->BackHomePage(); })));
  listeners += z.GuiOpenIsland.AddActionListener(
      Vessa::Callback<void()>(with([](Gui_PageHomeMediator& me) { me.Page()->OpenIsland(); })));
  listeners += z.GuiOpenCastlePage.AddActionListener(
      Vessa::Callback<void()>(with([](Gui_PageHomeMediator& me) { me.Page()->OpenRankPage(); })));
  listeners += z.GuiCookHotpot.AddActionListener(Vessa::Callback<void(const std::int32_t&)>([weak](const std::int32_t& i) {
    if (auto me = weak.lock(); me && me->Page()) me->HandleCookHotpot(i);
  }));
  // The same entry as the challenge button, so a match asked for from elsewhere goes through the
  // same checks and questions.
  listeners += z.RequestStartChallenge.AddActionListener(
      Vessa::Callback<void()>(with([](Gui_PageHomeMediator& me) { me.HandleBattleMatch1(); })));
  using Animation = void (IHomeIslandMap::*)(const std::string&);
  // Turns one of the map's animation methods into a listener. The map is looked up when the event
  // comes, not now, and without one the event is ignored. A null key reaches the map as an empty
  // string.
  auto toIsland = [weak](Animation animation) {
    return Vessa::Callback<void(const Vessa::NullableString&)>([weak, animation](const Vessa::NullableString& key) {
      auto me = weak.lock();
      auto* page = me ? me->Page() : nullptr;
      auto* map = page ? page->IslandMap() : nullptr;
      if (map) (map->*animation)(key.value_or(""));
    });
  };
  listeners += z.DoSiteUnlockAnimation.AddActionListener(toIsland(&IHomeIslandMap::DoSiteUnlockAnimation));
  listeners += z.DoSiteHighlightAnimation.AddActionListener(toIsland(&IHomeIslandMap::DoSiteHighlightAnimation));
  listeners += z.DoLevelUnlockAnimation.AddActionListener(toIsland(&IHomeIslandMap::DoLevelUnlockAnimation));
  listeners += z.GuiHighlightGameSystem.AddActionListener(
      Vessa::Callback<void(const Vavovi::Model::GameSystemEnum&)>([weak](const Vavovi::Model::GameSystemEnum& s) {
        if (auto me = weak.lock(); me && me->Page()) me->HighlightGameSystem(s);
      }));
  if (auto cache = MediatorCache())
    listeners += cache->SeasonDataUpdated.AddListener(Vessa::Callback<void(const std::shared_ptr<Protocol::SeasonDataNotify>&)>(
        with([](Gui_PageHomeMediator& me) {
          // A push for a hidden season tab is skipped, since ShowPage_Season draws the group
          // afresh when the tab is opened.
          if (me.currentSelect_ != Tab::Season) return;
          if (auto* g = me.Page()->Season()) g->UpdateDisplay();
        })));
  // A list knows its rows only once it has started, and a tab hidden before
  // its first frame starts only when it is first shown, after the tab's own
  // UpdatePageState: the state is read again when each list starts (at once
  // for one already started), or the empty mark would stay over its rows.
  for (IHomePageList* list : {static_cast<IHomePageList*>(page->BattleHistory()),
                              static_cast<IHomePageList*>(page->TVBattles()), static_cast<IHomePageList*>(page->Mails())})
    if (auto* view = dynamic_cast<Vessa::Rez::ViewBehaviour*>(list))
      view->AddStartedAction(with([](Gui_PageHomeMediator& me) { me.UpdatePageState(); }));
  // A text already set in the scene is kept; the caption fills in only an empty label.
  if (auto* label = page->BattleEmptyLabel.Get(); label && label->GetText().empty())
    label->SetText(TextHelper::GetText(ClientText::Key_BattleListEmpty));
  // May run more than once, on entering the server and again on a later entry. ShowPage_Season
  // then returns early if the tab is open, but the scroll to the claimed level is done again.
  auto inGameServer = with([](Gui_PageHomeMediator& me) {
    me.ShowPage_Season();
    auto cache = MediatorCache();
    const auto& data = cache ? cache->Data() : nullptr;
    // Goes to the lower of the two claimed levels: with 12 and 9 the list goes to 9, so the count
    // that lags behind decides.
    if (auto* g = me.Page()->Season(); g && data && data->SeasonData)
      g->GotoLevel(std::min(data->SeasonData->ClaimedLevel, data->SeasonData->ClaimedLevelEx));
    me.UpdatePageState();
  });
  listeners += z.IsInGameServer.Tree()->AddDataListener<bool>(
      z.IsInGameServer.Path(), Vessa::Callback<void(const bool&)>([inGameServer](const bool& v) {
        if (v) inGameServer();
      }));
  // The flag may already be true when the page is built, and then there is no change to wait for,
  // so it is also read once here.
  if (z.IsInGameServer.Value()) inGameServer();
  listeners += z.GuiTweenToSeasonActivity.AddActionListener(Vessa::Callback<void()>(with([](Gui_PageHomeMediator& me) {
    me.ShowPage_Season();
    auto* p = me.Page();
    if (auto* t = p->SeasonBtn.Get()) {
      t->SetIsOn(true);
    }
    for (auto* ref : {&p->BattleStateBtn, &p->TVBattleStateBtn, &p->MailButton})
      if (auto* t = ref->Get()) t->SetIsOn(false);
  })));
  // Queued instead of run in place. If the cache has no data by then, ShowPage_Season leaves the
  // selection alone, and UpdatePageState still puts the block in order for whatever currentSelect_
  // holds.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>(with([](Gui_PageHomeMediator& me) {
    me.ShowPage_Season();
    me.UpdatePageState();
  })));
}

// ---- tabs ------------------------------------------------------------------------

void Gui_PageHomeMediator::ResetPage() {
  // Hides the four tab bodies but leaves currentSelect_ alone. The ShowPage methods set the
  // selection, call this and then show their own body, so two bodies do not stay up together.
  auto* page = Page();
  if (!page) return;
  for (auto* ref : {&page->SeasonStates, &page->BattleStates, &page->TVBattleStates, &page->MailStates}) HomeShow(*ref, false);
}

void Gui_PageHomeMediator::ShowPage_Season() {
  auto* page = Page();
  auto cache = MediatorCache();
  // Tested before currentSelect_ changes: a call made too early, without data, leaves the tab
  // unselected, so a later call can still open it.
  if (!page || currentSelect_ == Tab::Season || !cache || !cache->Data()) return;
  currentSelect_ = Tab::Season;
  ResetPage();
  HomeShow(page->SeasonStates, true);
  if (auto* g = page->Season()) g->UpdateDisplay();
  UpdatePageState();
}

void Gui_PageHomeMediator::ShowPage_BattleHistory() {
  auto* page = Page();
  if (!page || currentSelect_ == Tab::BattleHistory) return;
  currentSelect_ = Tab::BattleHistory;
  ResetPage();
  HomeShow(page->BattleStates, true);
  // Filled after its body is shown, and before UpdatePageState, which needs the new rows to
  // measure the height and count the items. Without a cache the list keeps what it has.
  if (auto* g = page->BattleHistory(); g && MediatorCache()) g->PerformDisplay(MediatorCache()->GetBattleNotifyItemsList());
  UpdatePageState();
}

void Gui_PageHomeMediator::ShowPage_TVReplay() {
  auto* page = Page();
  if (!page || currentSelect_ == Tab::TVReplay) return;
  currentSelect_ = Tab::TVReplay;
  ResetPage();
  HomeShow(page->TVBattleStates, true);
  // Sets the height and empty mark from the rows at hand, as an answer may take a while. The paths
  // below call UpdatePageState again once the rows are drawn.
  UpdatePageState();
  auto cache = MediatorCache();
  if (!cache) return;
  const auto weak = Weak();
  // The answer's content is not read; it only signals that AfterTVReplays can draw from the
  // cache's TVReplays.
  auto onResult = [weak](const auto&) {
    if (auto me = weak.lock()) me->AfterTVReplays(false);
  };
  auto onError = [weak](const std::shared_ptr<Vessa::ErrorResult>&) {
    if (auto me = weak.lock()) me->AfterTVReplays(true);
  };
  // Three cases: an empty cache asks for the first set, a cache whose refresh time has come asks
  // for new replays, and otherwise the cached rows are drawn at once. At exactly
  // NextTVReplayRefreshTime new ones are already asked for. Without a server time no refresh is
  // tried and the cached rows serve.
  if (cache->TVReplays.empty()) {
    SendHome<Protocol::GetTVReplays, Protocol::GetTVReplaysResult>(
        "GetTVReplays", &Protocol::ProtocolSender::SendGetTVReplays, std::make_shared<Protocol::GetTVReplays>(),
        std::function<void(const std::shared_ptr<Protocol::GetTVReplaysResult>&)>(onResult), onError);
  } else if (cache->ServerTime() && cache->ServerTime()->RemoteNow() >= cache->NextTVReplayRefreshTime) {
    SendHome<Protocol::GetNewTVReplays, Protocol::GetNewTVReplaysResult>(
        "GetNewTVReplays", &Protocol::ProtocolSender::SendGetNewTVReplays, std::make_shared<Protocol::GetNewTVReplays>(),
        std::function<void(const std::shared_ptr<Protocol::GetNewTVReplaysResult>&)>(onResult), onError);
  } else {
    if (auto* g = page->TVBattles()) g->PerformDisplay(cache->TVReplays);
    UpdatePageState();
  }
}

// Ends both replay requests, after success or failure. The player may have changed tabs by then:
// the replay list is still filled, but UpdatePageState goes by currentSelect_, so the block keeps
// the height of the tab that is open.
void Gui_PageHomeMediator::AfterTVReplays(bool failed) {
  auto* page = Page();
  auto cache = MediatorCache();
  if (!page || !cache) return;
  auto* g = page->TVBattles();
  // A failure keeps rows already shown; with none it shows what the cache
  // holds. No error dialog either way.
  if (failed && g && g->IsFresh()) return;
  if (g) g->PerformDisplay(cache->TVReplays);
  UpdatePageState();
}

void Gui_PageHomeMediator::ShowPage_Mail() {
  auto* page = Page();
  if (!page || currentSelect_ == Tab::Mail) return;
  currentSelect_ = Tab::Mail;
  auto cache = MediatorCache();
  const auto data = cache ? cache->Data() : nullptr;
  // The read request goes out only while the new mail flag is up, so opening the tab again without
  // new mail sends nothing.
  if (data && data->NewMailFlag) {
    const auto weak = Weak();
    SendHome<Protocol::ReadMail, Protocol::ReadMailResult>(
        "ReadMail", &Protocol::ProtocolSender::SendReadMail, std::make_shared<Protocol::ReadMail>(),
        std::function<void(const std::shared_ptr<Protocol::ReadMailResult>&)>(
            [weak](const std::shared_ptr<Protocol::ReadMailResult>&) {
              if (auto me = weak.lock()) me->UpdatePageState();
            }),
        [](const std::shared_ptr<Vessa::ErrorResult>&) {});
    // Cleared at once: the mark goes now, and a failed read is not retried.
    data->NewMailFlag = false;
    // The page may be showing a different record object from the cache's. Both flags are lowered,
    // so the two agree before CheckMail runs.
    if (const auto& shown = page->DisplayedData(); shown && shown != data) shown->NewMailFlag = false;
  }
  page->CheckMail();
  ResetPage();
  HomeShow(page->MailStates, true);
  if (auto* g = page->Mails()) g->PerformDisplay(data);
  UpdatePageState();
}

// Brings the list block in line with the selected tab: its height, the empty mark and then the
// page's scroll limit. Call it after a list's rows change, since height and item count are read
// from the list at that moment. With no tab selected the height stays as it was and the mark is
// hidden.
void Gui_PageHomeMediator::UpdatePageState() {
  auto* page = Page();
  if (!page) return;
  auto* block = page->BattleList.Get();
  const IHomePageList* list = nullptr;
  switch (currentSelect_) {
    case Tab::Season:
      // The season tab has a fixed height instead of a measured one, which gives a scroll limit of
      // 300 + 580 = 880.
      if (block) block->Height = 300;
      HomeShow(page->BattleEmpty, false);
      break;
    case Tab::BattleHistory: list = page->BattleHistory(); break;
    case Tab::TVReplay: list = page->TVBattles(); break;
    case Tab::Mail: list = page->Mails(); break;
    case Tab::None: HomeShow(page->BattleEmpty, false); break;
  }
  if (currentSelect_ != Tab::Season && currentSelect_ != Tab::None) {
    // A tab whose group the scene lacks shows an empty block.
    if (block) block->Height = list ? list->SpanHeight() : 0;
    // The mark shows for a list without rows and also for a tab whose group is missing.
    HomeShow(page->BattleEmpty, !list || list->ItemCount() == 0);
  }
  // Must come last, because the limit is worked out from the height set above: a list 420 high
  // gives 420 + 580 = 1000.
  page->UpdatePageMaxY();
}

// ---- battle matching ---------------------------------------------------------------

void Gui_PageHomeMediator::HandleBattleMatch1() {
  auto* page = Page();
  auto cache = MediatorCache();
  if (!page || !cache || !cache->Data()) return;
  if (!cache->IsGameSystemOpened(Vavovi::Model::GameSystemEnum::ChallengeMode)) {
    PlayChallengeUnlockNotice();
    return;
  }
  // The record on display is preferred; the cache's record stands in before the page has shown
  // one.
  const auto& shown = page->DisplayedData();
  const auto& data = shown ? shown : cache->Data();
  // The end time itself no longer counts as protected: with an end at 12:00:00 the question comes
  // at 11:59:59 but not at 12:00:00. Without a server time the player counts as unprotected.
  const bool protectedNow = cache->ServerTime() && data->BattleProtectEndTime > cache->ServerTime()->RemoteNow();
  if (!protectedNow) {
    HandleBattleMatch2();
    return;
  }
  const auto weak = Weak();
  AskYesNo(TextHelper::GetText(ClientText::Key_StartBattleNoProtect), [weak] {
    auto me = weak.lock();
    auto* p = me ? me->Page() : nullptr;
    if (!p) return;
    // The page is checked again on both sides of the wait, since it can go while the question is
    // open or during the delay.
    AfterUnscaled(*p, kHomeQuestionDelay, [weak] {
      if (auto again = weak.lock(); again && again->Page()) again->HandleBattleMatch2();
    });
  });
}

void Gui_PageHomeMediator::PlayChallengeUnlockNotice() {
  auto* page = Page();
  auto* label = page ? page->ChallengeUnlockNotice.Get() : nullptr;
  if (!label) return;
  auto& obj = label->GetSceneObject();
  auto& tweens = page->GetWorld().Tweens();
  obj.SetActive(true);
  // Stops a notice still playing from an earlier tap, so that two sequences do not pull at the
  // same scale. It finds the sequence by the target set at the end of this method.
  tweens.Kill(&obj);
  auto& t = obj.GetTransform();
  t.SetLocalScale({0, 0, 0});
  auto grow = Engine::Tweens::Scale(t, 1.0f, 0.3f);
  grow->SetEase(Engine::Ease::OutBack);
  auto shrink = Engine::Tweens::Scale(t, 0.0f, 0.3f);
  shrink->SetEase(Engine::Ease::InQuad);
  auto sequence = Engine::Tweens::CreateSequence(page->GetWorld());
  // Grows for 0.3 s, stands for 2 s and shrinks for 0.3 s, so the notice is gone after 2.6 s.
  sequence->Append(grow).AppendInterval(2.0f).Append(shrink);
  const Engine::Ref<Engine::SceneObject> ref = obj.GetRef();
  // Holds a reference instead of the object, which may be destroyed while the notice plays. The
  // scale goes back to 1 as the object is hidden, so it is not left at zero size.
  sequence->AppendCallback([ref] {
    if (auto* o = ref.Get()) {
      o->GetTransform().SetLocalScale({1, 1, 1});
      o->SetActive(false);
    }
  });
  sequence->SetTarget(ref);
}

// Second step: takes the price for the present server time and lets the economy service test
// whether it can be paid. Nothing is spent here; the outcome travels on as consumeDiamond. Unlike
// the first step, this one needs a server time and stops without it.
void Gui_PageHomeMediator::HandleBattleMatch2() {
  auto cache = MediatorCache();
  if (!Page() || !cache || !cache->Data() || !cache->ServerTime()) return;
  const auto economy = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::IEconomyService>();
  if (!economy) return;
  const std::int32_t price = cache->GetRefreshBattlePrice(cache->ServerTime()->RemoteNow());
  const auto weak = Weak();
  economy->TestGoldOrDiamond(
      price,
      Vavovi::Game::IEconomyService::ResultCallback([weak](Vavovi::Game::ConsumeState state) {
        auto me = weak.lock();
        if (!me || !me->Page()) return;
        // Only these two states go on to the third step; any other outcome ends the match request.
        if (state == Vavovi::Game::ConsumeState::UseDiamond) me->HandleBattleMatch3(true);
        else if (state == Vavovi::Game::ConsumeState::Enough) me->HandleBattleMatch3(false);
      }),
      false);
}

void Gui_PageHomeMediator::HandleBattleMatch3(bool consumeDiamond) {
  auto* page = Page();
  auto cache = MediatorCache();
  if (!page || !cache) return;
  // Third step: full hotpot slots call for one more question, otherwise the request goes out
  // directly.
  if (!cache->Data() || !cache->IsHotpotSlotFull()) {
    HandleBattleMatch4(consumeDiamond);
    return;
  }
  const auto weak = Weak();
  // Here the wait comes before the question, as the economy test has only just finished; in the
  // first step it comes after the yes.
  AfterUnscaled(*page, kHomeQuestionDelay, [weak, consumeDiamond] {
    auto me = weak.lock();
    if (!me || !me->Page()) return;
    AskYesNo(TextHelper::GetText(ClientText::Key_StartBattleNoHotpot), [weak, consumeDiamond] {
      if (auto again = weak.lock(); again && again->Page()) again->HandleBattleMatch4(consumeDiamond);
    });
  });
}

// Last step, and the only one that talks to the server about the match. The payment choice made in
// the second step goes along in the request.
void Gui_PageHomeMediator::HandleBattleMatch4(bool consumeDiamond) {
  if (!Page()) return;
  auto request = std::make_shared<Protocol::RefreshBattle>();
  request->ConsumeDiamond = consumeDiamond;
  const auto weak = Weak();
  SendHome<Protocol::RefreshBattle, Protocol::RefreshBattleResult>(
      "RefreshBattle", &Protocol::ProtocolSender::SendRefreshBattle, request,
      std::function<void(const std::shared_ptr<Protocol::RefreshBattleResult>&)>(
          [weak](const std::shared_ptr<Protocol::RefreshBattleResult>&) {
            // The player has left the home page: the match is not entered.
            auto me = weak.lock();
            if (!me || !me->Page()) return;
            auto cache = MediatorCache();
            if (!cache || !cache->Data()) return;
            try {
              // The match is taken from the cache, not from the answer. The setup must succeed
              // before the door to the game scene closes, as the catch below returns without
              // opening it.
              Vavovi::Game::GamePlays::SetupChallengeBattle(cache->Data()->CurrentBattleMatch);
            } catch (const std::exception& e) {
              // A match the rules cannot set up must not open the battle
              // scene on the previous game.
              Vessa::Logs::LogError(Vessa::Boxed(std::string("RefreshBattle : ") + e.what()));
              return;
            }
            auto& z = Zozad::Get();
            z.CloseDoorToGameScene.Invoke();
            z.AddStat.Invoke(Vessa::NullableString(std::string("RefreshBattle")), Vavovi::ObjectMap{});
          }),
      [weak](const std::shared_ptr<Vessa::ErrorResult>& error) {
        // An error that arrives after the page has gone is dropped, so no dialog appears over
        // another screen.
        if (auto me = weak.lock(); me && me->Page()) MediatorError(error);
      });
}

// ---- cooking and highlights -----------------------------------------------------------

void Gui_PageHomeMediator::HandleCookHotpot(std::int32_t index) {
  // Asks the server to cook the hotpot at `index`, then lets it appear in a stove. The index picks
  // the hotpot, while the stove slot is chosen by the server and comes back in the answer.
  auto* page = Page();
  auto* slots = page ? page->Hotpots() : nullptr;
  if (!slots) return;
  // Taken before sending, since the item may have moved or gone when the answer comes; the fade-in
  // starts from this remembered place. No position means no such item to cook, and no request is
  // sent.
  const auto from = slots->HotpotItemPosition(index);
  if (!from) return;
  auto request = std::make_shared<Protocol::StartCooking>();
  request->Index = index;
  const auto weak = Weak();
  const Engine::Vector3 position = *from;
  SendHome<Protocol::StartCooking, Protocol::StartCookingResult>(
      "StartCooking", &Protocol::ProtocolSender::SendStartCooking, request,
      std::function<void(const std::shared_ptr<Protocol::StartCookingResult>&)>(
          [weak, position](const std::shared_ptr<Protocol::StartCookingResult>& result) {
            auto me = weak.lock();
            auto* p = me ? me->Page() : nullptr;
            // Without the page or a result the cooked event and the statistic are skipped too, not
            // just the animation.
            if (!p || !result) return;
            auto& z = Zozad::Get();
            z.DoControllerEvent.Invoke(Vessa::NullableString(std::string("Vavovi.Functions.HotpotCooked")));
            z.AddStat.Invoke(Vessa::NullableString(std::string("StartCooking")), Vavovi::ObjectMap{});
            if (auto* stoves = p->Stoves())
              if (auto* stove = stoves->GetSlotAt(result->CookingSlotIndex)) stove->HotpotFadeIn(position, 0.2f);
          }),
      [weak](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (auto me = weak.lock(); me && me->Page()) MediatorError(error);
      });
}

void Gui_PageHomeMediator::HighlightGameSystem(Vavovi::Model::GameSystemEnum system) {
  auto* page = Page();
  if (!page) return;
  const auto index = static_cast<std::int64_t>(system);
  // The enum's value is the index into GameSystemHighlights, which may be shorter than the enum:
  // with 5 entries, 0 to 4 pass while -1 and 5 return. This comes before anything is closed, so a
  // system without a highlight leaves the player's windows alone.
  if (index < 0 || index >= static_cast<std::int64_t>(page->GameSystemHighlights.size())) return;
  auto* img = page->GameSystemHighlights[static_cast<std::size_t>(index)].Get();
  if (!img) return;
  // Pop-ups are cleared and the page is sent home before the wave starts, so that the image is in
  // view when it plays.
  if (auto* windows = page->GetWorld().FindFirstOfType<Vavovi::WindowManagerComponent>(true)) {
    windows->ClearPopUpWindows(Vavovi::Functions::WindowLayers::Assist);
    windows->ClearPopUpWindows(Vavovi::Functions::WindowLayers::Normal);
  }
  Zozad::Get().GuiBackHomePage.Invoke();
  if (auto* parent = img->GetSceneObject().Parent()) Vavovi::Game::EffectHelper::WaveEffect(*img, *parent, 3, 5, 1, 0.2f);
  Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_QuestComplete")));
}

// ---- the cache's pushes -----------------------------------------------------------------

void Gui_PageHomeMediator::Data_BattleNotifyAdded() {
  auto* page = Page();
  auto cache = MediatorCache();
  if (!page || !cache) return;
  auto* g = page->BattleHistory();
  // Refills the list from the cache's whole set of notices instead of adding the new one, so order
  // and content follow the cache.
  if (g) g->PerformDisplay(cache->GetBattleNotifyItemsList());
  HomeShow(page->BattleEmpty, !g || g->ItemCount() == 0);
}

// Reads the name from the displayed record, not from the notice. It is escaped, so markup typed
// into a name shows as plain characters, and a null name gives an empty label.
void Gui_PageHomeMediator::DataCache_PlayerNameUpdated() {
  auto* page = Page();
  if (!page) return;
  const auto& data = page->DisplayedData();
  if (auto* t = page->UserName.Get(); t && data)
    t->SetText(Vavovi::Client::StringHelper::EscapeRichText(data->PlayerName.value_or("")));
}

// Serves level-ups and defence changes alike: the notice's content is not read, and the whole page
// is drawn again from the cache's current record.
void Gui_PageHomeMediator::DataCache_Redisplay() {
  auto* page = Page();
  auto cache = MediatorCache();
  if (page && cache) page->PerformDisplay(cache->Data());
}

}  // namespace VavoviScripts::GuiComponent
