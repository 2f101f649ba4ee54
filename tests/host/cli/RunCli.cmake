# Runs COMMAND (a list) and checks its exit status against EXPECT_STATUS and,
# when given, its standard output and error against the regular expressions
# EXPECT_STDOUT and EXPECT_STDERR.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(failed "")
if(NOT status STREQUAL "${EXPECT_STATUS}")
  string(APPEND failed "exit status ${status}, expected ${EXPECT_STATUS}\n")
endif()
if(DEFINED EXPECT_STDOUT AND NOT out MATCHES "${EXPECT_STDOUT}")
  string(APPEND failed "stdout does not match '${EXPECT_STDOUT}'\n")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  string(APPEND failed "stderr does not match '${EXPECT_STDERR}'\n")
endif()
if(failed)
  message(FATAL_ERROR "${failed}--- stdout:\n${out}--- stderr:\n${err}")
endif()
