# Files compiled alone even in a batched tree (DUDOD_UNITY): each declares,
# at file scope or in an unnamed namespace, a name that another file of its
# folder declares too, which one translation unit cannot hold twice. A file
# that fails to compile only in the sanitizer trees with a redefinition or an
# ambiguous name belongs here (or gets its helper a distinct name).
# The protocol sender's per-domain files and their tests are here for their weight as
# well: each claims its domains by macro before including the one header that
# defines the sends (or their tests), so two in one batch would define only
# the first one's, and all of them in one batch would again be the 4.7 GiB
# compiles they were split from. So are the few files that each take more
# than 900 MiB to compile alone (the login messages, whose answer nests the
# whole save, and the tests over them, over every updater and over the
# login updaters, with the recorder of every cache event those read): in a
# batch they would put it past the 2 GiB a compiler may take. So are the
# record tables of model/player and model/config (player_records.cpp,
# config_records.cpp) and model/cache's game_data_cache.cpp, its publication
# and the two units of its event fields' listener code: each of the
# record tables is near 2.2 GiB alone under the sanitizers, and took its
# batch to 2.3 and 3.1 GiB; each of the cache's takes 1.6 to 1.8 GiB alone
# at -O3 (most of it the cache's header), so two in a batch would pass 2 GiB;
# so are the three files of the cache's raisers test (one file of them took
# 2.6 GiB alone at -O3), which share a fixture of named helpers. So is the
# battle screens' requests file, the one file of the battle view that
# includes the protocol sender: its batch took 2.05 GiB at -O3.
# So is the view objects' conformance test, which instantiates the record
# checks of every view object: with the folder's other tests in one batch it
# took 2.4 GiB at -O3 (1.6 GiB alone, the rest 1.8 GiB). So is the client's
# GUI function test, the heaviest of client/entry's tests (1.1 GiB alone at
# -O3): with it, the batch of the ten after it took 2.2 GiB.
set(DUDOD_UNITY_EXCLUDE
  client/app/account_platform_logins.cpp
  client/app/account_platform_logins_test.cpp
  client/app/audio_sub_system.cpp
  client/app/bootstrapper.cpp
  client/app/data_sub_system.cpp
  client/app/guild_network_sub_system.cpp
  client/app/resources/resource_download_manager.cpp
  client/app/resources/resource_update_test.cpp
  client/app/support_sub_system.cpp
  client/entry/scripts/game_function_test.cpp
  client/entry/scripts/gui_function_test.cpp
  client/entry/scripts/game_function_tiles.cpp
  client/texts/internal_localization_test.cpp
  client/viewobjects/view_object_conformance_test.cpp
  framework/data/data_storage_test.cpp
  framework/data/raw_node_formatter_test.cpp
  framework/data/raw_node_io_test.cpp
  framework/data/xml_node_test.cpp
  framework/engine/tessel_rez_application.cpp
  framework/engine/tooltip_trigger_test.cpp
  framework/foundation/collection_extensions_object_test.cpp
  framework/net/my_tcp_network_client_test.cpp
  framework/net/packet_formatter_test.cpp
  framework/net/std_network_client_test.cpp
  framework/net/tcp_network_client_test.cpp
  game/board/board_attacks.cpp
  game/board/board_passives.cpp
  game/board/board_pops.cpp
  game/board/board_scores.cpp
  game/board/dudod_board.cpp
  game/board/setups/setup_data_test.cpp
  game/rules/game_config_info.cpp
  game/rules/level_records.cpp
  game/rules/level_records_test.cpp
  game/rules/object_formatter.cpp
  game/rules/rule_writers_test.cpp
  game/skills/kinds/buff_stick_kinds_test.cpp
  game/skills/kinds/dskill_create_garbage_on_dish.cpp
  game/skills/kinds/dskill_create_lock_on_target_buttom_up.cpp
  game/skills/kinds/pop_line_kinds_test.cpp
  game/skills/kinds/pop_position_kinds_test.cpp
  game/skills/kinds/pop_shape_kinds_test.cpp
  game/pieces/actions/attack_actions.cpp
  game/pieces/actions/dish_placers.cpp
  game/pieces/actions/placement_test.cpp
  game/pieces/logic/spreading_logics.cpp
  game/pieces/logic/tapped_logics.cpp
  game/view/effects/effect_helper_test.cpp
  game/view/effects/fx_updaters_test.cpp
  game/view/pets/game_pet_list_component.cpp
  game/view/screens/battle_requests.cpp
  game/view/screens/begin_window_test.cpp
  game/view/screens/lose_window_test.cpp
  game/view/tile_view/tile_view.cpp
  game/view/tile_view/tile_view_test.cpp
  model/battle/battle_records_test.cpp
  model/cache/game_data_cache.cpp
  model/cache/game_data_cache_event_handles_first.cpp
  model/cache/game_data_cache_event_handles_second.cpp
  model/cache/game_data_cache_publication.cpp
  model/cache/game_data_cache_raisers_battle_test.cpp
  model/cache/game_data_cache_raisers_shop_test.cpp
  model/cache/game_data_cache_raisers_test.cpp
  model/config/config_records.cpp
  model/config/config_records_table.cpp
  model/config/shop_rules.cpp
  model/core/records_test.cpp
  model/guild/guild_messages_test.cpp
  model/player/player_records.cpp
  model/player/player_records_table.cpp
  model/player/player_records_test.cpp
  protocol/core/cache_event_log_test.cpp
  protocol/core/domain_updaters_test.cpp
  protocol/core/login_updaters_test.cpp
  protocol/core/protocol_sender.cpp
  protocol/core/protocol_sender_battles.cpp
  protocol/core/protocol_sender_battles_test.cpp
  protocol/core/protocol_sender_daily.cpp
  protocol/core/protocol_sender_daily_test.cpp
  protocol/core/protocol_sender_guild.cpp
  protocol/core/protocol_sender_guild_test.cpp
  protocol/core/protocol_sender_login_levels.cpp
  protocol/core/protocol_sender_login_levels_test.cpp
  protocol/core/protocol_sender_pets_cooking.cpp
  protocol/core/protocol_sender_pets_cooking_test.cpp
  protocol/core/protocol_sender_sites.cpp
  protocol/core/protocol_sender_sites_test.cpp
  protocol/messages/login_messages.cpp
  protocol/messages/player_login_player_conformance_test.cpp
  servers/loopback/login_server_test.cpp
  servers/loopback/server_input_test.cpp
  servers/loopback/server_samples.cpp
  testing/board/board_doubles.cpp
  testing/board/match_doubles.cpp
  testing/board/result_doubles.cpp
  testing/board/sides_doubles.cpp
  testing/board/touch_doubles.cpp
)
