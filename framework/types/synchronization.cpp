#include "framework/types/synchronization.h"

#include <cctype>
#include <limits>

namespace Vessa::Synchonizing {

namespace {

constexpr EnumValueName kSyncModeNames[] = {
    {"Initialize", 0}, {"RequestElementType", 1}, {"Get", 2},      {"Set", 3},       {"GetAll", 4},
    {"SetAll", 5},     {"Insert", 6},             {"RemoveAt", 7}, {"CreateNew", 8},
};
constexpr EnumValueName kSyncIntentNames[] = {
    {"None", 0}, {"Serialize", 1}, {"View", 2}, {"DataExport", 3}, {"Clone", 4}, {"Visit", 5},
};
constexpr EnumValueName kSyncFlagNames[] = {
    {"None", 0},           {"ReadOnly", 1},     {"NotNull", 2},    {"ByRef", 4},         {"AffectsOthers", 8},
    {"AffectsParent", 16}, {"AttributeMode", 32}, {"Element", 64}, {"PathHidden", 128}, {"NoSerialize", 256},
};

bool SameName(const NullableString& a, const NullableString& b) { return a == b; }

}  // namespace

const std::shared_ptr<EmptySyncContext>& EmptySyncContext::Empty() {
  static const std::shared_ptr<EmptySyncContext> empty = std::make_shared<EmptySyncContext>();
  return empty;
}

void SyncExtensions::ThrowIndex() { throw ArgumentOutOfRangeException("index"); }

std::optional<bool> SyncExtensions::ParseBoolean(const NullableString& text) {
  if (!text) return std::nullopt;
  return ParseBooleanText(*text);
}

std::optional<std::int64_t> SyncExtensions::ParseInteger(const NullableString& text) {
  std::int64_t value = 0;
  if (!text || ParseIntegerText(*text, value) != IntegerTextResult::Ok) return std::nullopt;
  return value;
}

NullableString SyncExtensions::AttributeText(IPropertySync& sync, const NullableString& name, const std::string& text) {
  const Boxed back = sync.SyncValue(name, &TypeOf<std::string>(), Boxed(text), SyncFlag::AttributeMode, Boxed());
  if (const auto* s = back.TryGet<std::string>()) return *s;
  return std::nullopt;
}

bool SyncExtensions::SyncBooleanAttribute(IPropertySync& sync, const NullableString& name, bool value) {
  const NullableString back = AttributeText(sync, name, value ? "True" : "False");
  return ParseBoolean(back).value_or(value);
}

std::int32_t SyncExtensions::SyncInt32Attribute(IPropertySync& sync, const NullableString& name, std::int32_t value) {
  const NullableString back = AttributeText(sync, name, std::to_string(value));
  const auto parsed = ParseInteger(back);
  if (!parsed || *parsed < std::numeric_limits<std::int32_t>::min() ||
      *parsed > std::numeric_limits<std::int32_t>::max()) {
    return value;
  }
  return static_cast<std::int32_t>(*parsed);
}

Boxed SyncExtensions::CreateInstance(const Type& type) {
  if (Boxed zero = Boxed::ZeroOf(type.Kind()); !zero.IsNull()) return zero;
  if (type.IsEnum()) return Boxed(EnumBox{&type, 0});
  if (auto instance = type.CreateInstance()) {
    Boxed boxed = std::move(instance);
    return boxed;
  }
  throw NotSupportedException("No parameterless constructor defined for this object.");
}

void SyncExtensions::SyncIList(IIndexSync* sync, std::vector<Boxed>* list, const Type* elementType,
                               const Check<Boxed>& check, const Factory<Boxed>& createNew,
                               const Notify<Boxed>& added, const Notify<Boxed>& removed) {
  if (!sync) throw ArgumentNullException("sync");
  if (!list) throw ArgumentNullException("list");
  if (!elementType) throw ArgumentNullException("elementType");
  SyncGenericIList<Boxed>(sync, list, elementType, check, createNew, added, removed);
}

void SyncExtensions::SyncListOperation(IIndexSync* sync, IIndexSyncOperation* list) {
  if (!sync) throw ArgumentNullException("sync");
  if (!list) throw ArgumentNullException("list");
  const std::int32_t index = sync->Index();
  switch (sync->Mode()) {
    case SyncMode::RequestElementType:
      sync->Offer<const Type*>(0, list->GetElementType(*sync), SyncFlag::None);
      break;
    case SyncMode::Get:
      if (index >= 0 && index < list->Count()) sync->Offer<Boxed>(index, list->GetItem(*sync, index), SyncFlag::None);
      break;
    case SyncMode::Set: {
      const Boxed v = sync->Sync<Boxed>(index, list->GetItem(*sync, index), SyncFlag::None);
      list->SetItem(*sync, index, v);
      break;
    }
    case SyncMode::GetAll:
      for (std::int32_t i = 0; i < list->Count(); ++i) sync->Offer<Boxed>(i, list->GetItem(*sync, i), SyncFlag::None);
      break;
    case SyncMode::SetAll: {
      list->Clear(*sync);
      const std::int32_t count = sync->Count();
      for (std::int32_t i = 0; i < count; ++i) list->Insert(*sync, i, sync->Sync<Boxed>(i, Boxed(), SyncFlag::None));
      break;
    }
    case SyncMode::Insert:
      list->Insert(*sync, index, sync->Sync<Boxed>(index, Boxed(), SyncFlag::None));
      break;
    case SyncMode::RemoveAt:
      list->RemoveAt(*sync, index);
      break;
    case SyncMode::CreateNew:
      sync->Offer<Boxed>(0, list->CreateNew(*sync), SyncFlag::None);
      break;
    default:
      break;
  }
}

bool SyncExtensions::IsSetterMode(SyncMode mode) {
  return mode == SyncMode::Set || mode == SyncMode::SetAll || mode == SyncMode::Insert || mode == SyncMode::RemoveAt;
}

bool SyncExtensions::IsGetterMode(SyncMode mode) {
  return mode == SyncMode::RequestElementType || mode == SyncMode::Get || mode == SyncMode::GetAll ||
         mode == SyncMode::CreateNew;
}

bool SyncExtensions::IsSingleSetterOf(const IPropertySync& sync, const NullableString& propertyName) {
  return sync.Mode() == SyncMode::Set && SameName(sync.Name(), propertyName);
}

bool SyncExtensions::IsSingleGetterOf(const IPropertySync& sync, const NullableString& propertyName) {
  return sync.Mode() == SyncMode::Get && SameName(sync.Name(), propertyName);
}

bool SyncExtensions::IsSetterOf(const IPropertySync& sync, const NullableString& propertyName) {
  return IsSingleSetterOf(sync, propertyName) || sync.Mode() == SyncMode::SetAll;
}

bool SyncExtensions::IsGetterOf(const IPropertySync& sync, const NullableString& propertyName) {
  return IsSingleGetterOf(sync, propertyName) || sync.Mode() == SyncMode::GetAll;
}

bool SyncExtensions::IsSetterOf(const IIndexSync& sync, std::int32_t index) {
  return (sync.Mode() == SyncMode::Set && sync.Index() == index) || sync.Mode() == SyncMode::SetAll;
}

bool SyncExtensions::IsGetterOf(const IIndexSync& sync, std::int32_t index) {
  return (sync.Mode() == SyncMode::Get && sync.Index() == index) || sync.Mode() == SyncMode::GetAll;
}

}  // namespace Vessa::Synchonizing

VESSA_DEFINE_ENUM(Vessa::Synchonizing::SyncMode, "Vessa.Synchonizing.SyncMode", Vessa::Synchonizing::kSyncModeNames)
VESSA_DEFINE_ENUM(Vessa::Synchonizing::SyncIntent, "Vessa.Synchonizing.SyncIntent", Vessa::Synchonizing::kSyncIntentNames)
VESSA_DEFINE_ENUM_EX(Vessa::Synchonizing::SyncFlag, "Vessa.Synchonizing.SyncFlag", Vessa::Synchonizing::kSyncFlagNames, true)
