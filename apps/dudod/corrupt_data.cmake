# Boots the client as a player would on a data folder whose built-in pack
# has one resource damaged, and checks that the boot stops on the
# corrupt-data dialog: exactly one dialog line with its text, no login, and
# the exit code of a boot that did not log in.
#   cmake -DDUDOD=<program> -DDATA=<data folder> -DWORK=<scratch folder>
#         -DCASE=<damage> -P corrupt_data.cmake
# The damaged folder links everything but the built-in pack, which is
# copied, so the shipped data is never touched.
foreach(var DUDOD DATA WORK CASE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "corrupt_data.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
set(data "${WORK}/data")
file(MAKE_DIRECTORY "${data}/packs/builtin" "${WORK}/config" "${WORK}/share")
file(GLOB entries RELATIVE "${DATA}" "${DATA}/*")
foreach(entry IN LISTS entries)
  if(NOT entry STREQUAL "packs")
    file(CREATE_LINK "${DATA}/${entry}" "${data}/${entry}" SYMBOLIC)
  endif()
endforeach()
file(GLOB packs RELATIVE "${DATA}/packs" "${DATA}/packs/*")
foreach(pack IN LISTS packs)
  if(NOT pack STREQUAL "builtin")
    file(CREATE_LINK "${DATA}/packs/${pack}" "${data}/packs/${pack}" SYMBOLIC)
  endif()
endforeach()
file(GLOB builtin "${DATA}/packs/builtin/*.json" "${DATA}/packs/builtin/*.lz4" "${DATA}/packs/builtin/*.xml")
file(COPY ${builtin} DESTINATION "${data}/packs/builtin")

set(pack "${data}/packs/builtin")
# Each damage as a player's disk or an interrupted copy leaves it.
if(CASE STREQUAL "DataCutShort")
  file(SIZE "${DATA}/packs/builtin/data.lz4" size)
  math(EXPR half "${size} / 2")
  execute_process(COMMAND head -c ${half} "${DATA}/packs/builtin/data.lz4" OUTPUT_FILE "${pack}/data.lz4"
                  RESULT_VARIABLE cut)
  if(NOT cut EQUAL 0)
    message(FATAL_ERROR "corrupt_data.cmake: cannot cut data.lz4 short")
  endif()
elseif(CASE STREQUAL "DataGarbage")
  file(WRITE "${pack}/data.lz4" "garbage where the records were\n")
elseif(CASE STREQUAL "LanguageMissing")
  file(REMOVE "${pack}/en_us.lz4" "${pack}/en_us.json")
elseif(CASE STREQUAL "TextMissing")
  file(REMOVE "${pack}/Text.xml")
elseif(CASE STREQUAL "DirroGarbage")
  file(WRITE "${pack}/DudodDirro.xml" "<not closed")
else()
  message(FATAL_ERROR "corrupt_data.cmake: no damage called \"${CASE}\"")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
          XDG_CONFIG_HOME=${WORK}/config XDG_DATA_HOME=${WORK}/share
          "${DUDOD}" --headless --exit-after-login --data "${data}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 120)
string(REGEX MATCHALL "dudod : dialog: [^\n]*" dialogs "${out}")
list(LENGTH dialogs count)
set(want "dudod : dialog: Data description file is corrupted [Download again]")
if(NOT code EQUAL 3 OR NOT count EQUAL 1 OR NOT dialogs STREQUAL want OR out MATCHES "logged in as")
  message(FATAL_ERROR "${CASE}: exit ${code}, ${count} dialog line(s), want one \"${want}\" and exit 3\n"
                      "--- stdout\n${out}\n--- stderr (last lines)\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
