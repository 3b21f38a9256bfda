#pragma once
// Every record the data cache's change events carry, for the units that read
// them (the raisers, the updaters and their tests); model/cache/cache_events.h
// only declares them.
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/site_messages.h"
#include "protocol/messages/task_messages.h"
