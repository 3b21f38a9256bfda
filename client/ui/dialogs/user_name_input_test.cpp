/*
 * Drives the name input through a real world, window and mapper, with a loopback transport in the
 * server's place. Ask shows the window, a press of the button sends, and Answer plays the server's
 * part; SentNames, `events` and the recorder's Seen then hold what went out, what the game raised
 * and what the player was shown. The fixture's listeners add "open" or "closed" to their lines,
 * which lets plain string comparison check the order of closing as well. Work moves on only when
 * the world steps, so the helpers that start something end with Step.
 */
#include "client/ui/dialogs/user_name_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/internal_localization.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/player_name_messages.h"

namespace Vavovi {
namespace {

using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;
using Vessa::Networking::Testing::LoopbackTransport;

// Records what the name input hands the mapper: its OK boxes and errors.
class NameInputRecorder final : public Vessa::RootObject,
                                public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                                public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.NameInputRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override {
    // Flattens a box into one line. A forced close or an OK callback adds a suffix, so a plain "ok
    // <text>" in an expectation also says that neither was set.
    Seen.push_back("ok " + vo->Message.value_or("") + (vo->ForceClose ? " forced" : "") + (vo->OnOk ? " +cb" : ""));
  }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Seen.push_back("error " + e->StatusCode.value_or("")); }
  std::vector<std::string> Seen;
};

// None leaves the request without a reply, while Dropped cuts the connection under it.
enum class NameAnswer { None, Accepted, Refused, Dropped };

class NameInputTest : public ::testing::Test {
protected:
  // The singletons are reset before the scene is built, and the component's fields are set before
  // the first Step, because OnStart reads SubmitBtn and UserName when it runs.
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* obj = world->CreateUIObject("UserNameInput", canvas);
    obj->AddComponent<PopUpWindowComponent>()->Layer = Functions::WindowLayers::TopDialog;
    input = obj->AddComponent<UserNameInput>();
    input->SubmitBtn = world->CreateUIObject("Submit", obj)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    field = world->CreateUIObject("Name", obj)->AddComponent<Engine::InputField>();
    // Gives OnStart something to clear; the parameterized test then expects an empty field.
    field->SetText("left over");
    input->UserName = field->GetRefAs<Engine::InputField>();
    auto& z = Zozad::Get();
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(recorder));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(recorder));
    keep.push_back(z.DoControllerEvent.AddActionListener([this](const NullableString& e) {
      // Open() is read while the listener runs, so the line records the window's state at that
      // very moment.
      events.push_back("event " + e.value_or("") + (Open() ? " open" : " closed"));
    }));
    keep.push_back(z.AddStat.AddActionListener([this](const NullableString& s, const ObjectMap& p) {
      events.push_back("stat " + s.value_or("") + " " + std::to_string(p.Count()) + (Open() ? " open" : " closed"));
    }));
    keep.push_back(z.AddUiLog.AddActionListener([this](const Vessa::LogMessageType& level, const NullableString& text) {
      // Only Debug lines are kept, the level at which Handle reports whether the window popped.
      if (level == Vessa::LogMessageType::Debug) events.push_back("log " + text.value_or(""));
    }));
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    transport = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  void TearDown() override {
    // Listeners go first, since they capture the fixture and Open() reads the world that is
    // released further down. The Step after the transport's disposal runs while the client scope
    // and the world still exist.
    for (auto& k : keep) k->Dispose();
    transport->Dispose();
    Step();
    scope.reset();
    world.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  // Three steps of 0.25 make 0.75 seconds of world time, room for starts and for replies that pass
  // through the main-thread queue.
  void Step() {
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  // False once a test has set `input` to null, so listeners may still call it after the input is
  // destroyed.
  bool Open() const { return input && input->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }
  void Ask() {
    Vessa::Rez::RezMapper::Global()->Handle(ClientModel::UserNameInputVo::Empty());
    Step();
  }
  std::vector<std::string> SentNames() const {
    std::vector<std::string> out;
    // Submit sends on channel 1. A name on any other channel gets a suffix and so fails the
    // comparison; other kinds of message are passed over.
    for (const auto& p : transport->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::SetPlayerName>())
        out.push_back(r->Name.value_or("") + (p.Channel == 1 ? "" : " on another channel"));
    return out;
  }
  void Answer(NameAnswer a) {
    if (a == NameAnswer::Accepted || a == NameAnswer::Refused) {
      auto r = std::make_shared<Protocol::SetPlayerNameResult>();
      r->IsSuccessed = a == NameAnswer::Accepted;
      // The result goes back on channel 1, the one the request used.
      transport->Reply(Boxed(r), 1);
    } else if (a == NameAnswer::Dropped) {
      transport->Drop();
    }
    Step();
  }

  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  UserNameInput* input = nullptr;
  Engine::InputField* field = nullptr;
  std::shared_ptr<NameInputRecorder> recorder = std::make_shared<NameInputRecorder>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::vector<std::string> events;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<LoopbackTransport> transport;
};

// One row of the table: what is typed, how the server answers, and then the names sent, the
// events, the lines shown and whether the window is still open.
struct NameCase {
  const char* name;
  const char* typed;
  NameAnswer answer;
  std::vector<std::string> sent;
  std::vector<std::string> events;
  std::vector<std::string> shown;
  bool openAfter;
};

class NameInputCases : public NameInputTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameInputCases, SubmitSendsTheNameAndOnlyAnAcceptedOneGoesOn) {
  const auto& c = GetParam();
  EXPECT_EQ(field->GetText(), "");  // cleared at the start
  Ask();
  // Drops the "Popped = True" line that Ask has just caused, so the expected events start at the
  // press.
  events.clear();
  field->SetText(c.typed);
  input->SubmitBtn.Get()->Press();
  Step();
  Answer(c.answer);
  EXPECT_EQ(SentNames(), c.sent);
  EXPECT_EQ(events, c.events);
  // A copy, because the parameter is const. The placeholders are replaced here, when the test
  // runs, rather than in the table, which is built during static initialization.
  auto shown = c.shown;
  for (auto& line : shown)
    if (line == "ok <refused>") line = "ok " + Client::ClientText::TextOf(UserNameInput::RefusedKey);
    else if (line == "ok <empty>") line = "ok " + Client::InternalLocalization::Message_EmptyName();
  EXPECT_EQ(recorder->Seen, shown);
  EXPECT_EQ(Open(), c.openAfter);
}

// The 0 in "stat SetPlayerName 0 closed" is the size of the statistic's parameter map, which
// Submit's success path leaves empty.
const NameCase kNameCases[] = {
    {"AnEmptyNameIsRefusedWithoutSending", "", NameAnswer::None, {}, {}, {"ok <empty>"}, true},
    {"AnAcceptedNameRaisesTheEventClosesThenCounts", "Mia", NameAnswer::Accepted, {"Mia"},
     {"event Vavovi.Functions.SetUsername open", "stat SetPlayerName 0 closed"}, {}, false},
    {"SpacesAreSentAsTyped", "  ", NameAnswer::Accepted, {"  "},
     {"event Vavovi.Functions.SetUsername open", "stat SetPlayerName 0 closed"}, {}, false},
    // Mended: a refusal is not a success.
    {"ARefusedNameKeepsTheWindowAndSaysSo", "Mia", NameAnswer::Refused, {"Mia"}, {},
     {"ok <refused>"}, true},
    {"AFailedRequestShowsItsErrorAndKeepsTheWindow", "Mia", NameAnswer::Dropped, {"Mia"}, {},
     {"error ConnectionClosed"}, true},
};

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, NameInputCases, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& i) { return std::string(i.param.name); });

// The second record finds the window already up: PopUp returns false, which is logged, and the
// window stays open.
TEST_F(NameInputTest, EachRecordPopsTheWindowForcedAndLogsWhetherItOpened) {
  Ask();
  Ask();
  EXPECT_EQ(events, (std::vector<std::string>{"log UserNameInput Popped = True", "log UserNameInput Popped = False"}));
  EXPECT_TRUE(Open());
}

TEST_F(NameInputTest, AnAnswerAfterTheInputWasDestroyedDoesNothing) {
  Ask();
  events.clear();
  field->SetText("Mia");
  input->SubmitBtn.Get()->Press();
  // The request is already out when the scene object goes, so the reply finds only a handle that
  // no longer resolves. Clearing `input` keeps the fixture from touching the destroyed component.
  world->Destroy(&input->GetSceneObject());
  input = nullptr;
  Step();
  Answer(NameAnswer::Accepted);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(recorder->Seen.empty());
}

}  // namespace
}  // namespace Vavovi
