/*
 * Connects objects that describe themselves with the view that shows them. An IViewObject receives
 * a setup in SetupView and can pass it to the operations here, which work out a type and a view
 * id, store the id in a ViewProperty and end in the setup's AddField. For a single field the type
 * comes from a value or from T; for all fields it comes from the object, whose Sync is run with a
 * visitor. The display, edit, listener and drop interfaces are separate contracts that the add
 * operations do not use.
 */
#pragma once
// The setup interface through which an object adds its fields to one of the
// framework's views, the display and edit interfaces objects may implement,
// and the operations that add one field or all fields of a synchronisable
// object. No host of this client implements IViewObjectSetup; tools do.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/data/node_reading_extensions.h"
#include "framework/types/synchronization.h"
#include "framework/data/view_properties.h"

namespace Vessa::Views {

using Synchonizing::IIndexSync;
using Synchonizing::IPropertySync;
using Synchonizing::ISyncContext;
using Synchonizing::ISyncList;
using Synchonizing::ISyncNode;
using Synchonizing::ISyncObject;
using Synchonizing::SyncFlag;
using Synchonizing::SyncIntent;
using Synchonizing::SyncMode;

// Declared early because IViewObject names it in SetupView before its definition below.
class IViewObjectSetup;

// Being an ISyncObject as well, an implementer can pass itself to the all-fields operations from
// inside SetupView and list only the special fields by hand.
class IViewObject : public ISyncObject {
public:
  virtual void SetupView(IViewObjectSetup& setup) = 0;
};

// The receiving side of the add operations. It is also an ISyncContext, so an implementation has
// to supply that interface's members too.
class IViewObjectSetup : public ISyncContext {
public:
  virtual bool IsTypeSupported(const Type& type) = 0;
  virtual bool IsViewIdSupported(std::int32_t viewId) = 0;
  // `type` is the field's type; null for a plain object.
  virtual void AddField(const Type* type, const ViewPropertyPtr& property) = 0;
};

class IViewListener {
public:
  // This interface has no base class, so it needs its own virtual destructor for deletion through
  // an IViewListener pointer to reach the implementing class.
  virtual ~IViewListener() = default;
  virtual void EnterView(std::int32_t viewId) = 0;
  virtual void ExitView(std::int32_t viewId) = 0;
  virtual void ViewEdited(std::int32_t viewId) = 0;
};

// Shared base of IViewList and IViewNode, so code that handles drops can work with either one
// through this interface.
class IDropInCheck {
public:
  virtual ~IDropInCheck() = default;
  virtual bool CanDropIn(const Boxed& value) = 0;
  virtual Boxed DropInConvert(const Boxed& value) = 0;
};

class IViewList : public ISyncList, public IDropInCheck {
public:
  virtual std::int32_t ListViewId() const = 0;
};

// Matches IViewList except for its synchronisation base. The two ListViewId members are separate
// declarations with no common base, so a caller must know which of the two interfaces it holds.
class IViewNode : public ISyncNode, public IDropInCheck {
public:
  virtual std::int32_t ListViewId() const = 0;
};

class IDescriptionDisplay {
public:
  virtual ~IDescriptionDisplay() = default;
  virtual NullableString Description() const = 0;
};

class IPreviewDisplay {
public:
  virtual ~IPreviewDisplay() = default;
  virtual NullableString PreviewText() const = 0;
  virtual Boxed PreviewIcon() const = 0;
};

class IPreviewEdit : public IPreviewDisplay {
public:
  virtual bool CanEditPreviewText() const = 0;
  // Takes any ISyncContext, despite the parameter's name; a view setup is just one kind that fits.
  virtual void SetPreviewText(const NullableString& text, ISyncContext& setup) = 0;
};

class ITextDisplay {
public:
  virtual ~ITextDisplay() = default;
  virtual NullableString Text() const = 0;
  virtual Boxed Icon() const = 0;
  // The return type is qualified because the function has the same name as the enum and hides it
  // in this class and in derived ones. An implementer has to write Vessa::TextStatus as well.
  virtual Vessa::TextStatus TextStatus() const = 0;
};

class ITextEdit : public ITextDisplay {
public:
  virtual bool CanEditText() const = 0;
  virtual void SetText(const NullableString& text, ISyncContext& setup) = 0;
};

// Holds no state: the outcome of a call lies in the setup and the properties passed to it.
struct IViewObjectSetupExtensions {
  using FieldPredicate = std::function<bool(const NullableString& name)>;

  // The visitor of the all-fields operations: it reads every property
  // (GetAll, intent View), adds one field per property the predicate
  // accepts, and never changes a value.
  class ViewObjectSetupAllFieldSync final : public IPropertySync {
  public:
    ViewObjectSetupAllFieldSync(IViewObjectSetup& setup, FieldPredicate predicate, bool expand, bool readOnly,
                                std::int32_t viewId)
        : _setup(setup), _predicate(std::move(predicate)), _expand(expand), _readOnly(readOnly), _viewId(viewId) {}

    SyncMode Mode() const override { return SyncMode::GetAll; }
    SyncIntent Intent() const override { return SyncIntent::View; }
    // Null name, no names and an empty value: the visitor has no data to offer and learns
    // everything from the SyncValue calls.
    NullableString Name() const override { return std::nullopt; }
    Collections::Enumerable<NullableString> Names() const override { return {}; }
    Boxed Value() const override { return Boxed(); }
    // The flag and the default are not used: a property the object marks
    // read-only is added as editable unless readOnly was asked for.
    Boxed SyncValue(const NullableString& name, const Type* type, const Boxed& obj, SyncFlag flag,
                    const Boxed& defaultValue) override;

  private:
    // A reference, so the setup must outlive the visitor.
    IViewObjectSetup& _setup;
    // May be empty, which accepts every property.
    FieldPredicate _predicate;
    bool _expand;
    bool _readOnly;
    std::int32_t _viewId;
  };

  // The add operations do not ask this themselves. A caller that wants to leave out an unsupported
  // view checks here before adding.
  static bool SupportInspector(IViewObjectSetup& setup) { return setup.IsViewIdSupported(ViewIds::Inspector); }
  static bool SupportTreeView(IViewObjectSetup& setup) { return setup.IsViewIdSupported(ViewIds::TreeView); }
  static bool SupportMainTreeView(IViewObjectSetup& setup) { return setup.IsViewIdSupported(ViewIds::MainTreeView); }
  static bool SupportDetailTreeView(IViewObjectSetup& setup) {
    return setup.IsViewIdSupported(ViewIds::DetailTreeView);
  }

  // One field of a value: under the value's own class when it is not null,
  // else under T.
  template <class T>
  static void InspectorField(IViewObjectSetup& setup, const T& value, const ViewPropertyPtr& property) {
    // T is deduced from the value's static type. A shared_ptr to a base class that holds a derived
    // object gives the derived type; the same pointer when null gives the base.
    Field(setup, ViewIds::Inspector, ValueType(value), property);
  }
  template <class T>
  static void TreeViewField(IViewObjectSetup& setup, const T& value, const ViewPropertyPtr& property) {
    Field(setup, ViewIds::TreeView, ValueType(value), property);
  }
  template <class T>
  static void MainTreeViewField(IViewObjectSetup& setup, const T& value, const ViewPropertyPtr& property) {
    Field(setup, ViewIds::MainTreeView, ValueType(value), property);
  }
  template <class T>
  static void DetailTreeViewField(IViewObjectSetup& setup, const T& value, const ViewPropertyPtr& property) {
    Field(setup, ViewIds::DetailTreeView, ValueType(value), property);
  }

  // One field of a type.
  template <class T>
  static void InspectorFieldOf(IViewObjectSetup& setup, const ViewPropertyPtr& property) {
    // There is no value to deduce T from, so the caller must spell it out, as in
    // InspectorFieldOf<std::int32_t>(setup, property).
    Field(setup, ViewIds::Inspector, Synchonizing::Internal::DeclaredType<T>(), property);
  }
  template <class T>
  static void TreeViewFieldOf(IViewObjectSetup& setup, const ViewPropertyPtr& property) {
    Field(setup, ViewIds::TreeView, Synchonizing::Internal::DeclaredType<T>(), property);
  }
  template <class T>
  static void MainTreeViewFieldOf(IViewObjectSetup& setup, const ViewPropertyPtr& property) {
    Field(setup, ViewIds::MainTreeView, Synchonizing::Internal::DeclaredType<T>(), property);
  }
  template <class T>
  static void DetailTreeViewFieldOf(IViewObjectSetup& setup, const ViewPropertyPtr& property) {
    Field(setup, ViewIds::DetailTreeView, Synchonizing::Internal::DeclaredType<T>(), property);
  }

  // All fields of an object, under the declared type of each property.
  static void AllInspectorField(IViewObjectSetup& setup, ISyncObject& obj, bool expand, bool readOnly);
  // The predicate sees only the name, and false leaves that property out. The two flags apply
  // alike to every field that is added.
  static void AllInspectorField(IViewObjectSetup& setup, ISyncObject& obj, FieldPredicate predicate, bool expand,
                                bool readOnly);
  static void AllTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, bool expand, bool readOnly);
  static void AllTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, FieldPredicate predicate, bool expand,
                               bool readOnly);
  static void AllMainTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, bool expand, bool readOnly);
  static void AllMainTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, FieldPredicate predicate, bool expand,
                                   bool readOnly);
  static void AllDetailTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, bool expand, bool readOnly);
  static void AllDetailTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, FieldPredicate predicate,
                                     bool expand, bool readOnly);

private:
  // Common end of the single-field operations. A null type is passed on to the setup unchanged.
  static void Field(IViewObjectSetup& setup, std::int32_t viewId, const Type* type, const ViewPropertyPtr& property);
  // Takes the predicate by value so that it can be moved into the visitor.
  static void AllFields(IViewObjectSetup& setup, ISyncObject& obj, FieldPredicate predicate, bool expand,
                        bool readOnly, std::int32_t viewId);

  // Picks the type to show a value under. The branches are chosen at compile time and the others
  // are discarded, so a T without GetType or operator->, such as std::int32_t, still compiles.
  template <class T>
  static const Type* ValueType(const T& value) {
    // A Boxed is asked for the type of its content, since Boxed itself would say nothing about the
    // value.
    if constexpr (std::is_same_v<T, Boxed>) {
      return value.GetType();
    } else if constexpr (Synchonizing::Internal::IsObjectPtr<T>) {
      // Only the address is handed on, so this relies on GetType returning a reference to a Type
      // that outlives the call, such as the static one in ViewProperty::StaticType.
      if (value) return &value->GetType();
      return Synchonizing::Internal::DeclaredType<T>();
    } else {
      return Synchonizing::Internal::DeclaredType<T>();
    }
  }
};

}  // namespace Vessa::Views
