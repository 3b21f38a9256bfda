#pragma once
// Main pages and their positions on the swiped main screen. Position 4 is
// the castle page, which has no page id.
#include <cstdint>

#include "client/viewobjects/gui_types.h"

namespace Vavovi::Client {

class PageIdHelper {
public:
  PageIdHelper() = delete;
  // Guild 0, Card 1, Home 2, Shop 3, Level 5; -1 for any other value.
  static std::int32_t GetPageIndex(Functions::PageId pageId);
  // The page at a position; Home for 4 and every position without a page.
  static Functions::PageId GetPageId(std::int32_t index);
};

}  // namespace Vavovi::Client
