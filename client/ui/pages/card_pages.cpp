/*
 * Lays out card items in a grid of fixed-width rows, keeping links in both directions: a row's
 * cells hold its items, and each placed item records its row, row number and cell. Items normally
 * enter through AutoAppend, which fills the last row and opens another when it is full. Rows join
 * a list only through TakeRow, which numbers them and sizes them to the list's width.
 */
#include "client/ui/pages/card_pages.h"

#include "framework/foundation/errors.h"

namespace Vavovi::CardPages {

void CardPageRow::UpdateV(int v, int /*itemsPerRow*/) { v_ = v; }

void CardPageRowContainer::CheckCell(int u) const {
  if (u < 0 || u >= Length()) throw Vessa::ArgumentOutOfRangeException("u");
}

std::shared_ptr<CardPageItem> CardPageRowContainer::operator[](int u) const {
  CheckCell(u);
  return items_[static_cast<std::size_t>(u)];
}

void CardPageRowContainer::Set(int u, const std::shared_ptr<CardPageItem>& item) {
  CheckCell(u);
  auto& cell = items_[static_cast<std::size_t>(u)];
  // Setting the same item again leaves its links alone and only moves the append position.
  if (cell == item) {
    index_ = u + 1;
    return;
  }
  if (cell) cell->row_.reset();
  if (item) {
    // Its old cell, in whatever row, gives it up; an emptied row has left
    // the item a stale place, so only a cell that really holds it is cleared.
    if (auto old = item->row_.lock()) {
      const int ou = item->u_;
      if (ou >= 0 && ou < old->Length() && old->items_[static_cast<std::size_t>(ou)] == item)
        old->items_[static_cast<std::size_t>(ou)].reset();
    }
    item->u_ = u;
    // The row must already be owned by a shared_ptr, or this link comes out empty.
    item->row_ = weak_from_this();
    item->v_ = V();
  }
  cell = item;
  // Add continues after the cell set last, not at the first gap: after Set(3, x), it fills cell 4.
  index_ = u + 1;
}

bool CardPageRowContainer::Add(const std::shared_ptr<CardPageItem>& item) {
  Vessa::ThrowIfNull(item, "item");
  // A full row refuses the item without throwing, which tells AutoAppend to start a new row.
  if (index_ >= Length()) return false;
  Set(index_, item);
  return true;
}

void CardPageRowContainer::Clear() {
  for (auto& cell : items_) cell.reset();
  index_ = 0;
}

std::vector<std::shared_ptr<CardPageItem>> CardPageRowContainer::AllItems() const {
  std::vector<std::shared_ptr<CardPageItem>> out;
  for (const auto& cell : items_)
    if (cell) out.push_back(cell);
  return out;
}

void CardPageRowContainer::UpdateV(int v, int itemsPerRow) {
  CardPageRow::UpdateV(v, itemsPerRow);
  if (Length() != itemsPerRow) {
    // Dropped tail cells let go of their items.
    for (std::size_t i = static_cast<std::size_t>(itemsPerRow); i < items_.size(); ++i)
      if (items_[i]) items_[i]->row_.reset();
    items_.resize(static_cast<std::size_t>(itemsPerRow));
  }
  for (const auto& cell : items_)
    if (cell) cell->v_ = v;
}

CardPageList::CardPageList(int itemsPerRow, float height, float yOffset)
    : itemsPerRow_(itemsPerRow), yOffset_(yOffset), height_(height) {
  if (itemsPerRow < 1) throw Vessa::ArgumentException("There must be at least one item per row.", "itemsPerRow");
  // Written as a negation so that NaN is rejected too.
  if (!(height > 0.0f)) throw Vessa::ArgumentException("The row height must be greater than 0.", "height");
}

// Rows are shared and may outlive the list, so their raw back pointers must be nulled first.
CardPageList::~CardPageList() { Clear(); }

const std::shared_ptr<CardPageRow>& CardPageList::operator[](int index) const {
  if (!IsInList(index)) throw Vessa::ArgumentOutOfRangeException("index");
  return rows_[static_cast<std::size_t>(index)];
}

void CardPageList::TakeRow(const std::shared_ptr<CardPageRow>& row) {
  row->list_ = this;
  // Count() is read before the push, so it equals the row's coming index: with 3 rows present, the
  // new one gets 3.
  row->UpdateV(Count(), itemsPerRow_);
  rows_.push_back(row);
}

void CardPageList::AddRow(const std::shared_ptr<CardPageRow>& row) {
  Vessa::ThrowIfNull(row, "row");
  if (row->list_) throw Vessa::ArgumentException("The row already belongs to a list.", "row");
  TakeRow(row);
}

void CardPageList::AutoAppend(const std::shared_ptr<CardPageItem>& item) {
  Vessa::ThrowIfNull(item, "item");
  if (!rows_.empty()) {
    if (auto last = std::dynamic_pointer_cast<CardPageRowContainer>(rows_.back()); last && last->Add(item)) return;
  }
  auto row = std::make_shared<CardPageRowContainer>();
  // Must come before Add, because TakeRow gives the row its cells.
  TakeRow(row);
  row->Add(item);
}

void CardPageList::Clear() {
  for (const auto& row : rows_) row->list_ = nullptr;
  rows_.clear();
}

void CardPageList::MoveFrom(CardPageList& other) {
  if (&other == this) return;
  auto taken = std::move(other.rows_);
  other.rows_.clear();
  // TakeRow skips AddRow's ownership check, since these rows still point at the other list. It
  // also renumbers them: moving A, B behind 2 rows makes them 2 and 3.
  for (const auto& row : taken) TakeRow(row);
}

void CardPageList::MoveRevertFrom(CardPageList& other) {
  if (&other == this) return;
  auto taken = std::move(other.rows_);
  other.rows_.clear();
  // Only row order is reversed, so A, B arrive as B, A; cells inside each row keep their order.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) TakeRow(*it);
}

std::shared_ptr<CardPageRow> CardPageList::GetRow(int v) const {
  // Unlike operator[], an index outside the list yields null here.
  if (!IsInList(v)) return nullptr;
  return rows_[static_cast<std::size_t>(v)];
}

std::vector<std::shared_ptr<CardPageItem>> CardPageList::AllItems() const {
  std::vector<std::shared_ptr<CardPageItem>> out;
  // Goes row by row, then cell by cell; rows that are not containers add nothing.
  for (const auto& row : rows_)
    if (auto c = std::dynamic_pointer_cast<CardPageRowContainer>(row))
      for (auto cells = c->AllItems(); auto& item : cells) out.push_back(std::move(item));
  return out;
}

}  // namespace Vavovi::CardPages
