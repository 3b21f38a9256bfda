// The second half of the cache's event fields (see game_data_cache.h: their
// listener code is compiled here once).
#include "model/cache/game_data_cache.h"

#define DUDOD_CACHE_EVENT_HANDLE(Raiser, Field, Type) \
  template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::Protocol::Type>>;
DUDOD_CACHE_EVENTS_SECOND(DUDOD_CACHE_EVENT_HANDLE)
#undef DUDOD_CACHE_EVENT_HANDLE
