/*
 * Builds the program-wide rule tables and replaces them from a document's text. LoadRuleTables
 * parses the text, fills a set of local tables, checks them, and only then assigns them to the
 * Global() instances, so a refused document leaves those tables as they were. Problems found by
 * the readers gather in one diagnostics list that either stops the load or goes back to the
 * caller.
 */
#include "game/rules/rule_tables.h"

#include "framework/data/xml_node_reader.h"
#include "framework/foundation/errors.h"
#include "game/rules/internal/info_manager_impl.h"

namespace Vavovi::Infos {

template class InfoManager<GameConfigInfo>;
template class InfoManager<LevelInfo>;
template class InfoManager<PieceInfo>;
template class InfoManager<PieceGroup>;
template class InfoManager<LevelSeriesInfo>;
template class InfoManager<TextInfo>;

GameConfigInfoManager& GameConfigInfoManager::Global() {
  static GameConfigInfoManager global;
  return global;
}
LevelInfoManager& LevelInfoManager::Global() {
  static LevelInfoManager global;
  return global;
}
PieceInfoManager& PieceInfoManager::Global() {
  static PieceInfoManager global;
  return global;
}
PieceGroupManager& PieceGroupManager::Global() {
  static PieceGroupManager global;
  return global;
}
TextInfoManager& TextInfoManager::Global() {
  static TextInfoManager global;
  return global;
}
// A second instance apart from Global(): rows put into one are not seen in the other. Like the
// others, it is built on the first call.
TextInfoManager& TextInfoManager::NpcName() {
  static TextInfoManager npcName;
  return npcName;
}
LevelSeriesInfoManager& LevelSeriesInfoManager::Global() {
  static LevelSeriesInfoManager global;
  return global;
}

void PieceGroupManager::AfterInsert(PieceGroup& group) {
  // With no table given, members are linked in the global pieces. LoadRuleTables passes its local
  // table instead, since the global one still holds the previous rows at that time.
  group.CreatePieceCache(pieces_ != nullptr ? *pieces_ : PieceInfoManager::Global());
}

RuleLoadResult LoadRuleTables(std::string_view text, const RuleLoadOptions& options) {
  CoreInfoFamily::Initialize();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), Vessa::NodeQuery::XmlNodeReader::ParseOptions(), pugi::encoding_utf8);
  if (!parsed) {
    throw Vessa::FormatException(std::string("The rule document is not XML: ") + parsed.description() +
                                 " at offset " + std::to_string(parsed.offset) + ".");
  }
  // Such a document is refused as the framework's reader refuses it; only
  // then is it read a second time, by that reader, which tells a reference
  // in a comment or CDATA section (harmless) from one in a text or value.
  if (Vessa::NodeQuery::HasNulReference(text)) (void)Vessa::NodeQuery::XmlNodeReader::FromXml(std::string(text), false);
  const pugi::xml_node root = doc.child("data");
  if (!root) throw Vessa::FormatException("The rule document has no root element \"data\".");

  RuleLoadResult result;
  Formatters::RuleDiagnostics diag;
  GameConfigInfoManager configs;
  LevelInfoManager levels;
  PieceInfoManager pieces;
  PieceGroupManager groups(&pieces);
  configs.ReadXml(root.child("Config"), false, &diag);
  levels.ReadXml(root.child("Level"), false, &diag);
  // Pieces are read before groups because storing a group links its members in this table.
  pieces.ReadXml(root.child("Piece"), false, &diag);
  groups.ReadXml(root.child("PieceGroup"), false, &diag);
  // Older documents carry no series; that is no error, only an empty table.
  LevelSeriesInfoManager series;
  if (const pugi::xml_node section = root.child("LevelSeries")) series.ReadXml(section, false, &diag);
  // This row is required even when Strict is off; a missing one is an error, not an entry in
  // Problems.
  if (!configs.GetInfo("default", false)) {
    throw Vessa::InvalidOperationException("Default game config is not defined.");
  }
  // The exception names the first problem only; without Strict the whole list goes to the caller.
  if (options.Strict && !diag.Problems.empty()) {
    throw Vessa::FormatException("The rule document has a bad value: " + diag.Problems.front());
  }
  GameConfigInfoManager::Global().Assign(std::move(configs));
  LevelInfoManager::Global().Assign(std::move(levels));
  PieceInfoManager::Global().Assign(std::move(pieces));
  PieceGroupManager::Global().Assign(std::move(groups));
  LevelSeriesInfoManager::Global().Assign(std::move(series));
  result.Problems = std::move(diag.Problems);
  return result;
}

}  // namespace Vavovi::Infos
