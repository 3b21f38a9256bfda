#pragma once
// Zozad: the client's catalogue of global reactive entries, 216 handles on
// the process-wide tree, each bound to one dotted path. Modules, the battle
// and the views never hold each other; they meet by firing and observing
// these entries (Zozad::Get().StartBoot.Invoke(), Zozad::Get().BootStatus.Value()).
//
// Created once, on the first call of Get, on the main thread, in the
// catalogue's order (its No.), never during static initialisation. An
// action writes nothing; a property without an initial value keeps what its
// path holds (writing it back, so the path exists), one with an initial value
// overwrites it; a cached property holds the very object of the tree and
// follows later writes.
//
// Texts are NullableString throughout: a listener is found by its exact
// argument types, so every firer and listener of a path uses these.
//
// The battle fires some of these entries through tree handles of its own
// (game/board/zozad_entries.h, BoardZozad), which name the same paths,
// kinds and argument types; the catalogue's test holds the two equal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The enumerations the handles carry by value come with their definitions
// (and their type descriptors, which a listener's match depends on); the
// records a handle names only inside a counted pointer are declared below, so
// a unit that fires or reads one includes that record's header itself.
#include "client/app/app_types.h"
#include "client/app/internal/zozad_entries.h"
#include "client/viewobjects/gui_types.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/device.h"
#include "framework/foundation/dictionary.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_property.h"
#include "game/board/zozad_entries.h"
#include "model/core/model_status_codes.h"
#include "model/core/rare_value.h"
#include "model/pets/board_enums.h"
#include "model/pets/record_enums.h"
#include "model/quests/quest_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
}
namespace Vessa {
struct ErrorResult;
class FunctionContext;
}  // namespace Vessa
namespace Vessa::Extensions::Tessel {
class EmptyVo;
}
namespace Vavovi::ClientModel {
struct AndroidCPLoginVo;
struct FingerTipsVo;
struct GuildServerVo;
struct LoginDialogVo;
}  // namespace Vavovi::ClientModel
namespace Vavovi::GuildModel {
struct GuildMessageItem;
}
namespace Vavovi::LoginModel {
struct UserLoginResultV2;
}
namespace Vavovi::Model {
struct CardSupplyNotifyItem;
struct GameData;
struct PerfectProtectInfo;
struct PlayerPetItem;
struct RewardInfo;
}  // namespace Vavovi::Model

namespace Vavovi {

// The parameters of an analytics event: text to any value.
using ObjectMap = Vessa::Collections::Dictionary<std::string, Vessa::Boxed>;

namespace Internal {
// The type inside the parentheses of a catalogue row's handle type.
template <class T>
struct ZozadHandle;
template <class T>
struct ZozadHandle<void(T)> {
  using Type = T;
};
}  // namespace Internal

class Zozad {
public:
  // The catalogue on RezTree::Global(), created on the first call.
  static Zozad& Get();
  // A catalogue on another tree (tests); Get's is the process's one.
  explicit Zozad(std::shared_ptr<Vessa::Rez::RezTree> tree);
  // Out of line, so that a unit that only reaches the catalogue through Get
  // makes none of the handles' constructors or destructors.
  ~Zozad();
  Zozad(const Zozad&) = delete;
  Zozad& operator=(const Zozad&) = delete;

private:
  std::shared_ptr<Vessa::Rez::RezTree> tree_;

public:
#define DUDOD_ZOZAD_MEMBER(No_, Field_, Handle_, Path_) typename Internal::ZozadHandle<void Handle_>::Type Field_;
#define DUDOD_ZOZAD_MEMBER_INIT(No_, Field_, Handle_, Path_, Init_) DUDOD_ZOZAD_MEMBER(No_, Field_, Handle_, Path_)
  DUDOD_ZOZAD_ENTRIES(DUDOD_ZOZAD_MEMBER, DUDOD_ZOZAD_MEMBER_INIT)
#undef DUDOD_ZOZAD_MEMBER
#undef DUDOD_ZOZAD_MEMBER_INIT

  // One row per entry, in creation order, for the catalogue's checks: its
  // No., field, path, kind ("action", "property", "cached"), argument or
  // value types and initial value as the catalogue's test data spells them.
  struct EntryInfo {
    std::int32_t No = 0;
    std::string Field;
    std::string Path;
    std::string Kind;
    std::string Types;
    std::string Initial;
  };
  std::vector<EntryInfo> Describe() const;
};

}  // namespace Vavovi
