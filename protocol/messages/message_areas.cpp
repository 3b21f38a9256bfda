/*
 * Joins the tables of the message areas into one list of type rows and one list of routes. Both
 * lists are drawn from the same array, so a single entry there brings in an area's rows and routes
 * together. Nothing is sorted or checked for duplicates here; OrderRoutes() does that for the
 * routes.
 */
#include <vector>

#include "protocol/messages/internal/battle_areas.h"
#include "protocol/messages/internal/message_areas.h"

namespace Vavovi::Protocol::Internal {
namespace {

// Holds functions and not finished tables, which lets the array be constexpr and delays building
// rows until Gather() runs.
struct MessageArea {
  std::vector<ProtocolTypeRow> (*Rows)();
  std::vector<MessageRoute> (*Routes)();
};

// Every area file of the family. The order here is only the order of
// gathering: each row carries its own position.
constexpr MessageArea kAreas[] = {
    {LoginMessageRows, LoginMessageRoutes},     {LevelMessageRows, LevelMessageRoutes},
    {ChestMessageRows, ChestMessageRoutes},     {PetMessageRows, PetMessageRoutes},
    {ItemMessageRows, ItemMessageRoutes},       {CookingMessageRows, CookingMessageRoutes},
    {TaskMessageRows, TaskMessageRoutes},       {ShopMessageRows, ShopMessageRoutes},
    {PurchaseMessageRows, PurchaseMessageRoutes}, {DailyMessageRows, DailyMessageRoutes},
    {PlayerNameMessageRows, PlayerNameMessageRoutes},
    {PvpMessageRows, PvpMessageRoutes},         {DebugMessageRows, DebugMessageRoutes},
    {SiteMessageRows, SiteMessageRoutes},       {IslandMessageRows, IslandMessageRoutes},
    {SeasonMessageRows, SeasonMessageRoutes},   {SocialMessageRows, SocialMessageRoutes},
    {GuildMessageRows, GuildMessageRoutes},
};

// The member pointer selects the column and fixes Row: &MessageArea::Routes makes Row a
// MessageRoute.
template <class Row>
std::vector<Row> Gather(std::vector<Row> (*MessageArea::*part)()) {
  std::vector<Row> rows;
  for (const MessageArea& area : kAreas) {
    std::vector<Row> more = (area.*part)();
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

}  // namespace

std::vector<ProtocolTypeRow> AllMessageRows() { return Gather(&MessageArea::Rows); }
std::vector<MessageRoute> AllMessageRoutes() { return Gather(&MessageArea::Routes); }

}  // namespace Vavovi::Protocol::Internal
