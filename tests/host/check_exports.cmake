# Fails unless c4d_main is the only symbol the library defines in its dynamic
# symbol table. Run with -DNM=<nm> -DLIBRARY=<file>.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
  list(APPEND names "${name}")
endforeach()
if(NOT names STREQUAL "c4d_main")
  message(FATAL_ERROR "defined dynamic symbols: ${names}")
endif()
message(STATUS "only c4d_main is exported")
