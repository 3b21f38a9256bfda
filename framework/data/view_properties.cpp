/*
 * Fills in ViewProperty objects: the constructor checks the name, then chained calls set the view
 * id, the read-only flag or style attributes. A property holds a single ViewId, so of several
 * calls that choose a view the last one wins. The style setters write through EnsureStyles, which
 * guarantees a writable node in Styles. The getters accept any INodeReader and find a style by its
 * attribute name, so a name must be changed in setter and getter together.
 */
#include "framework/data/view_properties.h"

#include "framework/foundation/errors.h"

namespace Vessa::Views {

const Type& ViewProperty::StaticType() {
  // Built on the first call and kept for the program's life, so its address can stand for the
  // type. The factory uses the default constructor, so an object made through it has the name ""
  // that the named constructor refuses.
  static const Type type(Type::Init{"Vessa.Views.ViewProperty", TypeKind::Class, nullptr, {}, {}, false, false,
                                    []() -> std::shared_ptr<RootObject> { return std::make_shared<ViewProperty>(); }});
  return type;
}

ViewProperty::ViewProperty(const NullableString& name, NullableString description, Boxed icon)
    : Description(std::move(description)), Icon(std::move(icon)) {
  if (IsNullOrEmpty(name)) throw ArgumentException(std::string(ErrorMessages::Argument), "name");
  Name_ = *name;
}

ViewProperty& ViewPropertyExtensions::WithReadOnly(ViewProperty& property, std::int32_t viewId) {
  property.ViewId = viewId;
  return property;
}
ViewProperty& ViewPropertyExtensions::WithReadOnly(ViewProperty& property) {
  property.ReadOnly = true;
  return property;
}
ViewProperty& ViewPropertyExtensions::WithInspectorView(ViewProperty& property) {
  property.ViewId = ViewIds::Inspector;
  return property;
}
ViewProperty& ViewPropertyExtensions::WithTreeView(ViewProperty& property) {
  property.ViewId = ViewIds::TreeView;
  return property;
}
ViewProperty& ViewPropertyExtensions::WithMainTreeView(ViewProperty& property) {
  property.ViewId = ViewIds::MainTreeView;
  return property;
}
ViewProperty& ViewPropertyExtensions::WithDetailTreeView(ViewProperty& property) {
  property.ViewId = ViewIds::DetailTreeView;
  return property;
}

std::shared_ptr<NodeQuery::RawNode> ViewPropertyExtensions::EnsureStyles(ViewProperty& property) {
  // The cast also yields null when Styles is unset, so a missing reader and one of another kind
  // take the same path below.
  if (auto node = std::dynamic_pointer_cast<NodeQuery::RawNode>(property.Styles)) return node;
  auto node = std::make_shared<NodeQuery::RawNode>(NullableString("Styles"));
  // Styles and the caller share this node, so attributes set through the returned pointer show up
  // in the property.
  property.Styles = node;
  return node;
}

ViewProperty& ViewPropertyExtensions::WithConfirm(ViewProperty& property, const NullableString& message) {
  EnsureStyles(property)->SetAttribute(NullableString("Confirm"), message);
  return property;
}
ViewProperty& ViewPropertyExtensions::WithHeaderStyle(ViewProperty& property, const NullableString& style) {
  EnsureStyles(property)->SetAttribute(NullableString("HeaderStyle"), style);
  return property;
}
ViewProperty& ViewPropertyExtensions::WithEmptyListGray(ViewProperty& property) {
  EnsureStyles(property)->SetAttribute(NullableString("EmptyListGray"), NullableString("True"));
  return property;
}
ViewProperty& ViewPropertyExtensions::WithObsolete(ViewProperty& property) {
  EnsureStyles(property)->SetAttribute(NullableString("Obsolete"), NullableString("True"));
  return property;
}

NullableString ViewPropertyExtensions::GetConfirm(const NodeQuery::INodeReader& reader) {
  return reader.GetAttribute(NullableString("Confirm"));
}
NullableString ViewPropertyExtensions::GetHeaderStyle(const NodeQuery::INodeReader& reader) {
  return reader.GetAttribute(NullableString("HeaderStyle"));
}
bool ViewPropertyExtensions::GetEmptyListGray(const NodeQuery::INodeReader& reader) {
  // The last argument is the answer when the attribute was not set.
  return NodeQuery::NodeReaderExtensions::GetBooleanAttribute(reader, NullableString("EmptyListGray"), false);
}

}  // namespace Vessa::Views
