#pragma once
// RulePath: where a rule record was read ("PieceInfo.Tomato",
// "LevelInfo.L1.Pieces.0"), kept for diagnostics only. Most paths are longer
// than a short string holds, so a load appends the paths of all its records
// to one shared text and each record holds its piece of it; the record
// co-owns that text, so a path stays valid as long as its record, wherever
// the record is copied or kept.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace Vavovi::Infos {

class RulePath {
public:
  RulePath() = default;
  // A path of its own (records built or changed by hand, reads outside a load).
  RulePath(std::string_view text) { assign(text); }
  RulePath(const char* text) : RulePath(std::string_view(text)) {}
  RulePath(const std::string& text) : RulePath(std::string_view(text)) {}
  RulePath& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  RulePath& operator=(const char* text) { return *this = std::string_view(text); }
  RulePath& operator=(const std::string& text) { return *this = std::string_view(text); }

  void assign(std::string_view text) {
    if (text.empty()) {
      *this = RulePath();
      return;
    }
    auto own = std::make_shared<std::string>(text);
    *this = RulePath(std::move(own), 0, text.size());
  }

  // Appends `text` to the shared text `store` and gives the path of that
  // piece. A full store is never grown (that would move the pieces that
  // records already point into): a new one takes its place in `store`, and
  // the records of the old one keep it alive.
  static RulePath Append(std::shared_ptr<std::string>& store, std::string_view text) {
    if (text.empty()) return {};
    if (!store || store->capacity() - store->size() < text.size()) {
      store = std::make_shared<std::string>();
      store->reserve(text.size() > kStoreSize ? text.size() : kStoreSize);
    }
    const std::size_t offset = store->size();
    store->append(text);
    return RulePath(store, offset, text.size());
  }

  std::string_view view() const {
    return text_ ? std::string_view(*text_).substr(offset_, size_) : std::string_view();
  }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  friend bool operator==(const RulePath& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const RulePath& path) { return out << path.view(); }

private:
  static constexpr std::size_t kStoreSize = 4096;

  RulePath(std::shared_ptr<const std::string> text, std::size_t offset, std::size_t size)
      : text_(std::move(text)), offset_(offset), size_(size) {}

  std::shared_ptr<const std::string> text_;
  std::size_t offset_ = 0;
  std::size_t size_ = 0;
};

}  // namespace Vavovi::Infos
