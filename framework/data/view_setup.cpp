/*
 * Adds fields to a view setup, either one given property or every property an object reports. For
 * the second case AllFields hands a visitor to the object's Sync, and SyncValue turns each
 * reported property into a new ViewProperty and passes it on to the setup. The public overloads
 * differ only in the view id and in whether they pass a predicate.
 */
#include "framework/data/view_setup.h"

namespace Vessa::Views {

Boxed IViewObjectSetupExtensions::ViewObjectSetupAllFieldSync::SyncValue(const NullableString& name, const Type* type,
                                                                        const Boxed& obj, SyncFlag, const Boxed&) {
  // Skipped or not, the value goes back as it came: an object usually assigns the result to its
  // own member, so another return value would alter the object.
  if (_predicate && !_predicate(name)) return obj;
  // The constructor throws on a null or empty name. The predicate has run by then, so it can
  // filter such a property out first.
  auto property = std::make_shared<ViewProperty>(name);
  property->Expand = _expand;
  property->ReadOnly = _readOnly;
  property->ViewId = _viewId;
  _setup.AddField(type, property);
  return obj;
}

// Changes the caller's property, which must not be null. One property added to the inspector and
// then to the tree view ends with id 11 for both entries if the setup keeps the pointer, so use a
// separate property per view.
void IViewObjectSetupExtensions::Field(IViewObjectSetup& setup, std::int32_t viewId, const Type* type,
                                       const ViewPropertyPtr& property) {
  property->ViewId = viewId;
  setup.AddField(type, property);
}

void IViewObjectSetupExtensions::AllFields(IViewObjectSetup& setup, ISyncObject& obj, FieldPredicate predicate,
                                           bool expand, bool readOnly, std::int32_t viewId) {
  // The visitor lives on this stack frame and refers to the setup, so the object must not keep it
  // after Sync returns.
  ViewObjectSetupAllFieldSync sync(setup, std::move(predicate), expand, readOnly, viewId);
  // The object is given the empty context, not the setup, although the setup is an ISyncContext
  // too.
  obj.Sync(sync, *Synchonizing::EmptySyncContext::Empty());
}

void IViewObjectSetupExtensions::AllInspectorField(IViewObjectSetup& setup, ISyncObject& obj, bool expand,
                                                   bool readOnly) {
  // The null predicate becomes an empty std::function, which SyncValue treats as accepting every
  // name.
  AllFields(setup, obj, nullptr, expand, readOnly, ViewIds::Inspector);
}
void IViewObjectSetupExtensions::AllInspectorField(IViewObjectSetup& setup, ISyncObject& obj, FieldPredicate predicate,
                                                   bool expand, bool readOnly) {
  AllFields(setup, obj, std::move(predicate), expand, readOnly, ViewIds::Inspector);
}
void IViewObjectSetupExtensions::AllTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, bool expand,
                                                  bool readOnly) {
  AllFields(setup, obj, nullptr, expand, readOnly, ViewIds::TreeView);
}
void IViewObjectSetupExtensions::AllTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, FieldPredicate predicate,
                                                  bool expand, bool readOnly) {
  AllFields(setup, obj, std::move(predicate), expand, readOnly, ViewIds::TreeView);
}
void IViewObjectSetupExtensions::AllMainTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, bool expand,
                                                      bool readOnly) {
  AllFields(setup, obj, nullptr, expand, readOnly, ViewIds::MainTreeView);
}
void IViewObjectSetupExtensions::AllMainTreeViewField(IViewObjectSetup& setup, ISyncObject& obj,
                                                      FieldPredicate predicate, bool expand, bool readOnly) {
  AllFields(setup, obj, std::move(predicate), expand, readOnly, ViewIds::MainTreeView);
}
void IViewObjectSetupExtensions::AllDetailTreeViewField(IViewObjectSetup& setup, ISyncObject& obj, bool expand,
                                                        bool readOnly) {
  AllFields(setup, obj, nullptr, expand, readOnly, ViewIds::DetailTreeView);
}
void IViewObjectSetupExtensions::AllDetailTreeViewField(IViewObjectSetup& setup, ISyncObject& obj,
                                                        FieldPredicate predicate, bool expand, bool readOnly) {
  AllFields(setup, obj, std::move(predicate), expand, readOnly, ViewIds::DetailTreeView);
}

}  // namespace Vessa::Views
