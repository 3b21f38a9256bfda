#pragma once
// The inspector message family (StateMonitoring): the records and messages
// the development inspector exchanges with its host. Each message is named
// on the wire by its full type name ("StateMonitoring.Login"). The host
// reads the fields by name in this order: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "framework/types/type_family.h"

namespace StateMonitoring {

enum class MonitorLogMessageType : std::int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

enum class MonitorNetworkDirection : std::int32_t { None = 0, Upload = 1, Download = 2 };

}  // namespace StateMonitoring

VESSA_DECLARE_ENUM(StateMonitoring::MonitorLogMessageType)
VESSA_DECLARE_ENUM(StateMonitoring::MonitorNetworkDirection)

namespace StateMonitoring {

// One node of a display tree; the host draws it. Fields no rule sets stay
// null.
struct StateNode final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;     // kind of node
  Vessa::NullableString Text;     // label
  Vessa::NullableString Preview;  // short value beside the label
  Vessa::NullableString Info;     // counters
  Vessa::NullableString Status;   // "Normal" or "Error" where used
  Vessa::NullableString Icon;     // icon key
  std::vector<std::shared_ptr<StateNode>> ChildNodes;

  // Converts any value to a display tree (defined in state_node.cpp).
  static std::shared_ptr<StateNode> FromObject(const Vessa::Boxed& obj);

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = StateNode;
    return Vessa::FieldList{Field("Name", &T::Name),     Field("Text", &T::Text),     Field("Preview", &T::Preview),
                            Field("Info", &T::Info),     Field("Status", &T::Status), Field("Icon", &T::Icon),
                            Field("ChildNodes", &T::ChildNodes)};
  }
};

struct AssetStringData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString AssetName;
  Vessa::NullableString Data;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("AssetName", &AssetStringData::AssetName),
                            Vessa::Field("Data", &AssetStringData::Data)};
  }
};

struct LogItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  MonitorLogMessageType Priority = MonitorLogMessageType::Debug;
  std::shared_ptr<StateNode> Value;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Priority", &LogItem::Priority), Vessa::Field("Value", &LogItem::Value)};
  }
};

struct NetworkLogItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  MonitorLogMessageType Priority = MonitorLogMessageType::Debug;
  MonitorNetworkDirection Direction = MonitorNetworkDirection::None;
  Vessa::NullableString SessionId;  // a client name, or "Rez.Set", "Mapper.Handler" and the like
  Vessa::NullableString ChannelId;  // the channel, path or requested type
  std::shared_ptr<StateNode> Value;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = NetworkLogItem;
    return Vessa::FieldList{Field("Priority", &T::Priority), Field("Direction", &T::Direction),
                            Field("SessionId", &T::SessionId), Field("ChannelId", &T::ChannelId),
                            Field("Value", &T::Value)};
  }
};

struct ResourceLogItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  Vessa::NullableString Path;  // null for configuration records

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Key", &ResourceLogItem::Key), Vessa::Field("Path", &ResourceLogItem::Path)};
  }
};

// Channel 1, first on every connection; answered by LoginResult.
struct Login final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Name", &Login::Name)}; }
};

struct LoginResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Channel 1, only in answer to RequestFullStateNotify: the tree snapshot,
// then the mapping snapshot.
struct FullStateUpdate final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<StateNode>> Nodes;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Nodes", &FullStateUpdate::Nodes)}; }
};

// Channel 2.
struct AddLog final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<LogItem>> Items;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Items", &AddLog::Items)}; }
};

// Channel 3.
struct AddNetworkLog final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<NetworkLogItem>> Items;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Items", &AddNetworkLog::Items)}; }
};

// Channel 4.
struct AddResourceLog final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<ResourceLogItem>> Items;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Items", &AddResourceLog::Items)}; }
};

// The asset and hint requests are readable and writable but never sent by
// this client.
struct AddCommandHints final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<Vessa::NullableString> Hints;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Hints", &AddCommandHints::Hints)}; }
};

struct GetAsset final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString AssetName;
  Vessa::NullableString Material;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("AssetName", &GetAsset::AssetName), Vessa::Field("Material", &GetAsset::Material)};
  }
};

struct GetAssetResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Data;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Data", &GetAssetResult::Data)}; }
};

struct GetAssetsCustom final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<Vessa::NullableString> AssetNames;
  Vessa::NullableString Material;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("AssetNames", &GetAssetsCustom::AssetNames),
                            Vessa::Field("Material", &GetAssetsCustom::Material)};
  }
};

struct GetAssets final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

struct GetAssetsResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<AssetStringData>> Data;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Data", &GetAssetsResult::Data)}; }
};

// Notices from the host; they arrive as pushes on any channel.
struct RequestFullStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

struct RequestConsoleCommandNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Command;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Command", &RequestConsoleCommandNotify::Command)}; }
};

struct AssetUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<Vessa::NullableString> AssetKeys;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("AssetKeys", &AssetUpdateNotify::AssetKeys)}; }
};

// The family's marker class; its full name is the family's name.
class StateMonitorModel final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  StateMonitorModel() = delete;
};

// Registers the family once per process, then the marker class.
class StateMonitorModelFormatter {
public:
  // Also the key of the updater family and of the asset implementations.
  static constexpr std::string_view FamilyKey = "a9784baf-e7ce-4ede-8ee4-38964c574a9c";
  static constexpr std::string_view FamilyName = "StateMonitoring.StateMonitorModel";

  StateMonitorModelFormatter() { Initialize(); }

  // Later calls do nothing. The flag is set first, so a failed registration
  // is not retried.
  static void Initialize();
  static bool IsInitialized();
  static const std::shared_ptr<Vessa::TypeFamily>& Family();
};

}  // namespace StateMonitoring
