# A fresh account driven by an input log: dudod plays LOG headless, as fast
# as it can, from an empty config and data folder under WORK, and the
# scenes it loads are SCENES in that order. With ROAD=N in place of LOG it
# plays the road of the first N main levels itself (--play-road N). With
# SAVE and SAVE_MATCHES, the file SAVE under the run's data folder must then
# match the regular expression SAVE_MATCHES: what the played road left in
# the player's save.
#
#   cmake -DDUDOD=<program> (-DLOG=<input log> | -DROAD=<levels>) -DWORK=<folder> -DSCENES=A,B,...
#         [-DSAVE=<file under the data folder> -DSAVE_MATCHES=<regex>] -P scene_road.cmake
if(DEFINED ROAD)
  set(played --play-road "${ROAD}")
elseif(DEFINED LOG)
  set(played --play-input "${LOG}")
else()
  message(FATAL_ERROR "scene_road.cmake needs -DLOG=... or -DROAD=...")
endif()
foreach(var DUDOD WORK SCENES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "scene_road.cmake needs -D${var}=...")
  endif()
endforeach()
if(DEFINED SAVE_MATCHES AND NOT DEFINED SAVE)
  message(FATAL_ERROR "scene_road.cmake: SAVE_MATCHES needs -DSAVE=...")
endif()
string(REPLACE "," ";" SCENES "${SCENES}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/config" "${WORK}/data")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "XDG_CONFIG_HOME=${WORK}/config" "XDG_DATA_HOME=${WORK}/data"
          "${DUDOD}" --headless --fast ${played}
  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "dudod exited with ${code}:\n${text}${errors}")
endif()
string(REGEX MATCHALL "scene \"[A-Za-z]+\" loaded" lines "${text}${errors}")
set(loaded "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "scene \"([A-Za-z]+)\" loaded" "\\1" name "${line}")
  list(APPEND loaded "${name}")
endforeach()
if(NOT loaded STREQUAL SCENES)
  message(FATAL_ERROR "the scenes loaded were \"${loaded}\", not \"${SCENES}\":\n${text}${errors}")
endif()
message(STATUS "scenes: ${loaded}")
if(DEFINED SAVE_MATCHES)
  set(save "${WORK}/data/${SAVE}")
  if(NOT EXISTS "${save}")
    message(FATAL_ERROR "the run left no \"${SAVE}\" in its data folder")
  endif()
  file(READ "${save}" saved)
  if(NOT saved MATCHES "${SAVE_MATCHES}")
    message(FATAL_ERROR "\"${SAVE}\" does not match \"${SAVE_MATCHES}\":\n${saved}")
  endif()
  message(STATUS "${SAVE} matches ${SAVE_MATCHES}")
endif()
