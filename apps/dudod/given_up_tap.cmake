# A tap on the board after the player has given up: the battle's board
# ends as it does without the tap, while the same tap in a game still
# played spears a piece and changes it.
#
#   cmake -DDUDOD=<program> -P given_up_tap.cmake
if(NOT DEFINED DUDOD)
  message(FATAL_ERROR "given_up_tap.cmake needs -DDUDOD=...")
endif()
set(give_up --tap HudCanvas/SettingButton@100 "--tap=DialogCanvas/Dialogs/Setting(Clone)/Panel/Foot/LogoutButton@160")
set(board_tap "--tap=Board/PieceSpace/Piece(Clone)/Piece_Miss(Clone)/image@200")

function(board_digest out)
  execute_process(COMMAND "${DUDOD}" --headless --fast --battle --dump-after Vavovi ${ARGN}
                          --dump-draw 190 --dump-draw 260
    RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "dudod ${ARGN} exited with ${code}:\n${errors}")
  endif()
  string(REGEX MATCH "battle board digest [0-9a-f]+" board "${text}${errors}")
  if(board STREQUAL "")
    message(FATAL_ERROR "dudod ${ARGN} printed no board digest:\n${errors}")
  endif()
  message(STATUS "${ARGN}: ${board}")
  set(${out} "${board}" PARENT_SCOPE)
endfunction()

board_digest(given_up ${give_up})
board_digest(tapped_after ${give_up} ${board_tap})
board_digest(tapped_in_play ${board_tap})
if(NOT tapped_after STREQUAL given_up)
  message(FATAL_ERROR "a tap after the give-up changed the board: ${tapped_after}, not ${given_up}")
endif()
if(tapped_in_play STREQUAL given_up)
  message(FATAL_ERROR "the tap changes nothing in a game still played: it proves nothing after a give-up")
endif()
