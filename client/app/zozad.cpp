/*
 * Builds the catalogue's handles on a tree and describes each one as text, for comparison with a
 * golden table. The single list DUDOD_ZOZAD_ENTRIES is expanded twice, first into the
 * constructor's initialisers and then into the rows of Describe, so both follow one order. The
 * templates above them turn a handle's C++ type into the kind, type and initial-value texts of its
 * row, and they do so at compile time. Get holds the one instance that lives on the global tree.
 */
#include "client/app/zozad.h"

#include <type_traits>

// The records the catalogue's handles hold, complete here, where the handles
// are made, described and destroyed.
#include "client/viewobjects/login_vos.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/function_context.h"
#include "framework/types/error_result.h"
#include "framework/types/object_type.h"
#include "game/board/board_records.h"
#include "model/battle/match_records.h"
#include "model/core/reward_info.h"
#include "model/guild/guild_messages.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/selectable.h"
#include "protocol/login/login_results.h"

namespace Vavovi {
namespace {

// Element exists only in the matching specialisation, so it may be named only in a branch the
// trait has already selected.
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {
  using Element = E;
};

// Cuts after the last dot, so "Vavovi.BoardViewApplication" gives "BoardViewApplication"; a name
// without a dot comes back whole.
std::string ShortName(const Vessa::Type& type) {
  std::string name(type.FullName());
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

// A type as the catalogue's test data spells it.
template <class T>
std::string TypeText() {
  // Branches not taken are discarded, so TypeOf is instantiated only for a type that reaches it. A
  // vector of int32 recurses once and gives "list of int32". The last assertion depends on T and
  // therefore stops the build only when no branch fits: a new argument type in the catalogue needs
  // a branch here.
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, std::int32_t>) return "int32";
  else if constexpr (std::is_same_v<T, std::int64_t>) return "int64";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, Vessa::NullableString>) return "string";
  else if constexpr (std::is_same_v<T, Vessa::Callback<void()>>) return "callback";
  else if constexpr (std::is_same_v<T, Vessa::Callback<void(bool)>>) return "callback(bool)";
  else if constexpr (std::is_same_v<T, ObjectMap>) return "map string to object";
  else if constexpr (std::is_same_v<T, Engine::Vector3>) return "3-vector";
  else if constexpr (std::is_same_v<T, Engine::Ref<Engine::Button>>) return "UI button";
  else if constexpr (std::is_same_v<T, Vessa::Boxed>) return "object";
  else if constexpr (IsVector<T>::value) return "list of " + TypeText<typename IsVector<T>::Element>();
  else if constexpr (IsShared<T>::value) return ShortName(Vessa::TypeOf<typename IsShared<T>::Element>());
  else if constexpr (std::is_enum_v<T>) return ShortName(Vessa::TypeOf<T>());
  else static_assert(sizeof(T) == 0, "a type the catalogue does not spell");
}

template <class... Ts>
std::string JoinTypes() {
  // The fold runs left to right and adds a separator once out holds something, as in "int32,
  // string". An empty pack leaves the text empty.
  std::string out;
  ((out += (out.empty() ? "" : ", ") + TypeText<Ts>()), ...);
  return out;
}

// Left undefined, so a handle template without a specialisation fails to compile.
template <class H>
struct HandleText;
template <class... Ts>
struct HandleText<Vessa::Rez::RezAction<Ts...>> {
  static std::string Kind() { return "action"; }
  static std::string Types() { return JoinTypes<Ts...>(); }
};
template <class T>
struct HandleText<Vessa::Rez::RezProperty<T>> {
  static std::string Kind() { return "property"; }
  static std::string Types() { return TypeText<T>(); }
};
template <class T>
struct HandleText<Vessa::Rez::RezPropertyCached<T>> {
  static std::string Kind() { return "cached"; }
  static std::string Types() { return TypeText<T>(); }
};

template <class T>
std::string InitialText(const T& v) {
  // to_string would spell 1.0f as "1.000000", hence the special case. Whatever is neither bool nor
  // float is looked up as an enumeration value.
  if constexpr (std::is_same_v<T, bool>) return v ? "1" : "0";
  else if constexpr (std::is_same_v<T, float>) return v == 1.0f ? "1" : std::to_string(v);
  else return std::string(Vessa::ObjectType::EnumToString(Vessa::TypeOf<T>(), static_cast<std::int64_t>(v)));
}

}  // namespace

// Members are initialised in declaration order, which is the catalogue's.
#define DUDOD_ZOZAD_CREATE(No_, Field_, Handle_, Path_) , Field_(tree_, Vessa::Rez::RezPath(Path_))
// Each entry brings its own leading comma, which continues the list after tree_. Since tree_ is
// declared before the handles, it is already set when they take it.
#define DUDOD_ZOZAD_CREATE_INIT(No_, Field_, Handle_, Path_, Init_) , Field_(tree_, Vessa::Rez::RezPath(Path_), Init_)
Zozad::Zozad(std::shared_ptr<Vessa::Rez::RezTree> tree)
    : tree_(std::move(tree)) DUDOD_ZOZAD_ENTRIES(DUDOD_ZOZAD_CREATE, DUDOD_ZOZAD_CREATE_INIT) {}
#undef DUDOD_ZOZAD_CREATE
#undef DUDOD_ZOZAD_CREATE_INIT

Zozad::~Zozad() = default;

Zozad& Zozad::Get() {
  static Zozad zozad(Vessa::Rez::RezTree::Global());
  return zozad;
}

std::vector<Zozad::EntryInfo> Zozad::Describe() const {
  std::vector<EntryInfo> out;
#define DUDOD_ZOZAD_ROW(No_, Field_, Handle_, Path_)                                                         \
  out.push_back({No_, #Field_, Field_.Path().ToString(),                                                    \
                 HandleText<std::remove_cvref_t<decltype(Field_)>>::Kind(),                               \
                 HandleText<std::remove_cvref_t<decltype(Field_)>>::Types(), ""});
// The plain row leaves Initial empty; back() is that same row only because nothing is pushed in
// between.
#define DUDOD_ZOZAD_ROW_INIT(No_, Field_, Handle_, Path_, Init_) \
  DUDOD_ZOZAD_ROW(No_, Field_, Handle_, Path_)                     \
  out.back().Initial = InitialText(Init_);
  DUDOD_ZOZAD_ENTRIES(DUDOD_ZOZAD_ROW, DUDOD_ZOZAD_ROW_INIT)
#undef DUDOD_ZOZAD_ROW
#undef DUDOD_ZOZAD_ROW_INIT
  return out;
}

}  // namespace Vavovi
