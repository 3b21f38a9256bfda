# cmake -DNM=<nm> -DLIBRARY=<archive> -DEXPECTED=absent|present -P check_debug_sends.cmake
#
# Lists the symbols the protocol core's archive defines and holds them to the
# build's choice: the developer cheats are all there or none is. The error
# report is no cheat and is in every build; finding it shows the listing
# itself worked, so an empty or failed listing cannot pass as "absent".
execute_process(COMMAND "${NM}" --defined-only --demangle "${LIBRARY}"
                OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
endif()
if(NOT symbols MATCHES "::SendDebugClientError\\(")
  message(FATAL_ERROR "SendDebugClientError is missing from ${LIBRARY}: the listing is not the sender's")
endif()
set(wrong "")
foreach(name SendDebugLogin SendDebugAddHotpot SendDebugSetCurrency SendDebugAddBattleNotify)
  if(symbols MATCHES "::${name}\\(")
    set(found TRUE)
  else()
    set(found FALSE)
  endif()
  if(EXPECTED STREQUAL "absent" AND found)
    list(APPEND wrong "${name} is in the library")
  elseif(EXPECTED STREQUAL "present" AND NOT found)
    list(APPEND wrong "${name} is not in the library")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "debug sends expected ${EXPECTED}: ${wrong}")
endif()
