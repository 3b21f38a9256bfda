# A fresh account driven by an input log: dudod plays LOG headless, as fast
# as it can, from an empty config and data folder under WORK, and the
# scenes it loads are SCENES in that order.
#
#   cmake -DDUDOD=<program> -DLOG=<input log> -DWORK=<folder> -DSCENES=A,B,... -P scene_road.cmake
foreach(var DUDOD LOG WORK SCENES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "scene_road.cmake needs -D${var}=...")
  endif()
endforeach()
string(REPLACE "," ";" SCENES "${SCENES}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/config" "${WORK}/data")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "XDG_CONFIG_HOME=${WORK}/config" "XDG_DATA_HOME=${WORK}/data"
          "${DUDOD}" --headless --fast --play-input "${LOG}"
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
