/*
 * Keeps one process-wide map from type name to reader and uses it to turn typed XML elements into
 * InfoObject records. Registration has to come before reading, because a name not yet in the map
 * yields the default. Array reads go through the single-element read for each element child.
 */
#include "game/rules/object_formatter.h"

#include <map>

namespace Vavovi::Formatters {
namespace {

// The function-local static is built on first use, so registration can't run before the map
// exists. The transparent std::less<> allows lookups by string_view without building a string.
std::map<std::string, ObjectFormatter::Reader, std::less<>>& Readers() {
  static std::map<std::string, ObjectFormatter::Reader, std::less<>> readers;
  return readers;
}

}  // namespace

void ObjectFormatter::Register(std::string name, Reader reader) { Readers()[std::move(name)] = std::move(reader); }

bool ObjectFormatter::IsRegistered(std::string_view name) { return Readers().count(name) != 0; }

InfoObject ObjectFormatter::XmlReadObject(pugi::xml_node element, const InfoObject& def, std::string_view pathName,
                                          RuleDiagnostics* diag) {
  if (!element) return def;
  const std::string_view type = element.attribute("type").value();
  if (type.empty()) return def;
  const auto found = Readers().find(type);
  if (found == Readers().end()) {
    if (diag != nullptr) diag->Report(pathName, "unknown record type \"" + Clip(type) + "\"");
    return def;
  }
  return found->second(element, def, pathName, diag);
}

std::vector<InfoObject> ObjectFormatter::XmlReadObjectArray(pugi::xml_node element, std::string_view pathName,
                                                            RuleDiagnostics* diag) {
  std::vector<InfoObject> out;
  if (!element) return out;
  std::size_t index = 0;
  // The index advances in the loop header, so it also counts non-element children skipped by
  // `continue`, keeping item paths equal to slot positions.
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling(), ++index) {
    if (child.type() != pugi::node_element) {
      ReportNonElementSlot(diag, child, pathName, index);
      out.emplace_back();
      continue;
    }
    out.push_back(XmlReadObject(child, InfoObject(), ItemPath(pathName, index), diag));
  }
  return out;
}

void ObjectFormatter::XmlWriteObject(pugi::xml_node, const InfoObject&) { throw Vessa::NotImplementedException(); }

void ObjectFormatter::XmlWriteObjectArray(pugi::xml_node, const std::vector<InfoObject>&) {
  throw Vessa::NotImplementedException();
}

}  // namespace Vavovi::Formatters
