#include "framework/inspector/state_monitor_model.h"

#include "framework/types/object_type.h"
#include "framework/types/record_io.h"

namespace StateMonitoring {
namespace {

constexpr Vessa::EnumValueName kMonitorLogMessageType[] = {
    {"Debug", 0}, {"Info", 1}, {"Warning", 2}, {"Error", 3},
};
constexpr Vessa::EnumValueName kMonitorNetworkDirection[] = {
    {"None", 0}, {"Upload", 1}, {"Download", 2},
};

}  // namespace
}  // namespace StateMonitoring

VESSA_DEFINE_ENUM(StateMonitoring::MonitorLogMessageType, "StateMonitoring.MonitorLogMessageType",
                  StateMonitoring::kMonitorLogMessageType)
VESSA_DEFINE_ENUM(StateMonitoring::MonitorNetworkDirection, "StateMonitoring.MonitorNetworkDirection",
                  StateMonitoring::kMonitorNetworkDirection)

namespace StateMonitoring {

VESSA_DEFINE_TYPE(StateNode, "StateMonitoring.StateNode", nullptr)
VESSA_DEFINE_TYPE(AssetStringData, "StateMonitoring.AssetStringData", nullptr)
VESSA_DEFINE_TYPE(LogItem, "StateMonitoring.LogItem", nullptr)
VESSA_DEFINE_TYPE(NetworkLogItem, "StateMonitoring.NetworkLogItem", nullptr)
VESSA_DEFINE_TYPE(ResourceLogItem, "StateMonitoring.ResourceLogItem", nullptr)
VESSA_DEFINE_TYPE(Login, "StateMonitoring.Login", nullptr)
VESSA_DEFINE_TYPE(LoginResult, "StateMonitoring.LoginResult", nullptr)
VESSA_DEFINE_TYPE(FullStateUpdate, "StateMonitoring.FullStateUpdate", nullptr)
VESSA_DEFINE_TYPE(AddLog, "StateMonitoring.AddLog", nullptr)
VESSA_DEFINE_TYPE(AddNetworkLog, "StateMonitoring.AddNetworkLog", nullptr)
VESSA_DEFINE_TYPE(AddResourceLog, "StateMonitoring.AddResourceLog", nullptr)
VESSA_DEFINE_TYPE(AddCommandHints, "StateMonitoring.AddCommandHints", nullptr)
VESSA_DEFINE_TYPE(GetAsset, "StateMonitoring.GetAsset", nullptr)
VESSA_DEFINE_TYPE(GetAssetResult, "StateMonitoring.GetAssetResult", nullptr)
VESSA_DEFINE_TYPE(GetAssetsCustom, "StateMonitoring.GetAssetsCustom", nullptr)
VESSA_DEFINE_TYPE(GetAssets, "StateMonitoring.GetAssets", nullptr)
VESSA_DEFINE_TYPE(GetAssetsResult, "StateMonitoring.GetAssetsResult", nullptr)
VESSA_DEFINE_TYPE(RequestFullStateNotify, "StateMonitoring.RequestFullStateNotify", nullptr)
VESSA_DEFINE_TYPE(RequestConsoleCommandNotify, "StateMonitoring.RequestConsoleCommandNotify", nullptr)
VESSA_DEFINE_TYPE(AssetUpdateNotify, "StateMonitoring.AssetUpdateNotify", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(StateMonitorModel, "StateMonitoring.StateMonitorModel", nullptr)

namespace {

struct FormatterState {
  bool Init = false;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

FormatterState& State() {
  static FormatterState state;
  return state;
}

}  // namespace

void StateMonitorModelFormatter::Initialize() {
  FormatterState& state = State();
  if (state.Init) return;
  state.Init = true;
  using Vessa::EnumType;
  using Vessa::RecordType;
  // The keys are fixed values the host shares: never change one.
  state.Family = Vessa::RegisterRecordFamily(
      FamilyKey, FamilyName,
      RecordType<StateNode>("1bdabf36-497e-474c-905b-6311cb211258"),
      RecordType<AssetStringData>("0f91c35c-4f4b-4528-b23b-68c7c68d0c82"),
      RecordType<LogItem>("6dfe7650-0fd0-42eb-b7e7-63d17e94ef9b"),
      RecordType<NetworkLogItem>("ac7d6d26-e458-4ef9-8691-9400d9fba3f2"),
      RecordType<ResourceLogItem>("657bd694-0c8f-4b62-bed3-63a2719e3446"),
      EnumType<MonitorLogMessageType>("e96a1b2e-c6e8-4394-9f14-0800975bc2a7"),
      EnumType<MonitorNetworkDirection>("fcecfdd4-3857-4165-bf58-f7ee18584a10"),
      RecordType<Login>("f71f1363-4c5a-4ea5-b3b2-ce9a26896db7"),
      RecordType<LoginResult>("177aaa89-f9b6-47a9-b470-5e110f266de4"),
      RecordType<FullStateUpdate>("728f3563-34ce-4f43-a5ba-4e6b0b4643ba"),
      RecordType<AddLog>("d91a7879-dd63-4fe8-828c-166a389cabe9"),
      RecordType<AddNetworkLog>("ec4873e1-6fab-4658-a61a-d2fc9f5c6e24"),
      RecordType<AddResourceLog>("87e74220-a8c6-42ad-a30b-eb512e12754c"),
      RecordType<AddCommandHints>("b728255f-95d7-4d2a-b2ac-968ce3674b81"),
      RecordType<GetAsset>("1fe9cdfd-5a86-4f93-8211-f2ecbca3deab"),
      RecordType<GetAssetResult>("e1a78be0-1749-4cb8-b23b-4e6cb8d752be"),
      RecordType<GetAssetsCustom>("f4201ae9-28aa-45c2-8be3-1d6c440c7ebf"),
      RecordType<GetAssets>("d4532251-ae80-412f-92c6-839296153287"),
      RecordType<GetAssetsResult>("ac1d5f97-45b1-4b3e-829e-c773435da04d"),
      RecordType<RequestFullStateNotify>("41947a63-5f53-4fc8-a4b8-d4cf53d02b75"),
      RecordType<RequestConsoleCommandNotify>("1f695e8d-ba7f-467d-9779-35eab2ab8dcc"),
      RecordType<AssetUpdateNotify>("fe7c0e48-8e7d-4c9e-bf31-5544e5ed0c06"));
  Vessa::ObjectType::RegisterClassType(&StateMonitorModel::StaticType());
}

bool StateMonitorModelFormatter::IsInitialized() { return State().Init; }

const std::shared_ptr<Vessa::TypeFamily>& StateMonitorModelFormatter::Family() { return State().Family; }

}  // namespace StateMonitoring
