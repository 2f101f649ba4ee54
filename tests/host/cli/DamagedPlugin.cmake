# Copies the plug-in folder PLUGIN_DIR to WORK_DIR, damages its string table
# as MODE says, and runs the command-line front SYLVO on the copy:
#   broken      the table cannot be read: the load stops at the resources
#   no-loader   the scene loader's name (10009) is missing: the start fails
#               after the banner
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${PLUGIN_DIR}/ DESTINATION ${WORK_DIR})
set(table ${WORK_DIR}/res/strings.txt)
if(MODE STREQUAL "broken")
  file(WRITE ${table} "sylvo-strings 1\n10000 Branch\n")
elseif(MODE STREQUAL "no-loader")
  file(READ ${table} text)
  string(REGEX REPLACE "\n10009 [^\n]*" "" text "${text}")
  file(WRITE ${table} "${text}")
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
execute_process(COMMAND ${SYLVO} --info --plugin ${WORK_DIR}/Sylvo_R14.so
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1\n${out}${err}")
endif()
if(MODE STREQUAL "broken" AND (out MATCHES "loaded" OR NOT err MATCHES "failed to start"))
  message(FATAL_ERROR "a plug-in without resources must not start\n${out}${err}")
endif()
if(MODE STREQUAL "no-loader" AND NOT (out MATCHES "^// Sylvo 5\\.0 \\(Sep 14 2012\\) loaded\\.\n" AND
                                      out MATCHES "About" AND NOT out MATCHES "scene loader"))
  message(FATAL_ERROR "expected the banner and every row but the loader\n${out}${err}")
endif()
