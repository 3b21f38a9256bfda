#pragma once
// A vertically scrolling grid without views: items sit in rows of a fixed
// number of cells, rows stack downwards at a fixed height from a first row's
// y, and a row may be a title instead of cells. A page asks it which row
// lies at its scroll position and where a row lies, and makes views only for
// the rows in sight; subclasses of the item and row carry those views.
//
// Rows and items are shared objects. A row's link to its list is a plain
// pointer the list keeps true: the list unlinks its rows when it empties or
// dies. An item's link to its row is weak, since an emptied row leaves its
// items their old place.
#include <cstdint>
#include <memory>
#include <vector>

namespace Vavovi::CardPages {

class CardPageList;
class CardPageRowContainer;

class CardPageItem {
public:
  virtual ~CardPageItem() = default;
  int U() const { return u_; }
  int V() const { return v_; }
  // The row that holds the item, or null.
  std::shared_ptr<CardPageRowContainer> Row() const { return row_.lock(); }

private:
  friend class CardPageRowContainer;
  int u_ = 0;
  int v_ = 0;
  std::weak_ptr<CardPageRowContainer> row_;
};

class CardPageRow {
public:
  virtual ~CardPageRow() = default;
  int V() const { return v_; }
  CardPageList* List() const { return list_; }
  // Called when the row takes a place in a list.
  virtual void UpdateV(int v, int itemsPerRow);

private:
  friend class CardPageList;
  int v_ = 0;
  CardPageList* list_ = nullptr;
};

class CardPageRowContainer : public CardPageRow, public std::enable_shared_from_this<CardPageRowContainer> {
public:
  // The cell count: 0 until the row is in a list.
  int Length() const { return static_cast<int>(items_.size()); }
  // The item in cell u, or null; an index outside the cells is an argument error.
  std::shared_ptr<CardPageItem> operator[](int u) const;
  // Puts item (null empties) into cell u; the next Add continues after u.
  void Set(int u, const std::shared_ptr<CardPageItem>& item);
  // Fills the next cell; false when the row is full.
  bool Add(const std::shared_ptr<CardPageItem>& item);
  // Empties every cell; the items keep their old row, column and index.
  void Clear();
  // The non-empty cells in order.
  std::vector<std::shared_ptr<CardPageItem>> AllItems() const;
  int NextIndex() const { return index_; }
  void UpdateV(int v, int itemsPerRow) override;

private:
  void CheckCell(int u) const;
  std::vector<std::shared_ptr<CardPageItem>> items_;
  int index_ = 0;
};

class CardPageList {
public:
  // An argument error when itemsPerRow < 1 or height <= 0.
  CardPageList(int itemsPerRow, float height, float yOffset);
  ~CardPageList();
  CardPageList(const CardPageList&) = delete;
  CardPageList& operator=(const CardPageList&) = delete;

  int ItemsPerRow() const { return itemsPerRow_; }
  float Height() const { return height_; }
  float YOffset() const { return yOffset_; }
  int Count() const { return static_cast<int>(rows_.size()); }
  // The row at index, which must lie in the list (an argument error otherwise).
  const std::shared_ptr<CardPageRow>& operator[](int index) const;
  const std::vector<std::shared_ptr<CardPageRow>>& Rows() const { return rows_; }

  void AddRow(const std::shared_ptr<CardPageRow>& row);
  void AutoAppend(const std::shared_ptr<CardPageItem>& item);
  void Clear();
  void MoveFrom(CardPageList& other);
  void MoveRevertFrom(CardPageList& other);

  // The row index at y, truncated toward zero. A position no row could
  // reach (beyond a billion rows, or not a number) is held to that bound, so
  // the conversion stays defined.
  int GetV(float y) const {
    const float v = -(y - yOffset_) / height_;
    if (!(v > -1.0e9f)) return v != v ? 0 : -1000000000;
    if (v > 1.0e9f) return 1000000000;
    return static_cast<int>(v);
  }
  float GetY(int v) const { return height_ * static_cast<float>(-v) + yOffset_; }
  float GetSnapY(float y) const { return yOffset_ + height_ * static_cast<float>(-GetV(y)); }
  std::shared_ptr<CardPageRow> GetRow(int v) const;
  std::shared_ptr<CardPageRow> GetRowAt(float y) const { return GetRow(GetV(y)); }
  bool IsInList(int v) const { return v >= 0 && v < Count(); }
  bool IsInListAt(float y) const { return IsInList(GetV(y)); }
  float MinY() const { return yOffset_; }
  float MaxY() const { return yOffset_ + height_ * static_cast<float>(Count() + 1); }
  // Every item of every cell row, rows then cells in order; titles give none.
  std::vector<std::shared_ptr<CardPageItem>> AllItems() const;

private:
  void TakeRow(const std::shared_ptr<CardPageRow>& row);
  std::vector<std::shared_ptr<CardPageRow>> rows_;
  int itemsPerRow_;
  float yOffset_;
  float height_;
};

}  // namespace Vavovi::CardPages
