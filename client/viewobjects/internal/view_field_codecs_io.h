#pragma once
// The field codecs of the three kinds only view objects have. The platform
// family registers no operations for them, so this family decides:
//   - a callback and a scene object are written as absent (the empty flag
//     set), read back as null, cloned by reference (the clone runs the same
//     closure, points at the same object) and compared by identity;
//   - a vector is written as a node of three floats "x", "y", "z" and read,
//     cloned and compared by value.
// Exchange hands each of them to the visitor as one value. Include only from
// the .cpp that registers the family, before record_io.h instantiates
// anything.
#include "client/viewobjects/view_field_kinds.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/types/record_io.h"

namespace Vessa {

// Callbacks and scene-object handles share their rules.
template <class M>
struct ViewReferenceCodec : FieldCodecBase<M> {
  template <class W>
  static void Write(W& w, const M&) {
    w.WriteEmpty(true);
  }
  template <class R>
  static void Read(R& r, M& v) {
    (void)r.ReadIsEmpty();
    v = M();
  }
  static void Clone(const M& s, M& d, bool) { d = s; }
  static bool Equals(const M& a, const M& b) { return a == b; }
  static Boxed Box(const M& v) { return v == M() ? Boxed() : Boxed::FromValue(v); }
  static void Unbox(const Boxed& b, M& v) {
    if (b.IsNull()) {
      v = M();
      return;
    }
    auto p = b.TryGetRef<M>();
    if (!p) throw InvalidCastException();
    v = *p;
  }

};

template <>
struct FieldCodec<Vavovi::ClientModel::ViewCallback> : ViewReferenceCodec<Vavovi::ClientModel::ViewCallback> {};
template <>
struct FieldCodec<Vavovi::ClientModel::SceneObjectRef> : ViewReferenceCodec<Vavovi::ClientModel::SceneObjectRef> {};

template <>
struct FieldCodec<Vavovi::ClientModel::Vector3> : FieldCodecBase<Vavovi::ClientModel::Vector3> {
  using V = Vavovi::ClientModel::Vector3;
  template <class W>
  static void Write(W& w, const V& v) {
    w.Node("x").WriteSingle(v.x);
    w.Node("y").WriteSingle(v.y);
    w.Node("z").WriteSingle(v.z);
  }
  template <class R>
  static void Read(R& r, V& v) {
    v.x = r.Node("x").ReadSingle();
    v.y = r.Node("y").ReadSingle();
    v.z = r.Node("z").ReadSingle();
  }
  static void Clone(const V& s, V& d, bool) { d = s; }
  static bool Equals(const V& a, const V& b) { return a == b; }
  static Boxed Box(const V& v) { return Boxed::FromValue(v); }
  static void Unbox(const Boxed& b, V& v) {
    if (b.IsNull()) throw NullReferenceException();
    auto p = b.TryGetRef<V>();
    if (!p) throw InvalidCastException();
    v = *p;
  }
};

}  // namespace Vessa
