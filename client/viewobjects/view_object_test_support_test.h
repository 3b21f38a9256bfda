#pragma once
// The view-object tests' world: the model, quest and guild families and the
// two client families registered as the start-up registers them, one engine
// world for scene-object fields, and the record harness extended by the
// three field kinds of view objects.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/viewobjects/client_model_formatter.h"
#include "client/viewobjects/gui_types.h"
#include "client/viewobjects/internal/view_field_codecs_io.h"
#include "client/viewobjects/view_field_kinds.h"
#include "model/core/record_conformance_test.h"
#include "model/guild/guild_model_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/condition_formatters.h"
#include "model/quests/quest_model_formatter.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi::ClientModel::Testing {

inline void RegisterFamilies() {
  Model::PlayerRecords::Register();
  Model::AddProtocolModelTypes();
  Model::ModelFormatter();
  QuestModel::QuestModelFormatter();
  Model::ModelClientFormatter::Initialize();
  Model::ModelServerFormatter::Initialize();
  GuildModel::GuildModelFormatter();
  ClientModelFormatter();
  Functions::GuiTypesFormatter();
}

// One world for the process's test scene objects.
inline Engine::World& TestWorld() {
  static Engine::World world;
  return world;
}

inline std::string FullName(const Vessa::Type& type) { return std::string(type.FullName()); }

template <class M>
std::string KindText() {
  using namespace Model::Conformance;
  if constexpr (std::is_same_v<M, ViewCallback>) return "callback";
  else if constexpr (std::is_same_v<M, SceneObjectRef>) return "scene object";
  else if constexpr (std::is_same_v<M, Vector3>) return "vector";
  else if constexpr (std::is_enum_v<M>) return "enum " + FullName(Vessa::TypeOf<M>());
  else if constexpr (IsShared<M>::value) {
    using E = typename IsShared<M>::Element;
    return (Vessa::IsAbstractRecord<E>::value ? "polymorphic " : "record ") + FullName(Vessa::TypeOf<E>());
  } else if constexpr (IsList<M>::value) return "list<" + KindText<typename IsList<M>::Element>() + ">";
  else return Model::Conformance::KindText<M>();
}

template <class T, std::size_t... I>
constexpr std::array<Model::Conformance::FieldKind, sizeof...(I)> FieldKinds(std::index_sequence<I...>) {
  constexpr auto fields = T::Fields();
  (void)fields;  // a record without fields
  return {Model::Conformance::FieldKind{Vessa::FieldAt<I>(fields).Name,
                                        &KindText<Model::Conformance::MemberOf<decltype(Vessa::FieldAt<I>(fields))>>}...};
}

// "Type<TAB>Field<TAB>Kind" for each field of T, over a table of its fields
// as the model harness writes its own.
template <class T>
std::vector<std::string> FieldLines() {
  static constexpr auto kinds = FieldKinds<T>(std::make_index_sequence<Vessa::FieldCount<decltype(T::Fields())>>{});
  return Model::Conformance::FieldLinesOf(FullName(Vessa::TypeOf<T>()), kinds);
}

// The three kinds are filled here; every other kind as the model harness fills it.
template <class M>
void Fill(M& v, int seed) {
  if constexpr (std::is_same_v<M, ViewCallback>) v = ViewCallback([] {});
  else if constexpr (std::is_same_v<M, SceneObjectRef>) v = TestWorld().CreateObject("Obj" + std::to_string(seed))->GetRef();
  else if constexpr (std::is_same_v<M, Vector3>) v = Vector3(0.5f + seed, 1.5f + seed, 2.5f + seed);
  else Model::Conformance::FillValue(v, seed, 0);
}

template <class T>
std::shared_ptr<T> Filled(int seed) {
  auto r = std::make_shared<T>();
  int i = 0;
  Vessa::ApplyFields([&](const auto&... f) { (Fill((*r).*f.Member, seed + 3 * i++), ...); }, T::Fields());
  return r;
}

template <class M>
void Alter(M& v) {
  if constexpr (std::is_same_v<M, ViewCallback>) v = ViewCallback([] {});  // a new identity
  else if constexpr (std::is_same_v<M, SceneObjectRef>) v = TestWorld().CreateObject("Other")->GetRef();
  else if constexpr (std::is_same_v<M, Vector3>) v.z += 1;
  else Model::Conformance::Alter(v);
}

// What a record written and read back holds: callbacks and scene objects
// come back null, every other field as it was.
template <class T>
std::shared_ptr<T> AsReadBack(const std::shared_ptr<T>& v) {
  auto out = Vessa::ObjectType::Clone(v);
  Vessa::ApplyFields([&](const auto&... f) {
    (([&] {
       using M = Model::Conformance::MemberOf<decltype(f)>;
       if constexpr (std::is_same_v<M, ViewCallback> || std::is_same_v<M, SceneObjectRef>) (*out).*f.Member = M();
     }()),
     ...);
  }, T::Fields());
  return out;
}

}  // namespace Vavovi::ClientModel::Testing
