/*
 * Connects modules to five life-cycle actions that all modules share through the global tree.
 * SubscribeHooks ties each action to a private handler, which calls the virtual hook, and collects
 * the subscriptions in hooks_ until the module object is destroyed.
 */
#include "framework/engine/rez_module.h"

namespace Vessa::Rez {

VESSA_DEFINE_ABSTRACT_TYPE(Vessa::Rez::RezModule, "Vessa.Rez.RezModule", &Vessa::Rez::RezMapperObject::StaticType())

namespace {
struct ModuleActions {
  RezAction<> Awake{RezTree::Global(), "Component.Awake"};
  RezAction<> Start{RezTree::Global(), "Component.Start"};
  RezAction<> Stop{RezTree::Global(), "Component.Stop"};
  RezAction<> Destroy{RezTree::Global(), "Component.Destroy"};
  RezAction<> DataReloaded{RezTree::Global(), "Component.DataReloadedAction"};
};
const ModuleActions& Actions() {
  // Built at the first use, so the global tree is not touched during static initialisation.
  static const ModuleActions actions;
  return actions;
}
}  // namespace

const RezAction<>& RezModule::AwakeAction() { return Actions().Awake; }
const RezAction<>& RezModule::StartAction() { return Actions().Start; }
const RezAction<>& RezModule::StopAction() { return Actions().Stop; }
const RezAction<>& RezModule::DestroyAction() { return Actions().Destroy; }
const RezAction<>& RezModule::DataReloadedAction() { return Actions().DataReloaded; }

void RezModule::SubscribeHooks() {
  const auto& a = Actions();
  hooks_ += a.Awake.AddActionListener(Callback<void()>::Bind<&RezModule::HandleAwake>(*this));
  hooks_ += a.Start.AddActionListener(Callback<void()>::Bind<&RezModule::HandleStart>(*this));
  hooks_ += a.Stop.AddActionListener(Callback<void()>::Bind<&RezModule::HandleStop>(*this));
  hooks_ += a.Destroy.AddActionListener(Callback<void()>::Bind<&RezModule::HandleDestroy>(*this));
  hooks_ += a.DataReloaded.AddActionListener(Callback<void()>::Bind<&RezModule::HandleDataReloaded>(*this));
}

// A module object that goes away takes its hooks with it (the base releases
// Listeners()), so that no listener is left calling into a freed object.
RezModule::~RezModule() {
  // Null if SubscribeHooks never ran.
  if (hooks_) hooks_->Dispose();
}

// Releases what the module registered itself but leaves hooks_ alone, so the module goes on
// hearing actions. An override that still wants this release has to call the base.
void RezModule::OnDestroy() {
  if (Listeners()) Listeners()->Dispose();
}

}  // namespace Vessa::Rez
