// The GUI module's stand-in keeps the client's contracts: windows counted
// by layer and found by type, the board's window question in the client's
// numbering, and OK dialogs answered by script, never inside the opener's
// call, closed before their OK runs.
#include "testing/battle/gui_stand_ins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

using Functions::WindowLayers;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// WindowLayerOf is keyed by a window's typeid, while the opened-window record carries the string
// from TypeName. The first test checks both, so the string here must match the names it expects.
class SampleWindow final : public Engine::ComponentBase<SampleWindow> {
public:
  std::string_view TypeName() const override { return "SampleWindow"; }
};
class OtherWindow final : public Engine::ComponentBase<OtherWindow> {
public:
  std::string_view TypeName() const override { return "OtherWindow"; }
};
// No test adds this component to an object, which is what makes a search of the world for it come
// up empty.
class AbsentWindow final : public Engine::ComponentBase<AbsentWindow> {
public:
  std::string_view TypeName() const override { return "AbsentWindow"; }
};

class GuiStandIns : public ::testing::Test {
protected:
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    Engine::WorldSettings s;
    s.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(s);
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    gui = std::make_shared<GuiStandIn>(*world);
    gui->Register();
  }
  void TearDown() override {
    gui->End();
    world.reset();
    TesselRezApplication::Quit();
    TesselRezSingleton::ResetAfterWorldEnd();
  }
  // The order matters: AfterFrame queues what falls due in the next frame, so an answer queued
  // here can run no earlier than the following Step.
  void Frame() {
    world->Step();
    gui->AfterFrame();
  }
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<GuiStandIn> gui;
};

TEST_F(GuiStandIns, WindowsAreFoundByTypeAndCountedInTheirLayer) {
  world->CreateObject("Sample")->AddComponent<SampleWindow>();
  world->CreateObject("Other")->AddComponent<OtherWindow>();
  // SampleWindow gets no entry yet and so opens in Normal; only OtherWindow is sent to Dialog.
  gui->Manager().WindowLayerOf.emplace(typeid(OtherWindow), WindowLayers::Dialog);
  const auto service = Functions::FindGuiService();
  ASSERT_EQ(service.get(), static_cast<Functions::IGuiService*>(gui.get()));

  EXPECT_EQ(service->PopUp<AbsentWindow>(), nullptr);
  ASSERT_NE(service->PopUp<SampleWindow>(), nullptr);
  ASSERT_NE(service->PopUp<SampleWindow>(), nullptr) << "an open window is found again";
  ASSERT_NE(service->PopUp<OtherWindow>(), nullptr);
  EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Normal), 1) << "opened once";
  EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Dialog), 1);
  EXPECT_TRUE(service->IsWindowPopped<SampleWindow>());
  EXPECT_TRUE(service->IsWindowPopped(WindowLayers::Dialog));
  // Four pop-ups leave two records: the absent type adds none, and neither does the second request
  // for the open SampleWindow.
  ASSERT_EQ(gui->Windows().size(), 2u);
  EXPECT_EQ(gui->Windows()[0].Name, "SampleWindow");
  EXPECT_EQ(gui->Windows()[1].Name, "OtherWindow");

  // Closing empties Normal, but OtherWindow still stands in Dialog, so the question about any
  // window stays true.
  service->CloseWindow<SampleWindow>();
  EXPECT_FALSE(service->IsWindowPopped<SampleWindow>());
  EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Normal), 0);
  EXPECT_TRUE(gui->Manager().IsAnyWindowPopped());

  // A forced pop-up closes the other windows of its layer only.
  const std::size_t kept = gui->Manager().Open("Kept", "", WindowLayers::Normal);
  gui->Manager().Open("Cleared", "", WindowLayers::Dialog);
  // The new layer counts from the next opening, and SampleWindow was closed above, so the pop-up
  // below really opens it. Note that emplace would not replace an entry already there.
  gui->Manager().WindowLayerOf.emplace(typeid(SampleWindow), WindowLayers::Dialog);
  ASSERT_NE(service->PopUp<SampleWindow>(true), nullptr);
  // Dialog held OtherWindow and Cleared; both are closed and SampleWindow opens, so the count goes
  // from 2 to 1.
  EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Dialog), 1);
  EXPECT_TRUE(gui->Windows()[kept].Open);
  EXPECT_TRUE(service->IsWindowPopped<SampleWindow>());
}

TEST_F(GuiStandIns, TheBoardsWindowQuestionUsesTheClientsLayerNumbers) {
  // Assist has no number of its own, so it must not show up under 0, 1 or 2. Numbers outside that
  // range, such as 3 and -1, answer 0 instead of failing.
  struct Case {
    WindowLayers open;
    std::int32_t asked;
    std::int32_t count;
  } cases[] = {{WindowLayers::Normal, 0, 1},    {WindowLayers::Dialog, 1, 1},  {WindowLayers::TopDialog, 2, 1},
               {WindowLayers::Assist, 0, 0},    {WindowLayers::Assist, 1, 0},  {WindowLayers::Assist, 2, 0},
               {WindowLayers::Normal, 1, 0},    {WindowLayers::Dialog, 3, 0},  {WindowLayers::Normal, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.open)) + " asked " + std::to_string(c.asked));
    const std::size_t window = gui->Manager().Open("Window", "", c.open);
    EXPECT_EQ(gui->OpenWindowCount(c.asked), c.count);
    // Each round closes its window, so the next row starts from zero and its count is that row's
    // alone.
    gui->Manager().Close(window);
    EXPECT_EQ(gui->OpenWindowCount(c.asked), 0);
  }
  const auto app = Vessa::Rez::RezMapper::Global()->Get<IBoardViewApplication>();
  EXPECT_EQ(app.get(), static_cast<IBoardViewApplication*>(gui.get())) << "registered where the client's is";
}

// Frames are 1/60 s and the queue drains in the fixed steps of 0.02 s, so
// one frame in six has no queue pass: an answer due at frame n runs at n or
// n + 1.
TEST_F(GuiStandIns, AnOkDialogIsAnsweredByScriptThenClosedBeforeItsOkRuns) {
  // AtOnce and AfterFrames(1) share the span 1 to 2, because even an immediate answer has to wait
  // for a queue pass after the opening frame.
  struct Case {
    const char* name;
    OkAnswer answer;
    // Frames after the opening frame within which the answer comes; -1: never.
    std::int32_t earliest, latest;
  } cases[] = {{"at once", OkAnswer::AtOnce(), 1, 2},
               {"after 1 frame", OkAnswer::AfterFrames(1), 1, 2},
               {"after 30 frames", OkAnswer::AfterFrames(30), 30, 31},
               {"never", OkAnswer::Never(), -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui->OkAnswers = {c.answer};
    std::vector<std::int64_t> okFrames;
    // Starts true, so the later check passes only if the callback ran and found the dialog closed.
    bool openWhenOk = true;
    auto vo = std::make_shared<ClientModel::OkDialogVo>();
    vo->Message = c.name;
    // The callback refers to locals of this round, so it must not run after the round ends. The
    // dialog that is never answered keeps to this because closing it through the manager does not
    // press OK.
    vo->OnOk = Vessa::Callback<void()>([&] {
      okFrames.push_back(world->GetTime().FrameCount());
      openWhenOk = gui->Manager().IsWindowPopped(WindowLayers::Dialog);
    });
    Frame();
    const std::int64_t opened = world->GetTime().FrameCount();
    // Goes through the global mapper, so the handler's registration is tested along with the
    // handler.
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    EXPECT_TRUE(okFrames.empty()) << "not inside the opener's call";
    EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Dialog), 1);
    EXPECT_EQ(gui->Screens().back(), std::string("OkDialogVo(") + c.name + ")");
    // 40 frames reach past the latest answer, at 31, and leave room for a wrongly repeated one to
    // show.
    for (int i = 0; i < 40; ++i) Frame();
    if (c.earliest < 0) {
      EXPECT_TRUE(okFrames.empty());
      EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Dialog), 1) << "it stays open";
      // A window's number is its place in Windows(), and this round's dialog was the last one
      // opened.
      gui->Manager().Close(gui->Windows().size() - 1);
      continue;
    }
    ASSERT_EQ(okFrames.size(), 1u) << "answered once";
    EXPECT_GE(okFrames[0] - opened, c.earliest);
    EXPECT_LE(okFrames[0] - opened, c.latest);
    EXPECT_FALSE(openWhenOk) << "closed before its OK runs";
    EXPECT_EQ(gui->Answered().back(), std::string("OkDialogVo(") + c.name + ")");
  }
  // Three of the four cases are answered; the dialog closed by hand does not count as answered.
  EXPECT_EQ(gui->Answered().size(), 3u);
}

TEST_F(GuiStandIns, DialogsWithoutAnAnswerLeftStayOpenAndAnEndedStandInAnswersNothing) {
  // One answer for two dialogs: the first opened takes it and the second finds the script empty.
  gui->OkAnswers = {OkAnswer::AfterFrames(5)};
  int oks = 0;
  const auto open = [&] {
    auto vo = std::make_shared<ClientModel::OkDialogVo>();
    vo->OnOk = Vessa::Callback<void()>([&oks] { ++oks; });
    gui->Handle(vo);
  };
  open();
  open();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Dialog), 1) << "the second had no answer left";
  gui->OkAnswers = {OkAnswer::AtOnce()};
  open();
  gui->End();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(oks, 1) << "the queued answer finds the stand-in ended";
  EXPECT_EQ(Functions::FindGuiService(), nullptr) << "its registrations ended";
}

TEST_F(GuiStandIns, TheDoorToTheMainSceneIsRecordedWithItsPage) {
  Vessa::Rez::RezAction<Functions::PageId>(Vessa::Rez::RezTree::Global(),
                                           Vessa::Rez::RezPath("Scene.Actions.CloseDoorToMainScene"))
      .Invoke(Functions::PageId::Home);
  EXPECT_EQ(gui->Doors(), (std::vector<Functions::PageId>{Functions::PageId::Home}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
