#pragma once
// How framework objects describe their fields to the framework's inspector
// and tree views: the view ids, ViewProperty (the display description of one
// field, with style attributes) and the operations that set them.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/node_reader.h"
#include "framework/data/node_reading_extensions.h"
#include "framework/data/raw_node.h"

namespace Vessa::Views {

struct ViewIds {
  static constexpr std::int32_t Inspector = 1;
  static constexpr std::int32_t TreeView = 11;
  static constexpr std::int32_t MainTreeView = 12;
  static constexpr std::int32_t DetailTreeView = 13;
};

class ViewProperty final : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  // Name "".
  ViewProperty() : Name_(std::string()) {}
  // A null or empty name is an invalid-argument error naming "name".
  explicit ViewProperty(const NullableString& name, NullableString description = std::nullopt, Boxed icon = Boxed());
  // A text converts into a property of that name.
  ViewProperty(const char* name) : ViewProperty(name ? NullableString(name) : std::nullopt) {}
  ViewProperty(const std::string& name) : ViewProperty(NullableString(name)) {}

  const std::string& Name() const { return Name_; }
  // Description when it is neither null nor empty, else Name.
  const std::string& DisplayName() const { return IsNullOrEmpty(Description) ? Name_ : *Description; }

  NullableString Description;
  Boxed Icon;
  std::int32_t ViewId = 0;
  TextStatus Status = TextStatus::Normal;
  bool Expand = false;
  bool ForceWriteBack = false;
  bool ReadOnly = false;
  bool Enabled = false;
  std::shared_ptr<NodeQuery::INodeReader> Styles;

private:
  std::string Name_;
};

using ViewPropertyPtr = std::shared_ptr<ViewProperty>;

// Every With... operation changes the property and returns it, so calls chain.
struct ViewPropertyExtensions {
  // Sets ViewId only; ReadOnly is left as it is.
  static ViewProperty& WithReadOnly(ViewProperty& property, std::int32_t viewId);
  static ViewProperty& WithReadOnly(ViewProperty& property);
  static ViewProperty& WithInspectorView(ViewProperty& property);
  static ViewProperty& WithTreeView(ViewProperty& property);
  static ViewProperty& WithMainTreeView(ViewProperty& property);
  static ViewProperty& WithDetailTreeView(ViewProperty& property);
  // Style attributes; a later value of one name replaces an earlier one, a
  // null text is stored as an attribute without a value.
  static ViewProperty& WithConfirm(ViewProperty& property, const NullableString& message);
  static ViewProperty& WithHeaderStyle(ViewProperty& property, const NullableString& style);
  static ViewProperty& WithEmptyListGray(ViewProperty& property);
  static ViewProperty& WithObsolete(ViewProperty& property);

  // The property's style node: Styles when it is a RawNode, otherwise a new
  // node named "Styles" stored there (a reader of another kind is dropped).
  static std::shared_ptr<NodeQuery::RawNode> EnsureStyles(ViewProperty& property);

  static NullableString GetConfirm(const NodeQuery::INodeReader& reader);
  static NullableString GetHeaderStyle(const NodeQuery::INodeReader& reader);
  static bool GetEmptyListGray(const NodeQuery::INodeReader& reader);
};

}  // namespace Vessa::Views
