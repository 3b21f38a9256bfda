#include "framework/data/raw_node_formatter.h"

#include <utility>

#include "framework/data/raw_node.h"
#include "framework/data/raw_node_io.h"
#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "framework/types/record_io.h"

namespace Vessa::NodeQuery {

VESSA_DEFINE_TYPE(RawNodeFormatter, "Vessa.NodeQuery.RawNodeFormatter", nullptr)

namespace {

// The class of `obj` must be exactly RawNode (or derived); null stays null.
std::shared_ptr<RawNode> Cast(const Boxed& obj) { return Internal::CastRecord<RawNode>(obj); }

void WriteRawNodeOp(IDataWriter* writer, const Boxed& obj) {
  auto node = obj.TryGetRef<RawNode>();
  if (!node) return;
  WriteRawNode(*writer, *node);
}

Boxed ReadRawNodeOp(IDataReader* reader) {
  if (reader == nullptr) throw NullReferenceException();
  return Boxed(ReadRawNode(*reader));
}

Boxed CloneRawNode(const Boxed& source, const Boxed& target, bool autoNew) {
  auto s = Cast(source);
  auto t = Cast(target);
  if (!s) return autoNew ? Boxed(std::make_shared<RawNode>()) : Boxed();
  if (!t) t = std::make_shared<RawNode>();
  t->ClonePropertyFrom(s);
  return Boxed(t);
}

bool CompareRawNode(const Boxed& a, const Boxed& b) {
  auto x = Cast(a);
  auto y = Cast(b);
  if (!x || !y) return !x && !y;
  return x->Equals(y.get());
}

void ExchangeRawNode(const Boxed& obj, IExchange& ex) {
  auto node = obj.TryGetRef<RawNode>();
  if (!node) return;
  NullableString name;
  FieldCodec<NullableString>::Unbox(ex.Exchange("Name", Boxed(node->Name())), name);
  node->SetNodeName(std::move(name));
  NullableString value;
  FieldCodec<NullableString>::Unbox(ex.Exchange("Value", Boxed(node->Value())), value);
  node->SetNodeValue(std::move(value));
}

}  // namespace

RawNodeFormatter::RawNodeFormatter() { Initialize(); }

void RawNodeFormatter::Initialize() {
  // Set first, as the framework's registrar does: the registration reaches
  // the registry's first use, which must not come back here.
  static bool init = false;
  if (init) return;
  init = true;
  auto info = ObjectType::RegisterClassType(&TypeOf<RawNode>(), std::string("RawNode"), std::nullopt,
                                            PacketFormats::Default, &ReadRawNodeOp, &WriteRawNodeOp, &CloneRawNode,
                                            &CompareRawNode, &ExchangeRawNode);
  RecordRegistration<RawNode>::Info = info.get();
  RawNodeTypeInfo = info.get();
}

}  // namespace Vessa::NodeQuery
