/*
 * Maps page ids to main screen positions and back with two switches that have to be kept in step.
 */
#include "client/texts/page_id_helper.h"

namespace Vavovi::Client {

using Functions::PageId;

std::int32_t PageIdHelper::GetPageIndex(PageId pageId) {
  switch (pageId) {
    case PageId::Guild: return 0;
    case PageId::Card: return 1;
    case PageId::Home: return 2;
    case PageId::Shop: return 3;
    case PageId::Level: return 5;
  }
  return -1;
}

PageId PageIdHelper::GetPageId(std::int32_t index) {
  switch (index) {
    case 0: return PageId::Guild;
    case 1: return PageId::Card;
    case 3: return PageId::Shop;
    case 5: return PageId::Level;
    // Position 2 lands here too, so Home still maps to 2 and back.
    default: return PageId::Home;
  }
}

}  // namespace Vavovi::Client
