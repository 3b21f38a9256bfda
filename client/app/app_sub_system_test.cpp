// The application module on a headless world with a running shell: the
// invitation code rule, the error reports (which lines, what they carry,
// when they leave, the cap), the quit, the scene load and the error
// dialogs.
#include "client/app/app_sub_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/zozad.h"
#include "client/texts/status_code_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "game/board/board_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/social_config.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/debug_messages.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Networking::Testing::LoopbackTransport;

TEST(CheckCode, TakesTheSixteenUnitsAfterThePrefix) {
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  // The suffix counts towards the sixteen. Fifteen letters and the S make 16 units, so the S ends
  // the code; fourteen letters and the S make 15, which is too few. Longer texts may hold anything
  // between the code and the suffix.
  const struct {
    std::string Text;
    NullableString Prefix, Suffix;
    std::optional<std::string> Code;
  } cases[] = {
      {"  P" + sixteen + "S  ", "P", "S", sixteen},
      {"  P" + sixteen.substr(0, 15) + "S  ", "P", "S", sixteen.substr(0, 15) + "S"},
      {"  P" + sixteen.substr(0, 14) + "S  ", "P", "S", std::nullopt},
      {"  P" + sixteen + "X  ", "P", "S", std::nullopt},
      {"  X" + sixteen + "S  ", "P", "S", std::nullopt},
      {"P" + sixteen + "more text S", "P", "S", sixteen},
      {"   ", "P", "S", std::nullopt},
      {"P" + sixteen + "S", std::nullopt, "S", std::nullopt},
      {"P" + sixteen + "S", "P", "", std::nullopt},
      // Units, not bytes: each of these letters is two bytes and one unit.
      {"P\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9S",
       "P", "S",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9"},
  };
  // In the last row sixteen two-byte letters follow the prefix. Counting bytes would cut the code
  // after the eighth letter, so a match proves that units are counted.
  for (const auto& c : cases) EXPECT_EQ(AppSubSystem::CheckCode(c.Text, c.Prefix, c.Suffix), c.Code) << c.Text;
}

// Receives the dialogs the module hands on.
class DialogSink final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.DialogSink"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Keeps the dialogs in order of arrival, so a test can read their text and press OK later.
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& value) override { Dialogs.push_back(value); }
  std::vector<std::shared_ptr<ClientModel::OkDialogVo>> Dialogs;
};

// Builds a world, the global client scope and an attached module for each test. Work queued by the
// module waits in the device's queue until Step runs the pump, so tests can look at the state
// before and after a queued step.
class AppModule : public ::testing::Test {
protected:
  // The suite's other tests install the manual device, so the shell (which
  // installs its own) cannot run here: the fixture drains the device's
  // queue last on every fixed step, as the shell's queue does.
  void SetUp() override {
    device_ = Vessa::Testing::ManualDevice::Install();
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    // The listener writes into logs_ through this, which is why TearDown removes it first.
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs_.push_back(std::string(m.Text)); });
    // Made through make_shared because Attach needs a shared owner.
    app_ = std::make_shared<AppSubSystem>();
    app_->Attach();
    pump_ = TesselRezApplication::UpdateAction().AddActionListener(
        Vessa::Callback<void()>([device = device_] { device->RunQueuedActions(); }));
  }
  // The order matters: the module goes while the world and the global scope it was attached to
  // still exist, and the pump stays until the last step has run.
  void TearDown() override {
    Engine::RemoveLogListener(logId_);
    // The fixture holds the only lasting reference, so this runs the destructor and through it
    // Detach.
    app_.reset();
    if (client_) client_->Dispose();
    // Runs what is still queued, so steps left over from the test meet an expired module here and
    // not in the next test.
    world_->Step(0.02);
    pump_->Dispose();
    scope_.reset();
    client_.reset();
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    // The default configuration is global; a prefix set by one test would otherwise be seen by the
    // next.
    Model::SocialConfig::SetDefault(nullptr);
  }
  // The tests count on each call being one fixed step, for instance when they expect a single
  // report to leave.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world_->Step(0.02);
  }
  // A game client that is connected, with the player's data loaded.
  void LogIn() {
    client_ = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(client_);
    client_->Connect("127.0.0.1", 4000);
    Step();
    // A failed ASSERT returns from this helper only, and the macro needs a function that returns
    // void.
    ASSERT_TRUE(client_->IsConnected());
    // Set after the step above, so no report can leave inside LogIn; the earliest moment is the
    // test's next step.
    VavoviClientGlobal::DataCache()->SetData(std::make_shared<Model::GameData>());
  }
  // Goes through everything sent since the client was made, so the counts grow over a test and do
  // not start again at each call. Packets with another body are passed over.
  std::vector<std::shared_ptr<Protocol::DebugClientError>> SentReports() const {
    std::vector<std::shared_ptr<Protocol::DebugClientError>> out;
    for (const auto& p : client_->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::DebugClientError>()) {
        EXPECT_EQ(p.Channel, AppSubSystem::ReportChannel);
        out.push_back(r);
      }
    return out;
  }
  // Stands in for the server's answer, which frees the channel once a later step has taken it in.
  void AnswerReport() {
    client_->Reply(Vessa::Boxed::FromObject(std::make_shared<Protocol::DebugClientErrorResult>()),
                   AppSubSystem::ReportChannel);
  }
  // Lines of the engine log and of the device's.
  int Count(const std::string& line) const {
    int n = 0;
    // Compares whole lines, so a longer line that merely contains the text is not counted.
    for (const auto& l : logs_) n += l == line;
    for (const auto& e : device_->Logs()) {
      // The device keeps its messages boxed; one that holds no string gives null here and is
      // skipped.
      const auto* text = e.Message.TryGet<std::string>();
      n += text && *text == line;
    }
    return n;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::shared_ptr<Vessa::IDisposable> pump_;
  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<LoopbackTransport> client_;
  std::shared_ptr<AppSubSystem> app_;
  std::uint64_t logId_ = 0;
  std::vector<std::string> logs_;
};

TEST_F(AppModule, OnlyErrorsAndExceptionsAreReportedWithTheirText) {
  EXPECT_FALSE(app_->LogHandlerRegistered()) << "the handler comes one queued step after the start";
  Step();
  ASSERT_TRUE(app_->LogHandlerRegistered());
  const struct {
    Engine::LogType Type;
    bool Reported;
  } cases[] = {{Engine::LogType::Log, false},
               {Engine::LogType::Warning, false},
               {Engine::LogType::Assert, false},
               {Engine::LogType::Error, true},
               {Engine::LogType::Exception, true}};
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    // The type's number makes each text different, so a wrongly reported type shows by name in the
    // comparison below.
    const std::string text = "line " + std::to_string(static_cast<int>(c.Type));
    Engine::WriteLog(c.Type, text);
    if (c.Reported) expected.push_back(text);
  }
  EXPECT_TRUE(app_->PendingReports().empty()) << "building a report is queued";
  Step();
  std::vector<std::string> queued;
  for (const auto& r : app_->PendingReports()) {
    queued.push_back(r->Error.value_or(""));
    EXPECT_EQ(r->Operator, "mob");
    EXPECT_EQ(r->AppVersion, "1.02");
    // Only the presence is checked: an unset resource address has to arrive as an empty text, not
    // as null.
    EXPECT_TRUE(r->ResUrl.has_value());
    EXPECT_TRUE(r->Detial.has_value());
  }
  // Comparing whole lists checks the order of the reports as well as which lines were chosen.
  EXPECT_EQ(queued, expected);
}

TEST_F(AppModule, ReportsWaitForTheLoginAndLeaveOnePerStepWhileTheChannelIsIdle) {
  Step();
  for (int i = 0; i < 3; ++i) Engine::LogError("failure " + std::to_string(i));
  // The first step builds the three reports; the others give the module turns in which it must
  // hold them back.
  Step(3);
  EXPECT_EQ(app_->PendingReports().size(), 3u) << "no game client: nothing leaves";

  // Connects by hand and not through LogIn, because the state between the connection and the
  // loaded data has to be looked at.
  client_ = std::make_shared<LoopbackTransport>(8, 8);
  VavoviClientGlobal::InitializeClient(client_);
  client_->Connect("127.0.0.1", 4000);
  Step(2);
  ASSERT_TRUE(client_->IsConnected());
  EXPECT_EQ(app_->PendingReports().size(), 3u) << "connected, but no player data yet";
  VavoviClientGlobal::DataCache()->SetData(std::make_shared<Model::GameData>());

  Step();
  ASSERT_EQ(SentReports().size(), 1u);
  EXPECT_EQ(SentReports()[0]->Error, "failure 0");
  // More turns with an open request must not send anything, even though two reports are waiting.
  Step(2);
  EXPECT_EQ(SentReports().size(), 1u) << "channel 6 waits for the answer";
  // Once answered, the next report leaves within the next two steps (the
  // answer is taken in during a step, before or after the module's turn),
  // and only one does.
  AnswerReport();
  Step(2);
  ASSERT_EQ(SentReports().size(), 2u);
  AnswerReport();
  Step(2);
  ASSERT_EQ(SentReports().size(), 3u);
  EXPECT_EQ(SentReports()[1]->Error, "failure 1");
  EXPECT_EQ(SentReports()[2]->Error, "failure 2");
  EXPECT_TRUE(app_->PendingReports().empty());
}

TEST_F(AppModule, TheQueueKeepsTheNewestReportsAndCountsTheDropped) {
  Step();
  const std::size_t extra = 10;
  // No step runs in between, so all 266 errors are still only queued actions; the next step builds
  // them in one go and has to drop ten.
  for (std::size_t i = 0; i < AppSubSystem::MaxQueuedReports + extra; ++i) Engine::LogError("e" + std::to_string(i));
  Step();
  ASSERT_EQ(app_->PendingReports().size(), AppSubSystem::MaxQueuedReports);
  // The dropped ones are e0 to e9, which makes e10 the oldest left.
  EXPECT_EQ(app_->PendingReports().front()->Error, "e" + std::to_string(extra));
  LogIn();
  Step();
  // LogIn's own step had no player data yet and so could not log the count; the step after it
  // does, once, just before the first report leaves.
  EXPECT_EQ(Count("AppSubSystem : 10 client error reports dropped while the game server was out of reach"), 1);
  ASSERT_EQ(SentReports().size(), 1u);
  EXPECT_EQ(SentReports()[0]->Error, "e" + std::to_string(extra));
}

TEST_F(AppModule, ALineFromAnotherThreadIsReportedOnTheMainThread) {
  Step();
  std::thread writer([] { Engine::LogError("from a socket thread"); });
  // Joined before the check, so the line has surely been written when the queue is found empty.
  writer.join();
  EXPECT_TRUE(app_->PendingReports().empty()) << "the writing thread only queues";
  Step();
  ASSERT_EQ(app_->PendingReports().size(), 1u);
  EXPECT_EQ(app_->PendingReports().front()->Error, "from a socket thread");
}

// The board's set-ups read the player from the module's cache while it is
// attached, and from nothing once it went.
TEST_F(AppModule, TheBoardReadsThePlayersCacheWhileTheModuleLives) {
  EXPECT_EQ(Game::BoardServices::DataCache(), VavoviClientGlobal::DataCache());
  // Dropping the module is enough, as its destructor takes the cache back from the board.
  app_.reset();
  EXPECT_EQ(Game::BoardServices::DataCache(), nullptr);
}

TEST_F(AppModule, NothingReachesAGoneModule) {
  Step();
  // Leaves a queued action that holds the module weakly; it is run only after the module has gone.
  Engine::LogError("queued before the module went");
  app_.reset();
  Step(2);  // the queued build finds no module
  // The listener must have gone with the module, so this line should queue no report at all.
  Engine::LogError("after the module went");
  Step(2);
  // There is no value left to compare: the test passes by getting here without touching the
  // destroyed module.
  SUCCEED();
}

TEST_F(AppModule, TheQuitClosesOnce) {
  int closed = 0;
  std::vector<std::string> order;
  // Both closers note their name, so the order is checked along with the number of runs.
  app_->SetQuitClosers({[&] { order.push_back("account"); ++closed; }, [&] { order.push_back("game"); }});
  Zozad::Get().OnApplicationQuit.Invoke();
  // The second notice meets the flag set by the first, so neither closer runs again.
  Zozad::Get().OnApplicationQuit.Invoke();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"account", "game"}));
}

TEST_F(AppModule, HandleApplicationQuitForgetsTheLastLoginAndQuitsTheEngine) {
  const auto folder = std::filesystem::temp_directory_path() / "dudod-appmodule-quit";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // A local object handed over as a raw pointer, so it has to be unset at the end before it goes
  // out of scope.
  Engine::Preferences prefs(folder / "prefs.json");
  prefs.SetString("lastOpId", "mob");
  prefs.SetString("lastUserId", "42");
  // Not part of the last login: it must survive, which shows that single keys are removed and not
  // the whole store.
  prefs.SetString("userId", "kept");
  AppPrefs::SetPreferences(&prefs);
  int closed = 0;
  app_->SetQuitClosers({[&] { ++closed; }});
  Zozad::Get().HandleApplicationQuit.Invoke();
  EXPECT_FALSE(prefs.HasKey("lastOpId"));
  EXPECT_FALSE(prefs.HasKey("lastUserId"));
  EXPECT_TRUE(prefs.HasKey("userId"));
  // With no channel partner in the mapper, the quit goes to the world itself.
  EXPECT_TRUE(world_->IsQuitting());
  // The closers have already run, because the handler ends by calling OnApplicationQuit itself.
  EXPECT_EQ(closed, 1);
  Zozad::Get().OnApplicationQuit.Invoke();  // the engine's quit notification
  EXPECT_EQ(closed, 1);
  AppPrefs::SetPreferences(nullptr);
  std::filesystem::remove_all(folder);
}

TEST_F(AppModule, EnteringASceneAsksForSixtyFramesAndQueuesThePlayersData) {
  const auto data = std::make_shared<Model::GameData>();
  VavoviClientGlobal::DataCache()->SetData(data);
  // Emptied first, so the value seen after the step can only come from the entry into the scene.
  Zozad::Get().GameData.SetValue(nullptr);
  // Starts from another rate, so the 60 below cannot be one left from before.
  world_->GetTime().SetTargetFrameRate(30);
  Zozad::Get().SceneEntered.Invoke();
  EXPECT_EQ(world_->GetTime().TargetFrameRate(), 60);
  EXPECT_FALSE(Zozad::Get().GameData.Value()) << "written from the queue";
  Step();
  EXPECT_EQ(Zozad::Get().GameData.Value(), data);
}

TEST_F(AppModule, LoadSceneDropsTheViewListenersOnly) {
  auto tree = Vessa::Rez::RezTree::Global();
  const Vessa::Rez::RezAction<> probe(tree, "Testing.AppModule.Probe");
  // The tree drops tagged listeners of paths that have a node.
  tree->SetData(Vessa::Rez::RezPath("Testing.AppModule.Probe"), 0);
  int view = 0, plain = 0;
  auto a = probe.AddActionListener(Vessa::Callback<void()>([&] { ++view; }), NullableString("view"));
  auto b = probe.AddActionListener(Vessa::Callback<void()>([&] { ++plain; }));
  // The listeners are dropped before the scene is looked for, so a name that does not exist is
  // enough and no scene has to be set up.
  Zozad::Get().LoadScene.Invoke(NullableString("NoSuchScene"));
  probe.Invoke();
  EXPECT_EQ(view, 0);
  EXPECT_EQ(plain, 1);
  // The module's own listeners stay: a second load still drops.
  auto c = probe.AddActionListener(Vessa::Callback<void()>([&] { ++view; }), NullableString("view"));
  Zozad::Get().LoadScene.Invoke(NullableString("NoSuchScene"));
  probe.Invoke();
  EXPECT_EQ(view, 0);
  // The one probe listener still registered; it refers to local counters and must go before they
  // do.
  b->Dispose();
}

TEST_F(AppModule, FocusTakesAnInvitationCodeFromTheClipboard) {
  auto config = std::make_shared<Model::SocialConfig>();
  config->InvitaionPrefix = "P";
  config->InvitaionSuffix = "S";
  Model::SocialConfig::SetDefault(config);
  // The entry is global and keeps its value, so a code from another test would spoil the rows that
  // expect none.
  Zozad::Get().InvitationCode.SetValue(std::nullopt);
  // The row with a valid code comes last, because a code once published stays and the rows before
  // it expect none. The second row has 11 units after the prefix, too few for a code, so its
  // clipboard is left alone. The third also shows the trimming of outer spaces.
  const struct {
    bool Focused;
    std::string Clipboard;
    std::string ClipboardAfter;
    NullableString Code;
  } cases[] = {
      {false, "P0123456789abcdefS", "P0123456789abcdefS", std::nullopt},
      {true, "P0123456789S", "P0123456789S", std::nullopt},
      {true, " P0123456789abcdefS ", "", "0123456789abcdef"},
  };
  for (const auto& c : cases) {
    world_->Application().SetClipboard(c.Clipboard);
    Zozad::Get().OnApplicationFocus.Invoke(c.Focused);
    EXPECT_EQ(world_->Application().Clipboard(), c.ClipboardAfter) << c.Clipboard;
    EXPECT_EQ(Zozad::Get().InvitationCode.Value(), c.Code) << c.Clipboard;
  }
  EXPECT_EQ(Count("App focus : True"), 2);
  EXPECT_EQ(Count("App focus : False"), 1);
  // Only the third row gets as far as a code: the first has no focus, so its clipboard is never
  // examined.
  EXPECT_EQ(Count("Detected invitation code = 0123456789abcdef"), 1);
}

TEST_F(AppModule, ErrorResultsBecomeOkDialogs) {
  auto sink = std::make_shared<DialogSink>();
  // Puts the sink where the dialogs arrive, so the whole way from the mapper through the module
  // and back is covered.
  auto handle = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(
      std::static_pointer_cast<Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>>(sink));
  int called = 0;
  auto vo = std::make_shared<ClientModel::ErrorResultVo>();
  vo->StatusCode = "TimeOut";
  // Set to show that the dialog takes its text from the status code and not from this field.
  vo->Message = "not shown";
  vo->CallBack = Vessa::Callback<void()>([&] { ++called; });
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::ErrorResultVo>(vo);
  auto error = std::make_shared<Vessa::ErrorResult>();
  error->StatusCode = "NotLoggedIn";
  Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
  // Handed to the module directly, so its own null checks are what is tried here.
  app_->Handle(std::shared_ptr<ClientModel::ErrorResultVo>());
  app_->Handle(std::shared_ptr<Vessa::ErrorResult>());
  ASSERT_EQ(sink->Dialogs.size(), 2u) << "null records are ignored";
  // Compared with the helper's answer and not with a fixed wording, so changed texts do not break
  // the test.
  EXPECT_EQ(sink->Dialogs[0]->Message, Client::StatusCodeHelper::GetText(NullableString("TimeOut")));
  EXPECT_EQ(sink->Dialogs[1]->Message, Client::StatusCodeHelper::GetText(NullableString("NotLoggedIn")));
  sink->Dialogs[0]->OnOk();
  // The dialog of a plain error has no callback to run, yet its OnOk must still be callable; the
  // count stays at 1.
  sink->Dialogs[1]->OnOk();
  EXPECT_EQ(called, 1);
  handle->Dispose();
}

TEST_F(AppModule, ProvidesTheSenderUntilDetached) {
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<Protocol::ProtocolSender>(), VavoviClientGlobal::Sender());
  // Detaches while the module is still alive. The destructor detaches again in TearDown, which
  // must do no harm.
  app_->Detach();
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<Protocol::ProtocolSender>());
}

}  // namespace
}  // namespace Vavovi
