/*
 * Carries out what field rows declare: it decides whether a scene must give a key before the row
 * reads it, builds derived tables and key-only rows, and writes the tables out as JSON. The load
 * and the schema both work from the same FieldInfo, so a change to a row reaches both. Cloning
 * starts here too, with the copy of the declared members.
 */
#include "platform/engine/fields.h"

#include <stdexcept>

namespace Engine {

// These words go into the schema text as they stand, so renaming one changes what the generators
// check against.
std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Integer:
      return "integer";
    case FieldKind::Float:
      return "float";
    case FieldKind::Vector:
      return "vector";
    case FieldKind::Text:
      return "text";
    case FieldKind::Colour:
      return "colour";
    case FieldKind::Enumeration:
      return "enumeration";
    case FieldKind::Object:
      return "object";
    case FieldKind::Component:
      return "component";
    case FieldKind::Sprite:
      return "sprite";
    case FieldKind::List:
      return "list";
    case FieldKind::Template:
      return "template";
    case FieldKind::Settings:
      return "settings";
  }
  return "text";
}

namespace {
// Kinds whose value is looked up rather than read directly. LoadInto and the default for Key rows
// both depend on this list.
bool Resolves(FieldKind kind) {
  return kind == FieldKind::Sprite || kind == FieldKind::Object || kind == FieldKind::Component ||
         kind == FieldKind::Template;
}
}  // namespace

void FieldRow::LoadInto(Component& c, const SceneValue& props, SceneLoadContext& ctx) const {
  if (!info_.Keyed) return;
  bool required = info_.Required;
  // With Or, giving the other key lifts the requirement, but this key is still read if it is there
  // too.
  if (required && !info_.Or.empty() && props.Has(info_.Or)) required = false;
  // A required reference takes neither branch and goes straight to its load function.
  if (!required) {
    // The contract counts every reference asked for as needed unless told.
    if (Resolves(info_.Kind) || info_.Kind == FieldKind::List) ctx.Optional({info_.Key});
  } else if (!Resolves(info_.Kind) && !ctx.Given(props, info_.Key)) {
    return;  // named by the load as left out; the member keeps its default
  }
  // Key rows have no load function: only the checks above apply to them.
  if (load_) load_(c, props, ctx);
}

// Templates are searched first only for a non-empty string; anything else, or a name with no
// template, falls back to the scene's objects.
SceneObject* fields_detail::ObjectOrTemplate(const SceneValue& v, SceneLoadContext& ctx, bool templateFirst) {
  if (!templateFirst) return ctx.ResolveObjectOrTemplate(v);
  if (v.IsString() && !v.AsString().empty())
    if (SceneObject* t = WorldResources(ctx.GetWorld()).FindTemplate(v.AsString())) return t;
  return ctx.ResolveObject(v);
}

// The accessors index the array unchecked later, so a bad index has to stop here: for 3 items, 0
// to 2 pass and 3 throws.
void FieldMaker::CheckIndex(const std::string& key, std::size_t index, std::size_t size) {
  if (index >= size)
    throw std::out_of_range("field \"" + key + "\" names item " + std::to_string(index) + " of an array of " +
                            std::to_string(size));
}

FieldTable::FieldTable(const FieldTable& base, std::vector<FieldRow> rows) : rows_(base.rows_) {
  for (auto& r : rows) rows_.push_back(std::move(r));
}

// With no functions in the row, Remap and Copy pass over it as well, so a clone gets nothing from
// it.
FieldRow KeyMaker::operator()(std::string key, FieldKind kind, FieldKind item) const {
  FieldInfo info;
  info.Key = std::move(key);
  info.Kind = kind;
  info.Item = item;
  info.Required = Resolves(kind);
  return FieldRow(std::move(info), nullptr, nullptr, nullptr);
}

// Names are views, so their text must outlive the row, as string literals do.
FieldRow KeyMaker::operator()(std::string key, std::vector<std::string_view> names) const {
  FieldRow row = (*this)(std::move(key), FieldKind::Enumeration);
  FieldInfo info = row.Info();
  info.Names = std::move(names);
  return FieldRow(std::move(info), nullptr, nullptr, nullptr);
}

namespace {
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
}  // namespace

std::string FieldSchemaJson(const ComponentRegistry& registry) {
  std::string out = "{\n  \"format\": 1,\n  \"components\": {";
  bool firstType = true;
  for (const std::string& type : registry.TypeNames()) {
    // An instance is needed only to ask for its table; types without one are left out.
    auto component = registry.Create(type);
    const FieldTable* table = component ? component->DeclaredFields() : nullptr;
    if (!table) continue;
    out += firstType ? "\n" : ",\n";
    firstType = false;
    out += "    " + Quoted(type) + ": {";
    bool firstKey = true;
    for (const FieldRow& row : table->Rows()) {
      const FieldInfo& f = row.Info();
      // Skipped before firstKey is cleared, so a held row at the front leaves no stray comma.
      if (!f.Keyed) continue;
      out += firstKey ? "\n" : ",\n";
      firstKey = false;
      out += "      " + Quoted(f.Key) + ": {\"kind\": " + Quoted(FieldKindName(f.Kind));
      if (f.Kind == FieldKind::List) out += ", \"item\": " + Quoted(FieldKindName(f.Item));
      if (!f.Names.empty()) {
        out += ", \"names\": [";
        for (std::size_t i = 0; i < f.Names.size(); ++i) out += (i ? ", " : "") + Quoted(f.Names[i]);
        out += "]";
      }
      out += std::string(", \"required\": ") + (f.Required ? "true" : "false");
      if (!f.Or.empty()) out += ", \"or\": " + Quoted(f.Or);
      out += "}";
    }
    // A table without keyed rows closes on the same line, as an empty object.
    out += firstKey ? "}" : "\n    }";
  }
  out += firstType ? "}\n}\n" : "\n  }\n}\n";
  return out;
}

// Both components must be of the same type, since the rows cast each to the class that declares
// the member. Copied references still point into the source's tree until the table's Remap runs.
void Component::CopyDeclaredFrom(const Component& from) {
  // No row covers this flag, so it is copied by hand, even when there is no table.
  enabled_ = from.enabled_;
  if (const FieldTable* t = from.DeclaredFields()) t->Copy(*this, from);
}

}  // namespace Engine
