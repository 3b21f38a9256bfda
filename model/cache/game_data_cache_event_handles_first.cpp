// The first half of the cache's event fields, with the handles that carry
// no push (see game_data_cache.h: their listener code is compiled here once).
#include "model/cache/game_data_cache.h"

#define DUDOD_CACHE_EVENT_HANDLE(Raiser, Field, Type) \
  template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::Protocol::Type>>;
DUDOD_CACHE_EVENTS_FIRST(DUDOD_CACHE_EVENT_HANDLE)
#undef DUDOD_CACHE_EVENT_HANDLE
template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::QuestModel::PlayerSiteItem>>;
template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::Model::PlayerPetItem>>;
template class Vessa::Rez::RezEventHandle<std::shared_ptr<::Vavovi::Model::PlayerStickItem>>;
