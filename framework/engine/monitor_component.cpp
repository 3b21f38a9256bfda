/*
 * Reads the inspector's connection settings from scene data and, on start, queues a step that
 * makes a monitor through an installed factory and hands it to the application. Loading fills
 * Settings, OnStart copies them into the step, and the step tests the application, platform,
 * existing monitor and development switch before it calls the factory. The factory is process-wide
 * state and is looked up when the step runs, so it may be installed after the component starts. A
 * separate function ties the framework's component types to their registered names.
 */
#include "framework/engine/monitor_component.h"

#include "framework/engine/development_settings.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/digi_sprite.h"
#include "framework/engine/engine_log.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/localized_images.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tooltip_component.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/action_queue.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"

namespace Vessa::Extensions::Tessel {

namespace {
// The static is built on first use, so SetFactory also works when it is called during another
// file's static initialisation.
MonitorComponent::Factory& GetFactory() {
  static MonitorComponent::Factory factory;
  return factory;
}
}  // namespace

void MonitorComponent::SetFactory(Factory factory) { GetFactory() = std::move(factory); }

const Engine::FieldTable& MonitorComponent::Fields() {
  using Engine::FieldKind;
  using Engine::Key;
  static const Engine::FieldTable table({
      Key("LoginIP", FieldKind::Text),
      Key("LoginPort", FieldKind::Integer),
      Key("LoginName", FieldKind::Text),
      Key("PacketFormat", FieldKind::Integer),
      Key("Compressed", FieldKind::Bool),
      Key("LogRezEnabled", FieldKind::Bool),
  });
  return table;
}

void MonitorComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext&) {
  Settings.LoginIP = props["LoginIP"].AsString(Settings.LoginIP);
  Settings.LoginPort = props["LoginPort"].AsInt(Settings.LoginPort);
  Settings.LoginName = props["LoginName"].AsString(Settings.LoginName);
  Settings.PacketFormat = props["PacketFormat"].AsInt(Settings.PacketFormat);
  Settings.Compressed = props["Compressed"].AsBool(Settings.Compressed);
  Settings.LogRezEnabled = props["LogRezEnabled"].AsBool(Settings.LogRezEnabled);
}

void MonitorComponent::OnStart() {
  Rez::RezBehaviour::OnStart();
  // The step captures a copy and not this, so it stays valid if the component is destroyed before
  // the queue runs.
  const MonitorSettings settings = Settings;
  QueuedAction::Do([settings] {
    auto app = TesselRezApplication::Instance();
    // The test for a monitor is made when the step runs, so with two components queued the second
    // finds the first one's monitor and returns.
    if (!app || TesselRezApplication::IsPublishingPlatform() || app->Monitor()) return;
    if (!DevelopmentSettings::EnableMonitor.load()) {
      EngineLog::Log("MonitorComponent : the development monitor is off.");
      return;
    }
    auto& factory = GetFactory();
    // An uninstalled factory is an empty std::function, which must not be called; it ends in the
    // same warning as a factory that returns null.
    auto monitor = factory ? factory(settings) : nullptr;
    if (!monitor) {
      EngineLog::LogWarning("MonitorComponent : no development monitor is available in this build.");
      return;
    }
    app->SetMonitor(std::move(monitor));
  });
}

// The strings are independent of the C++ class names, so renaming a class does not change its
// registered name.
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry) {
  registry.Register<RezComponent>("RezComponent");
  registry.Register<RezTreeComponent>("RezTreeComponent");
  registry.Register<TesselRezSingleton>("TesselRezSingleton");
  registry.Register<MonitorComponent>("MonitorComponent");
  registry.Register<DigiImageGroup>("DigiImageGroup");
  registry.Register<DigiSprite>("DigiSprite");
  registry.Register<IndexedImage>("IndexedImage");
  registry.Register<ProgressBarComponent>("ProgressBarComponent");
  registry.Register<LocalizedImage>("LocalizedImage");
  registry.Register<LocalizedSpriteRenderer>("LocalizedSpriteRenderer");
  registry.Register<LocalizedImageTextSwitch>("LocalizedImageTextSwitch");
  registry.Register<ToolTipComponent>("ToolTipComponent");
  registry.Register<TooltipTrigger>("TooltipTrigger");
}

}  // namespace Vessa::Extensions::Tessel
