#pragma once
// The fourteen application modules the start-up builds, in one include for
// its module table and the tests that read it.
#include "client/app/account_network_sub_system.h"
#include "client/app/audio_sub_system.h"
#include "client/app/bootstrapper.h"
#include "client/app/game_network_sub_system.h"
#include "client/app/guild_network_sub_system.h"
#include "client/app/support_sub_system.h"
#include "client/entry/card_image_sub_system.h"
#include "client/entry/gui_sub_system.h"
#include "client/entry/resource_sub_system.h"
#include "framework/engine/rez_module.h"
