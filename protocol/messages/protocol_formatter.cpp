/*
 * Builds the protocol type family once and hands it to the object type registry. AddTypes parks
 * extra rows in a shared state, Initialize merges them with the message files' rows and registers
 * the result, and Family then returns it. The Init flag divides these phases: it closes AddTypes
 * and turns later Initialize calls into no-ops.
 */
#include "protocol/messages/protocol_formatter.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "protocol/messages/internal/message_areas.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_ABSTRACT_TYPE(Protocol, "Vavovi.Protocol.Protocol", nullptr)

namespace {

struct FormatterState {
  bool Init = false;
  std::vector<ProtocolTypeRow> Added;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

// Main thread only, during start-up.
FormatterState& State() {
  static FormatterState state;
  return state;
}

}  // namespace

void ProtocolFormatter::Initialize() {
  FormatterState& state = State();
  if (state.Init) return;
  state.Init = true;

  std::vector<ProtocolTypeRow> rows = Internal::AllMessageRows();
  rows.insert(rows.end(), state.Added.begin(), state.Added.end());
  // Ordering comes before registration, so a duplicate position or key throws before any row's
  // Register runs.
  rows = OrderRows(std::move(rows));

  auto family = std::make_shared<Vessa::TypeFamily>(std::string(FamilyKey), std::string(FamilyName));
  for (const ProtocolTypeRow& row : rows) row.Register(*family, row.Key);
  Vessa::ObjectType::RegisterFamily(family);
  // Set only after RegisterFamily returns, so Family() stays null if an earlier step throws.
  state.Family = family;
  Vessa::ObjectType::RegisterClassType(&Protocol::StaticType());
}

std::vector<ProtocolTypeRow> ProtocolFormatter::OrderRows(std::vector<ProtocolTypeRow> rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ProtocolTypeRow& a, const ProtocolTypeRow& b) { return a.Position < b.Position; });
  // The views point into the strings held by rows, so rows must not be changed while this set is
  // in use.
  std::set<std::string_view> keys;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Sorting has put equal positions side by side, so comparing neighbours is enough: 7, 8, 8
    // throws at the third row. Equal keys may lie far apart and need the set.
    if (i > 0 && rows[i].Position == rows[i - 1].Position)
      throw Vessa::ArgumentException("Protocol type position " + std::to_string(rows[i].Position) + " is given twice.",
                                     "rows");
    if (!keys.insert(rows[i].Key).second)
      throw Vessa::ArgumentException("Protocol type key \"" + rows[i].Key + "\" is given twice.", "rows");
  }
  return rows;
}

bool ProtocolFormatter::IsInitialized() { return State().Init; }

void ProtocolFormatter::AddTypes(std::span<const ProtocolTypeRow> rows) {
  FormatterState& state = State();
  if (state.Init)
    throw Vessa::InvalidOperationException("Protocol types must be added before the protocol family is registered.");
  state.Added.insert(state.Added.end(), rows.begin(), rows.end());
}

const std::shared_ptr<Vessa::TypeFamily>& ProtocolFormatter::Family() { return State().Family; }

}  // namespace Vavovi::Protocol
