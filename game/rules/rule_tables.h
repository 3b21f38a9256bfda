#pragma once
// The four keyed tables of the rule document and the one load route that
// fills them from the document text.
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/game_config_info.h"
#include "game/rules/info_manager.h"
#include "game/rules/level_records.h"
#include "game/rules/board_kinds.h"
#include "game/rules/text_info.h"

namespace Vavovi::Infos {

class GameConfigInfoManager final : public InfoManager<GameConfigInfo> {
public:
  static GameConfigInfoManager& Global();
};

class LevelInfoManager final : public InfoManager<LevelInfo> {
public:
  static LevelInfoManager& Global();
};

// Storing a row loads its shape template (PieceInfo::InitResource).
class PieceInfoManager final : public InfoManager<PieceInfo> {
public:
  static PieceInfoManager& Global();
  // CreatePieceShape of the row under `key`, or null for an unknown key.
  Engine::SceneObject* CreatePieceShape(std::string_view key, Engine::SceneObject* parent = nullptr) const;

protected:
  void AfterInsert(PieceInfo& piece) override { piece.InitResource(); }
};

// Loading a group links its member pieces (Group, StackNum) in `Pieces()`.
class PieceGroupManager final : public InfoManager<PieceGroup> {
public:
  explicit PieceGroupManager(PieceInfoManager* pieces = nullptr) : pieces_(pieces) {}
  static PieceGroupManager& Global();

protected:
  void AfterInsert(PieceGroup& group) override;

private:
  PieceInfoManager* pieces_;
};

// The level series of the optional "LevelSeries" section; a document
// without that section loads an empty table.
class LevelSeriesInfoManager final : public InfoManager<LevelSeriesInfo> {
public:
  static LevelSeriesInfoManager& Global();
};

// Client text rows; NpcName holds the texts of the "NPCName" section.
class TextInfoManager final : public InfoManager<TextInfo> {
public:
  static TextInfoManager& Global();
  static TextInfoManager& NpcName();
};

struct RuleLoadOptions {
  // Also refuse the document for a field whose text is present but is no
  // value of its type (a malformed number, an unknown enumeration name or
  // win-condition type). Without it such a field takes its default and the
  // problem is only listed in the result.
  bool Strict = false;
};

struct RuleLoadResult {
  std::vector<std::string> Problems;
};

// Reads the sections Config, Level, Piece and PieceGroup of the rule document
// `text` (root "data"), then LevelSeries when the document has one, and
// requires the configuration row "default". All five tables change together
// or not at all: on any error the previous tables stay whole. Throws FormatException for text that is not XML or has
// no root "data", the table errors of InfoManager::ReadXml, FormatException
// naming the field's path for a problem under `Strict`, and
// InvalidOperationException "Default game config is not defined.".
RuleLoadResult LoadRuleTables(std::string_view text, const RuleLoadOptions& options = {});

// Registers every rule record type with ObjectFormatter and the win-condition
// kinds with LevelWinConditionFormatter; idempotent (LoadRuleTables calls it).
struct CoreInfoFamily {
  static void Initialize();
};

}  // namespace Vavovi::Infos
