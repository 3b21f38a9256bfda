/*
 * Fills a board from text: line by line for rows and token by token for columns, each token is
 * resolved to a piece key, made by the board and set on the layer its info names.
 */
#include "testing/board/board_text.h"

#include <sstream>
#include <stdexcept>

namespace Vavovi::Game::Testing {

const BoardAliases& DefaultBoardAliases() {
  static const BoardAliases aliases{
      {"A", "Apple"},  {"B", "Bean"},          {"C", "Cherry"},   {"D", "Date"},       {"E", "Egg"},
      {"F", "Fig"},    {"R", "Rock1"},         {"T", "Tower1"},   {"S", "SpecialTianGou"}, {"G", "Grass"},
      {"L", "Chain1"}, {"I", "IronLock"},      {"W", "AttackArea"}, {"X", "ClosedArea"}, {"P", "SpecialPower"},
  };
  return aliases;
}

std::vector<PiecePtr> PutBoardText(DudodBoard& board, std::string_view text, const BoardAliases& aliases) {
  std::vector<PiecePtr> made;
  std::istringstream lines{std::string(text)};
  std::string line;
  std::int32_t v = 0;
  while (std::getline(lines, line)) {
    std::istringstream tokens(line);
    std::string token;
    std::int32_t u = 0;
    bool any = false;
    while (tokens >> token) {
      any = true;
      if (token != ".") {
        // A token without an alias is used as the key itself. The lookup is done once, so an alias
        // cannot point to another alias.
        const auto alias = aliases.find(token);
        const std::string key = alias == aliases.end() ? token : alias->second;
        PiecePtr piece = board.CreatePiece(key);
        // Pieces set before the throw stay on the board.
        if (!piece)
          throw std::invalid_argument("no piece for \"" + key + "\" at (" + std::to_string(u) + ", " +
                                      std::to_string(v) + ")");
        // A piece whose layer the board lacks is neither placed nor returned, but its column still
        // counts.
        if (BoardLayer* layer = board.GetLayer(piece->Info().Layer)) {
          layer->SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
          made.push_back(piece);
        }
      }
      ++u;
    }
    // Blank lines (the text's first and last) are not rows.
    if (any) ++v;
  }
  return made;
}

}  // namespace Vavovi::Game::Testing
