#include "framework/reactive/rez_path.h"

#include <charconv>
#include <functional>
#include <limits>

#include "framework/foundation/errors.h"

namespace Vessa::Rez {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The platform's integer parse of the text between brackets: blanks around,
// an optional sign, decimal digits, within the signed 32-bit range.
bool ParseInt32(std::string_view s, std::int32_t& out) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsWhite(s[b])) ++b;
  while (e > b && IsWhite(s[e - 1])) --e;
  if (b == e) return false;
  bool negative = false;
  if (s[b] == '+' || s[b] == '-') {
    negative = s[b] == '-';
    ++b;
  }
  if (b == e) return false;
  std::int64_t value = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

PathItem ParseItem(std::string_view piece) {
  if (piece.size() >= 2 && piece.front() == '[' && piece.back() == ']') {
    std::int32_t index;
    if (ParseInt32(piece.substr(1, piece.size() - 2), index) && index >= 0) return PathItem(std::nullopt, index);
  }
  return PathItem(std::string(piece), -1);
}

}  // namespace

const PathItem& PathItem::Empty() {
  static const PathItem item(std::string(), -1);
  return item;
}

const PathItem& PathItem::WildCard() {
  static const PathItem item(std::string("*"), -1);
  return item;
}

std::string PathItem::ToString() const {
  if (Key) return *Key;
  return "[" + std::to_string(Index) + "]";
}

std::size_t PathItemHash::operator()(const PathItem& p) const noexcept {
  const std::size_t k = p.Key ? std::hash<std::string>{}(*p.Key) : 0x51ED27u;
  return k * 31u + std::hash<std::int32_t>{}(p.Index);
}

std::shared_ptr<const RezPath::Data> RezPath::Make(std::string raw, std::vector<PathItem> items) {
  auto d = std::make_shared<Data>();
  d->Hash = std::hash<std::string>{}(raw);
  d->Raw = std::move(raw);
  d->Items = std::move(items);
  d->ItemHashes.reserve(d->Items.size());
  for (const auto& item : d->Items) d->ItemHashes.push_back(PathItemHash{}(item));
  return d;
}

const RezPath& RezPath::Empty() {
  static const RezPath empty(Make(std::string(), {}));
  return empty;
}

RezPath::RezPath() : data_(Empty().data_) {}

RezPath::RezPath(std::string_view text) {
  if (text.empty()) {
    data_ = Empty().data_;
    return;
  }
  std::vector<PathItem> items;
  std::size_t start = 0;
  while (true) {
    const auto dot = text.find('.', start);
    const auto piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    items.push_back(ParseItem(piece));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  data_ = Make(std::string(text), std::move(items));
}

const PathItem& RezPath::Item(std::size_t index) const {
  if (index >= data_->Items.size()) throw ArgumentOutOfRangeException("index");
  return data_->Items[index];
}

RezPath RezPath::Append(const PathItem& item) const {
  std::vector<PathItem> items = data_->Items;
  items.push_back(item);
  std::string raw = data_->Raw.empty() ? item.ToString() : data_->Raw + "." + item.ToString();
  return RezPath(Make(std::move(raw), std::move(items)));
}

RezPath RezPath::Append(const RezPath& path) const {
  std::vector<PathItem> items = data_->Items;
  items.insert(items.end(), path.data_->Items.begin(), path.data_->Items.end());
  std::string raw = data_->Raw.empty() ? path.data_->Raw : data_->Raw + "." + path.data_->Raw;
  return RezPath(Make(std::move(raw), std::move(items)));
}

}  // namespace Vessa::Rez
