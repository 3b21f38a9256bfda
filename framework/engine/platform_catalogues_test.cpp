/*
 * Exercises the static functions that scripts call to switch states, write log lines and move
 * scene objects, both directly from C++ and through a JavaScript interpreter. The fixture supplies
 * a machine with two states and a recorder, and most checks read the recorded lines to tell an
 * accepted call from a refused one. Where one test has several stages it clears the recorder
 * between them, so that a later count sees only new lines.
 */
#include "framework/engine/platform_catalogues.h"

#include <gtest/gtest.h>

#include "framework/engine/engine_test_support.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions {
namespace {

using Tessel::EngineLogLevel;
namespace C = Vessa::Controlling;

// GoogleTest builds a new fixture for each test, so the current state and the log lines of one
// test don't reach the next.
class CatalogueTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The order of adding sets the indices, First at 0 and Second at 1, which the next, previous
    // and index checks rely on.
    machine_->AddState(first_);
    machine_->AddState(second_);
  }
  // Members are built in the order of declaration and destroyed in reverse, so the recorder exists
  // before the machine and states and outlives them.
  Tessel::Testing::LogRecorder log_;
  FunctionContextPtr ctx_ = std::make_shared<FunctionContext>(NullableString("Event"));
  std::shared_ptr<C::StateMachine> machine_ = std::make_shared<C::StateMachine>(NullableString("Tutorial"));
  std::shared_ptr<C::State> first_ = std::make_shared<C::State>("First");
  std::shared_ptr<C::State> second_ = std::make_shared<C::State>("Second");
};

TEST_F(CatalogueTest, ChangesLogOnlyWhatTheMachineAccepts) {
  ControllerPlatform::ChangeState(ctx_, first_);
  EXPECT_EQ(log_.Count("Tutorial change to state : First"), 1u);
  log_.Clear();
  // This call and the two after it must be refused without an exception and without a line; the
  // empty log below covers all three.
  ControllerPlatform::ChangeState(ctx_, first_);  // already current
  ControllerPlatform::ChangeState(ctx_, std::make_shared<C::State>("Loose"));  // in no machine
  ControllerPlatform::ChangeState(ctx_, nullptr);
  EXPECT_TRUE(log_.Lines().empty());
  ControllerPlatform::ChangeToNextState(ctx_, machine_);
  EXPECT_EQ(log_.Count("Tutorial change to next state : Second"), 1u);
  log_.Clear();
  ControllerPlatform::ChangeToNextState(ctx_, machine_);  // the last state
  ControllerPlatform::ChangeToNextState(ctx_, nullptr);
  EXPECT_TRUE(log_.Lines().empty());
  // Second is current here, so the target is First. The line is written when the call is made, not
  // when the change happens.
  ControllerPlatform::ChangeToPrevisouStateDelayed(ctx_, machine_, 5);
  EXPECT_EQ(log_.Count("Tutorial change to previous state delayed : First"), 1u);
  EXPECT_EQ(machine_->CurrentState(), second_);  // the change itself waits for the delay
}

// A missing state or a failed search is an ordinary answer (-1, nullopt, false or null), while the
// last two calls have no such default and throw on null.
TEST_F(CatalogueTest, QueriesAnswerDefaultsForNone) {
  EXPECT_EQ(ControllerPlatform::GetStateIndex(ctx_, nullptr), -1);
  EXPECT_EQ(ControllerPlatform::GetStateIndex(ctx_, second_), 1);
  EXPECT_EQ(ControllerPlatform::GetStateName(ctx_, nullptr), std::nullopt);
  EXPECT_FALSE(ControllerPlatform::GetStateEntered(ctx_, nullptr));
  // The machine holds indices 0 and 1, so 9 is out of range and gives null rather than an
  // exception.
  EXPECT_EQ(ControllerPlatform::GetStateByIndex(ctx_, machine_, 9), nullptr);
  EXPECT_EQ(ControllerPlatform::GetStateByName(ctx_, machine_, ""), nullptr);
  EXPECT_EQ(ControllerPlatform::GetStateByName(ctx_, machine_, "Second"), second_);
  EXPECT_THROW(ControllerPlatform::SetTriggerEnabled(ctx_, nullptr, true), NullReferenceException);
  EXPECT_THROW(ControllerPlatform::GetControllerEnabled(ctx_, nullptr), NullReferenceException);
}

TEST_F(CatalogueTest, ScriptLogLinesStartWithTheScriptPrefix) {
  VessaPlatform::LogWarning(ctx_, "careful");
  EXPECT_TRUE(log_.Has(EngineLogLevel::Warning, "(script)careful"));
  auto js = Js::JsInterpreter();
  // The script gets the type itself, not an instance, and calls its static functions through it;
  // the null in the first argument takes the place of the context.
  js.SetGlobal("VP", Boxed(VessaPlatform::ScriptType()));
  js.Run("VP.LogError(null, 'from script')");
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "(script)from script"));
  // A line of megabytes is cut at 4 KiB, with a note of the cut.
  log_.Clear();
  // Doubling one character 23 times gives 2^23 = 8388608 bytes, the total named in the note. The
  // prefix is not counted in the 4096 bytes kept.
  js.Run("var s = 'x'; for (var i = 0; i < 23; ++i) s += s; VP.LogInfo(null, s);");
  // An ASSERT, since the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].Text, "(script)" + std::string(4096, 'x') + " ... [cut at 4096 of 8388608 bytes]");
}

TEST_F(CatalogueTest, SystemPlatformWritesEngineLines) {
  Js::JsInterpreter js;
  js.SetGlobal("SP", Boxed(SystemPlatform::ScriptType()));
  js.SetGlobal("machine", Boxed(machine_));
  js.SetGlobal("first", Boxed(first_));
  // These lines are worded differently from those of ControllerPlatform: neither carries the
  // machine's name, and the delayed one names no target state.
  js.Run("SP.ChangeState(null, first); SP.ChangeToNextStateDelayed(null, machine, 1);");
  EXPECT_EQ(log_.Count("Changing to state : First"), 1u);
  EXPECT_EQ(log_.Count("Changing to next state delayed."), 1u);
}

TEST_F(CatalogueTest, TesselPlatformMovesObjectsAndFindsTheScriptsObject) {
  Engine::World world;
  auto* obj = world.CreateObject("Hero");
  const Tessel::SceneObjectRef ref = obj->GetRef();
  Tessel::TesselPlatform::SetPosition(ctx_, ref, {1, 2, 0});
  EXPECT_EQ(Tessel::TesselPlatform::GetPosition(ctx_, ref), Engine::Vector3(1, 2, 0));
  EXPECT_THROW(Tessel::TesselPlatform::SetParent(ctx_, ref, ref, true), NotImplementedException);
  EXPECT_THROW(Tessel::TesselPlatform::GetScale(ctx_, ref), NotImplementedException);
  // An empty reference is reported as a null reference, unlike the two calls above, which throw
  // NotImplementedException even for a live object.
  EXPECT_THROW(Tessel::TesselPlatform::SetPosition(ctx_, {}, {}), NullReferenceException);

  ctx_->SetArgument("MyObject", Boxed::FromValue(ref));  // an object, not a component
  EXPECT_FALSE(Tessel::TesselPlatform::GetMyGameObject(ctx_).IsAlive());
  auto* comp = obj->AddComponent<Tessel::TesselRezSingleton>();
  // Boxed as a ComponentRef, the argument leads from the component to the object that owns it; the
  // plain object reference above gave a reference that is not alive.
  ctx_->SetArgument("MyObject", Boxed::FromValue(Tessel::ComponentRef(comp->GetRef())));
  EXPECT_EQ(Tessel::TesselPlatform::GetMyGameObject(ctx_).Get(), obj);

  Js::JsInterpreter js;
  js.SetGlobal("TP", Boxed(Tessel::TesselPlatform::ScriptType()));
  js.SetGlobal("V", Boxed(Tessel::TesselPlatform::VectorType()));
  js.SetGlobal("hero", Boxed::FromValue(ref));
  js.Run("TP.SetLocalPosition(null, hero, new V(3, 4, 0)); TP.Print(null, 'moved ' + hero.name);");
  EXPECT_EQ(obj->GetTransform().LocalPosition(), Engine::Vector3(3, 4, 0));
  EXPECT_TRUE(log_.Has(EngineLogLevel::Log, "moved Hero"));
  // The object was given no parent, so the local x of 3 set by the script reads back as the same
  // position x, as a double.
  EXPECT_EQ(js.Eval("TP.GetPosition(null, hero).x"), Boxed(3.0));
}

}  // namespace
}  // namespace Vessa::Extensions
