# A game recorded and played again: dudod plays LOG through the SDL2
# backend offscreen while recording its input, then plays the recording
# headless and offscreen. All three runs end on the same frame hash and
# board digest.
#
#   cmake -DDUDOD=<program> -DLOG=<input log> -DWORK=<folder> -P record_replay.cmake
foreach(var DUDOD LOG WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "record_replay.cmake needs -D${var}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")
set(recorded "${WORK}/recorded.log")
file(REMOVE "${recorded}")

# The run's two hashes, as "frame hash ...; board digest ...".
function(run_dudod out)
  execute_process(COMMAND "${DUDOD}" --fast --battle ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "dudod ${ARGN} exited with ${code}:\n${text}${errors}")
  endif()
  string(REGEX MATCH "battle frame hash [0-9a-f]+" frame "${text}${errors}")
  string(REGEX MATCH "battle board digest [0-9a-f]+" board "${text}${errors}")
  if(frame STREQUAL "" OR board STREQUAL "")
    message(FATAL_ERROR "dudod ${ARGN} printed no hashes:\n${text}${errors}")
  endif()
  message(STATUS "${ARGN}: ${frame}; ${board}")
  set(${out} "${frame}; ${board}" PARENT_SCOPE)
endfunction()

run_dudod(played --offscreen --play-input "${LOG}" --record-input "${recorded}")
if(NOT EXISTS "${recorded}")
  message(FATAL_ERROR "no input log was written to ${recorded}")
endif()
run_dudod(headless --headless --play-input "${recorded}")
run_dudod(offscreen --offscreen --play-input "${recorded}")
if(NOT headless STREQUAL played OR NOT offscreen STREQUAL played)
  message(FATAL_ERROR "the recording replays to other hashes:\n played:    ${played}\n headless:  ${headless}\n"
                      " offscreen: ${offscreen}")
endif()
