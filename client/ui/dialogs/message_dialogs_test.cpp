/*
 * Runs the message dialogs in a scene built in memory: a case hands records to the global
 * RezMapper, presses buttons, steps the world's clock, then compares the callbacks that ran with
 * the state left behind. Callbacks write to one list and announced dialogs to another, so a case
 * can also prove that something did not happen. Results that take time, such as a delayed button,
 * need steps before they are read. The text tests leave the scene aside and hold the shipped
 * yes-or-no texts, and the client's sources that open such windows, to one shared set of keys.
 */
#include "client/ui/dialogs/message_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using ClientModel::CommonDialogVo;
using ClientModel::OkDialogVo;
using ClientModel::WatchAdsDialogVo;
using ClientModel::YesNoDialogVo;
using Functions::Valigns;
using Functions::WindowLayers;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

constexpr const char* kFrameMaskTemplate = R"({"name":"WindowMask","components":[
  {"type":"Image","material":"Mask"},{"type":"Button"}]})";

// The message dialogs of one scene, built as the sample templates build
// them: each on its window's root, beside a TopDialog pop-up window.
class FrameDialogs : public ::testing::Test {
public:
  // The order matters: the singleton is cleared and made anew before any component exists, the
  // canvas comes before the windows that are its children, and the listener and one step come
  // last. That step lets the dialogs start, and a dialog subscribes in its start, so records are
  // handed over only after it.
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    std::vector<std::string> warnings;
    auto desc = Engine::ParseSceneJson(kFrameMaskTemplate);
    ASSERT_TRUE(desc);
    auto* mask = world->BuildTemplate(*desc, warnings);
    Engine::WorldResources(*world).AddTemplate("WindowMask", mask->GetRef());
    canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    ok = Window<OkDialog>("OkDialog");
    ok->MessageText = Label(ok->GetSceneObject(), "Message");
    ok->OkButton = Button(ok->GetSceneObject(), "OK");
    yesNo = Window<YesNoDialog>("YesNoDialog");
    yesNo->MessageText = Label(yesNo->GetSceneObject(), "Message");
    yesNo->YesButton = Button(yesNo->GetSceneObject(), "Yes");
    yesNo->AdYesButton = Button(yesNo->GetSceneObject(), "Yes (ad)");
    yesNo->NoButton = Button(yesNo->GetSceneObject(), "No");
    ad = Window<WatchAdDialog>("WatchAdDialog");
    ad->MessageText = Label(ad->GetSceneObject(), "Message");
    ad->NormalText = Label(ad->GetSceneObject(), "NormalText");
    ad->AdsText = Label(ad->GetSceneObject(), "AdsText");
    ad->NormalButton = Button(ad->GetSceneObject(), "Normal");
    ad->AdsButton = Button(ad->GetSceneObject(), "Ads");
    ad->CloseButton = Button(ad->GetSceneObject(), "Close");
    // This dialog gets no PopUpWindowComponent beside it, so its cases read whether its object is
    // active, not whether a window is popped up.
    common = world->CreateUIObject("CommonDialog", canvas)->AddComponent<CommonDialogComponent>();
    common->Content = Label(common->GetSceneObject(), "Content");
    common->UpdateBtn = Button(common->GetSceneObject(), "Update");
    common->BtnText = common->UpdateBtn.Get()->GetSceneObject().GetComponentInChildren<Engine::Text>()->GetRefAs<Engine::Text>();
    // A window without a dialog, in the same layer as the dialogs: cases open it to see whether a
    // record closes its neighbour.
    other = world->CreateUIObject("Other", canvas)->AddComponent<PopUpWindowComponent>();
    other->Layer = WindowLayers::TopDialog;
    // The listener captures this fixture, so TearDown has to remove it by the id kept here. An
    // entry reads like "OkDialog: fine [OK]".
    shownId = Dialogs::Shown().Add([this](const ShownDialog& s) { shown.push_back(s.Kind + ": " + Dialogs::ConsoleLine(s)); });
    Advance(0.25f);
  }
  // The listener goes first because it points into this fixture, then the world with its
  // components, and only then the singleton and the application they ran under.
  void TearDown() override {
    Dialogs::Shown().Remove(shownId);
    world.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }

  // The window component is added before the dialog, so it is already on the object when the
  // dialog starts. The returned pointer belongs to the world: nobody here deletes it, and it
  // dangles once the component is destroyed.
  template <class D>
  D* Window(const std::string& name) {
    auto* obj = world->CreateUIObject(name, canvas);
    auto* w = obj->AddComponent<PopUpWindowComponent>();
    w->Layer = WindowLayers::TopDialog;
    w->SoundOpen = w->SoundClose = false;
    return obj->AddComponent<D>();
  }
  Engine::Ref<Engine::Text> Label(Engine::SceneObject& parent, const std::string& name) {
    auto* t = world->CreateUIObject(name, &parent)->AddComponent<Engine::Text>();
    return t->GetRefAs<Engine::Text>();
  }
  // A button captioned with its name.
  Engine::Ref<Engine::Button> Button(Engine::SceneObject& parent, const std::string& name) {
    auto* b = world->CreateUIObject(name, &parent)->AddComponent<Engine::Button>();
    // The caption's words matter: a dialog's console line lists its buttons by them, as in "[Yes]
    // [No]".
    world->CreateUIObject("Caption", &b->GetSceneObject())->AddComponent<Engine::Text>()->SetText(name);
    return b->GetRefAs<Engine::Button>();
  }
  // In steps of a quarter second (exact in binary), then the rest.
  void Advance(float seconds) {
    // 0.5 makes two steps and 3.0 makes twelve, which land on the mark without rounding. 2.9 makes
    // eleven steps, 2.75 seconds, and a last one of about 0.15, so a delay of three seconds is not
    // over yet.
    for (; seconds >= 0.25f; seconds -= 0.25f) world->Step(0.25);
    if (seconds > 0) world->Step(seconds);
  }
  // The text is captured by value, so the callback may run after the caller's string is gone. The
  // fixture is captured by pointer and has to outlive the callback.
  Vessa::Callback<void()> Note(std::string what) {
    return Vessa::Callback<void()>([this, what] { log.push_back(what); });
  }

  // The record's type decides which dialog gets it. With withCallback false, OnOk stays as it was
  // constructed, which gives the cases a record without an action. The message doubles as the tag
  // in the log: Ok("b") answers "ok b".
  void Ok(const std::string& message, bool withCallback = true, bool force = false,
          Valigns align = Valigns::Middle) {
    auto vo = std::make_shared<OkDialogVo>();
    vo->Message = message;
    vo->ForceClose = force;
    vo->Align = align;
    if (withCallback) vo->OnOk = Note("ok " + message);
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }
  void YesNo(const std::string& message, bool ads) {
    auto vo = std::make_shared<YesNoDialogVo>();
    vo->Message = message;
    vo->Ads = ads;
    vo->OnYes = Note("yes " + message);
    vo->OnNo = Note("no " + message);
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }
  void Ad(const std::string& message, int delay) {
    auto vo = std::make_shared<WatchAdsDialogVo>();
    vo->Message = message;
    vo->AdsButtonDelaySec = delay;
    vo->OnNormal = Note("normal " + message);
    vo->OnAds = Note("ads " + message);
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }
  void Common(const std::string& content, bool withCallback = true) {
    auto vo = std::make_shared<CommonDialogVo>();
    vo->ContentText = content;
    vo->ButtonText = "Retry " + content;
    if (withCallback) vo->OnClick = Note("click " + content);
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }
  // A fatal check needs a function that returns void, and it ends only this helper: after a failed
  // press the case itself runs on.
  static void Press(const Engine::Ref<Engine::Button>& b) {
    ASSERT_NE(b.Get(), nullptr);
    b.Get()->Press();
  }
  static bool Open(const Engine::Component& dialog) {
    return dialog.GetComponent<PopUpWindowComponent>()->IsPoppedUp();
  }
  // Reads the button's own active flag, not whether its window is open: after an answer the window
  // can be "closed" while the button is still "shown".
  static std::string Shown(const Engine::Ref<Engine::Button>& b) {
    return b.Get()->GetSceneObject().ActiveSelf() ? "shown" : "hidden";
  }
  static std::string Text(const Engine::Ref<Engine::Text>& t) { return t.Get()->GetText(); }

  // What a case reads of the scene afterwards, by name.
  std::string Read(const std::string& probe) {
    // Probes are names so that the table can state what it expects as pairs of text. An unknown
    // name fails the test, since an empty text alone could pass for a reading.
    auto yn = [](bool b) { return std::string(b ? "open" : "closed"); };
    if (probe == "ok") return yn(Open(*ok));
    if (probe == "ok.text") return Text(ok->MessageText);
    if (probe == "yesno") return yn(Open(*yesNo));
    if (probe == "yes") return Shown(yesNo->YesButton);
    if (probe == "adyes") return Shown(yesNo->AdYesButton);
    if (probe == "ad") return yn(Open(*ad));
    if (probe == "normal") return Shown(ad->NormalButton);
    if (probe == "common") return common->GetSceneObject().ActiveSelf() ? "shown" : "hidden";
    if (probe == "common.text") return Text(common->Content) + " / " + Text(common->BtnText);
    if (probe == "other") return yn(other->IsPoppedUp());
    // Cut to a whole number before printing, so a position at rest reads "0" and not "0.000000". A
    // fraction below one is dropped too.
    if (probe == "ok.y") return std::to_string(static_cast<int>(ok->GetSceneObject().GetTransform().LocalPosition().y));
    ADD_FAILURE() << "no probe " << probe;
    return {};
  }

  // GoogleTest makes a new fixture object for each test, so each has its own world. The raw
  // pointers below point into that world and own nothing.
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  Engine::SceneObject* canvas = nullptr;
  OkDialog* ok = nullptr;
  YesNoDialog* yesNo = nullptr;
  WatchAdDialog* ad = nullptr;
  CommonDialogComponent* common = nullptr;
  PopUpWindowComponent* other = nullptr;
  std::vector<std::string> log;
  std::vector<std::string> shown;
  std::uint64_t shownId = 0;
};

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits and underscores, hence "2_9" for 2.9 seconds. callbacks is the whole log in
// order, and an empty list claims that nothing ran. expected is read once run is over.
struct FrameCase {
  const char* name;
  std::function<void(FrameDialogs&)> run;
  std::vector<std::string> callbacks;
  std::vector<std::pair<const char*, const char*>> expected;
};

class FrameDialogCases : public FrameDialogs, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameDialogCases, AnswerOnceWithTheKeptRecord) {
  const auto& c = GetParam();
  c.run(*this);
  EXPECT_EQ(log, c.callbacks);
  for (const auto& [probe, value] : c.expected) EXPECT_EQ(Read(probe), value) << probe;
}

void DelayCloseOfOk(FrameDialogs& f);

const FrameCase kFrameCases[] = {
    {"TwoOkRecordsThenOnePressAnswersTheSecondOnce",
     [](FrameDialogs& f) {
       // The second record replaces the first before any step runs, so "ok a" must not appear. The
       // later press finds the record already answered.
       f.Ok("a");
       f.Ok("b");
       f.Advance(0.5f);
       FrameDialogs::Press(f.ok->OkButton);
       f.Advance(0.5f);
       FrameDialogs::Press(f.ok->OkButton);
     },
     {"ok b"},
     {{"ok", "closed"}, {"ok.text", "b"}}},
    {"ASecondPressWhileClosingInvokesNothing",
     [](FrameDialogs& f) {
       // Set before the record opens the window, so that closing takes time and the second press
       // falls into it.
       DelayCloseOfOk(f);
       f.Ok("a");
       f.Advance(0.5f);
       FrameDialogs::Press(f.ok->OkButton);
       FrameDialogs::Press(f.ok->OkButton);
       f.Advance(0.5f);
     },
     {"ok a"},
     {{"ok", "closed"}}},
    {"ANullOnOkOnlyCloses",
     [](FrameDialogs& f) {
       f.Ok("a", false);
       f.Advance(0.5f);
       FrameDialogs::Press(f.ok->OkButton);
     },
     {},
     {{"ok", "closed"}}},
    {"ForceCloseClosesTheOtherTopDialogWindow",
     [](FrameDialogs& f) {
       f.other->PopUp(false, Valigns::Middle);
       f.Ok("a", true, true);
     },
     {},
     {{"ok", "open"}, {"other", "closed"}}},
    {"WithoutForceCloseTheOtherWindowStaysOpen",
     [](FrameDialogs& f) {
       f.other->PopUp(false, Valigns::Middle);
       f.Ok("a", true, false);
     },
     {},
     {{"ok", "open"}, {"other", "open"}}},
    {"ASecondRecordWhileOpenClearsNothingEvenForced",
     [](FrameDialogs& f) {
       f.Ok("a");
       // The dialog is open before its neighbour here, so the forced second record changes the
       // text to "b" and nothing else: clearing other windows belongs to opening, not to each
       // record.
       f.other->PopUp(false, Valigns::Middle);
       f.Ok("b", true, true);
     },
     {},
     {{"ok", "open"}, {"other", "open"}, {"ok.text", "b"}}},
    {"AlignTopStillOpensInTheMiddle",
     [](FrameDialogs& f) {
       f.Ok("a", true, false, Valigns::Top);
       f.Advance(1);
     },
     {},
     {{"ok", "open"}, {"ok.y", "0"}}},
    {"AClosedByOtherWindowRunsNoCallbackAndKeepsItsRecordUntilTheNext",
     [](FrameDialogs& f) {
       f.Ok("a");
       f.Advance(0.5f);
       // Closes the window from outside instead of by a button. The next record brings no
       // callback, so "ok a" in the log after the press would mean that the first record's action
       // had lived on.
       Zozad::Get().ClosePopupWindows.Invoke();
       f.Advance(0.5f);
       f.Ok("b", false);
       f.Advance(0.5f);
       FrameDialogs::Press(f.ok->OkButton);
     },
     {},
     {{"ok", "closed"}}},
    {"AdsShowsOnlyTheAdYesButtonWhichAnswersYes",
     [](FrameDialogs& f) {
       f.YesNo("q", true);
       f.Advance(0.5f);
       FrameDialogs::Press(f.yesNo->AdYesButton);
     },
     {"yes q"},
     {{"yes", "hidden"}, {"adyes", "shown"}, {"yesno", "closed"}}},
    {"WithoutAdsOnlyThePlainYesShowsAndNoAnswersNo",
     [](FrameDialogs& f) {
       f.YesNo("q", false);
       f.Advance(0.5f);
       FrameDialogs::Press(f.yesNo->NoButton);
     },
     {"no q"},
     {{"yes", "shown"}, {"adyes", "hidden"}}},
    {"AdDelayZeroShowsTheNormalButtonAtOnce", [](FrameDialogs& f) { f.Ad("m", 0); }, {}, {{"normal", "shown"}}},
    {"AdDelayNegativeShowsTheNormalButtonAtOnce", [](FrameDialogs& f) { f.Ad("m", -1); }, {}, {{"normal", "shown"}}},
    {"AdDelayThreeHidesTheNormalButtonAt2_9",
     [](FrameDialogs& f) {
       f.Ad("m", 3);
       f.Advance(2.9f);
     },
     {},
     {{"normal", "hidden"}, {"ad", "open"}}},
    {"AdDelayThreeShowsTheNormalButtonAt3_0",
     [](FrameDialogs& f) {
       f.Ad("m", 3);
       f.Advance(3.0f);
     },
     {},
     {{"normal", "shown"}}},
    {"ANewAdRecordRestartsTheDelay",
     [](FrameDialogs& f) {
       f.Ad("m", 3);
       // Four seconds pass after the first record but only two after the second. A delay still
       // running from the first would show the button by now.
       f.Advance(2);
       f.Ad("n", 3);
       f.Advance(2);
     },
     {},
     {{"normal", "hidden"}}},
    {"TheAdButtonAnswersEarlyAndTheNormalButtonStaysHidden",
     [](FrameDialogs& f) {
       f.Ad("m", 3);
       f.Advance(1);
       FrameDialogs::Press(f.ad->AdsButton);
       // One second before the press and three after it make four, more than the delay, so the
       // button must stay hidden once the window is answered.
       f.Advance(3);
     },
     {"ads m"},
     {{"normal", "hidden"}, {"ad", "closed"}}},
    {"TheCloseButtonInvokesNeither",
     [](FrameDialogs& f) {
       f.Ad("m", 0);
       f.Advance(0.5f);
       FrameDialogs::Press(f.ad->CloseButton);
       f.Advance(0.5f);
       FrameDialogs::Press(f.ad->NormalButton);
     },
     {},
     {{"ad", "closed"}}},
    {"TheCommonDialogTwiceAnswersTheSecondAction",
     [](FrameDialogs& f) {
       f.Common("a");
       f.Common("b");
       FrameDialogs::Press(f.common->UpdateBtn);
     },
     {"click b"},
     {{"common", "hidden"}, {"common.text", "b / Retry b"}}},
    {"TheCommonDialogWithoutActionOnlyHides",
     [](FrameDialogs& f) {
       f.Common("a", false);
       FrameDialogs::Press(f.common->UpdateBtn);
     },
     {},
     {{"common", "hidden"}}},
};

void DelayCloseOfOk(FrameDialogs& f) { f.ok->GetComponent<PopUpWindowComponent>()->DelayClose = true; }

// The name function supplies the last part of the test's name, as in
// Table/FrameDialogCases.AnswerOnceWithTheKeptRecord/ANullOnOkOnlyCloses.
INSTANTIATE_TEST_SUITE_P(Table, FrameDialogCases, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.name); });

// A line break becomes a space, colour tags are dropped, and the button captions follow in
// brackets. With ads false the hidden ad button is left out, so the question's line ends in [Yes]
// [No] alone.
TEST_F(FrameDialogs, EachShownDialogRaisesItsConsoleLine) {
  Common("Boot failed\nagain");
  YesNo("<color=red>Quit</color>?", false);
  Ok("fine");
  EXPECT_EQ(shown, (std::vector<std::string>{"CommonDialogComponent: Boot failed again [Retry Boot failed again]",
                                             "YesNoDialog: Quit? [Yes] [No]", "OkDialog: fine [OK]"}));
}

TEST_F(FrameDialogs, ANullRecordIsRefusedBeforeAnyDialog) {
  EXPECT_THROW(Vessa::Rez::RezMapper::Global()->Handle(std::shared_ptr<OkDialogVo>()), Vessa::ArgumentNullException);
  EXPECT_TRUE(shown.empty());
}

TEST_F(FrameDialogs, ADestroyedDialogTakesNoRecordAndItsButtonsAnswerNothing) {
  Ok("a");
  // Copied before the component is destroyed, because ok must not be dereferenced after that.
  const auto button = ok->OkButton;
  // The button outlives the dialog component.
  world->Destroy(ok);
  Advance(0.25f);
  Ok("b");
  Press(button);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(shown, std::vector<std::string>{"OkDialog: a [OK]"});
}

// Each dialog keeps the window it found beside it: once that window is
// destroyed a record opens nothing, and a window given to the object later
// is the one the dialog opens and closes.
TEST_F(FrameDialogs, ADialogWhoseWindowIsDestroyedOpensTheOneGivenAfter) {
  // The steps below are the same for each dialog; what differs is how to show it, how to answer it
  // and the log entry that follows. answer needs a button that is on view at once, hence Ad with a
  // delay of 0.
  struct Kind {
    const char* name;
    Engine::Component* dialog;
    std::function<void()> show;
    std::function<void()> answer;
    const char* answered;
  };
  const Kind kinds[] = {
      {"ok", ok, [this] { Ok("a"); }, [this] { Press(ok->OkButton); }, "ok a"},
      {"yesno", yesNo, [this] { YesNo("q", false); }, [this] { Press(yesNo->NoButton); }, "no q"},
      {"ad", ad, [this] { Ad("m", 0); }, [this] { Press(ad->NormalButton); }, "normal m"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    auto& obj = k.dialog->GetSceneObject();
    k.show();
    Advance(0.5f);
    ASSERT_TRUE(Open(*k.dialog));
    k.answer();
    Advance(0.5f);
    world->Destroy(obj.GetComponent<PopUpWindowComponent>());
    Advance(0.25f);
    // The destruction has taken effect by the step above. The check is fatal because the rest
    // means nothing while the old window is still there.
    ASSERT_EQ(obj.GetComponent<PopUpWindowComponent>(), nullptr);
    log.clear();
    k.show();
    EXPECT_FALSE(obj.ActiveSelf());
    auto* later = obj.AddComponent<PopUpWindowComponent>();
    later->Layer = WindowLayers::TopDialog;
    later->SoundOpen = later->SoundClose = false;
    Advance(0.25f);
    k.show();
    Advance(0.5f);
    EXPECT_TRUE(later->IsPoppedUp());
    log.clear();
    k.answer();
    Advance(0.5f);
    EXPECT_FALSE(later->IsPoppedUp());
    EXPECT_EQ(log, std::vector<std::string>{k.answered});
  }
}

// A scene that forgot a button: the start fails naming the field, and the
// subscriptions after it are not made.
TEST_F(FrameDialogs, AMissingButtonFailsTheStartNamingTheField) {
  std::vector<std::string> errors;
  const auto id = Engine::AddLogListener([&errors](const Engine::LogMessage& m) {
    if (m.Type == Engine::LogType::Exception) errors.push_back(std::string(m.Text));
  });
  auto* broken = Window<YesNoDialog>("Broken");
  broken->MessageText = Label(broken->GetSceneObject(), "Message");
  broken->YesButton = Button(broken->GetSceneObject(), "Yes");
  broken->NoButton = Button(broken->GetSceneObject(), "No");
  Advance(0.25f);
  // Removed before the first fatal check: an early return would otherwise leave a listener that
  // refers to a local already gone.
  Engine::RemoveLogListener(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'AdYesButton'"), std::string::npos) << errors[0];
  // The dialog of the scene above answers; the broken one's No is deaf.
  Press(broken->NoButton);
  EXPECT_TRUE(log.empty());
}

// The client texts a yes-or-no window is opened with: every "Ask" text of
// the shipped pack and the questions named otherwise. A new question takes
// an "Ask" key or a row here; the source check below holds the table to
// what the code opens.
std::set<std::string> YesNoQuestionKeys() {
  std::set<std::string> keys = {"StartBattleNoHotpot",         "StartBattleNoProtect",
                                "Dialog_ConfirmUndoMessage",   "Dialog_ConfirmShareReplay",
                                "DefenseSetup_Diag_CancelEdit", "DefenseSetup_Diag_ApplyEdit",
                                "Message_ShareToGetAdditionalCard", "Message_InviteToGetAdditionalCard"};
  constexpr std::string_view prefix = "ClientText.Ask";
  // Only the leading "ClientText." is cut off, so "ClientText.AskKickGuildMember" would enter as
  // "AskKickGuildMember", the same form the source scan below yields.
  for (const auto& [key, text] : ShippedTextsTesting::ShippedTexts("en_us"))
    if (key.starts_with(prefix)) keys.insert(key.substr(std::string_view("ClientText.").size()));
  return keys;
}

// A yes-or-no window asks a question: its text asks the question its Yes
// and No answer, in every shipped language; a note may follow the question
// ("Hand the guild over to {0}? You become a member."). "You have no hotpot
// to fight for." once stood over Yes and No and asked nothing, and so did
// the extra card's share and invite offers.
TEST(YesNoTexts, EveryYesOrNoQuestionAsksInEachLanguage) {
  const auto keys = YesNoQuestionKeys();
  for (const char* language : {"en_us", "zh_cn", "zh_tw"}) {
    const auto texts = ShippedTextsTesting::ShippedTexts(language);
    ASSERT_GT(texts.size(), 100u) << language;
    for (const std::string& key : keys) {
      const std::string full = "ClientText." + key;
      const auto it = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == full; });
      ASSERT_NE(it, texts.end()) << language << " " << key;
      const std::string& text = it->second;
      const bool asks = text.find('?') != std::string::npos ||
                        text.find("\xEF\xBC\x9F") != std::string::npos;  // the full-width one
      EXPECT_TRUE(asks) << language << " " << key << ": \"" << text << "\"";
    }
  }
}

// Every client text the client's sources open a yes-or-no window with is
// one of the questions above: the texts named from where a yes-or-no record
// is made to where its answer or its handing starts, and in the calls of
// the helpers that make one from a text.
TEST(YesNoTexts, TheQuestionsAreEveryTextTheCodeOpensAYesOrNoWindowWith) {
  // The sources are looked for beside the data folder, so this test needs the source tree when it
  // runs.
  const std::filesystem::path sources = std::filesystem::path(DUDOD_DATA_FOLDER).parent_path() / "client";
  ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
  // An optional Get or Key_ stays outside the captured key: ClientText::GetAskKickGuildMember
  // yields AskKickGuildMember.
  const std::regex textKey(R"(ClientText::(?:Get|Key_)?([A-Za-z0-9_]+))");
  // The word boundary keeps Ask( from matching at the end of a longer name. The helpers are listed
  // by name, so a new one that makes a yes-or-no record from a text has to be added here.
  const std::regex helperCall(R"(\b(AskYesNo|HandYesNoDialog|AskDefense|Ask)\()");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.ends_with(".cpp") && !name.ends_with("_test.cpp")) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes the place reported for a text the same
  // on each run.
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> used;  // key, where first
  for (const auto& file : files) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::size_t end = i;
      if (lines[i].find("YesNoDialogVo>()") != std::string::npos) {
        // Reads on to the first line with Handle or OnYes, that line included, or to the end of
        // the file. For the player card's kick question the range runs from the make_shared line
        // to the OnYes line, with the message in between.
        while (end + 1 < lines.size() && lines[end].find("Handle") == std::string::npos &&
               lines[end].find("OnYes") == std::string::npos)
          ++end;
      } else if (std::regex_search(lines[i], helperCall) && lines[i].find("void ") == std::string::npos) {
        // A call may wrap, so the next line is read too, capped at the file's last. A line with
        // "void " counts as the helper's own declaration and is passed over.
        end = std::min(i + 1, lines.size() - 1);
      } else {
        continue;
      }
      // emplace keeps the first place found for a key. The place is the line the range starts at,
      // counted from one, not the line that names the text.
      for (std::size_t j = i; j <= end; ++j)
        for (std::sregex_iterator m(lines[j].begin(), lines[j].end(), textKey), none; m != none; ++m)
          used.emplace((*m)[1].str(), file.lexically_relative(sources).string() + ":" + std::to_string(i + 1));
    }
  }
  // With nothing found, the loop below would pass without having checked anything.
  ASSERT_FALSE(used.empty()) << "no yes-or-no window found under " << sources;
  const auto keys = YesNoQuestionKeys();
  for (const auto& [key, where] : used) EXPECT_TRUE(keys.contains(key)) << key << " opened at " << where;
}

}  // namespace
}  // namespace Vavovi
