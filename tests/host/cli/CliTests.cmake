# The command-line front as a user runs it.
set(sylvo_cli $<TARGET_FILE:sylvo>)

add_test(NAME cli_info_lists_plugins COMMAND ${sylvo_cli} --info)
set_tests_properties(cli_info_lists_plugins PROPERTIES LABELS e2e
  PASS_REGULAR_EXPRESSION "// Sylvo 5\\.0 \\(Sep 14 2012\\) loaded\\.\nRegistered plug-ins:\n.*object +1009761 +#\\$09Branch\n.*scene loader +1009919 ")

add_test(NAME cli_info_explicit_plugin COMMAND ${sylvo_cli} --info --plugin $<TARGET_FILE:Sylvo_R14>)
set_tests_properties(cli_info_explicit_plugin PROPERTIES LABELS e2e PASS_REGULAR_EXPRESSION "loaded\\.")

add_test(NAME cli_wrong_plugin_path COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;--info\;--plugin\;/nonexistent/Sylvo_R14.so -DEXPECT_STATUS=1
  -DEXPECT_STDERR=^sylvo:\ cannot\ load\ plug-in:\ [^\n]*\n$ -DEXPECT_STDOUT=^$
  -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
add_test(NAME cli_unknown_option COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;--bogus -DEXPECT_STATUS=2 -DEXPECT_STDERR=usage:\ sylvo\ --info -DEXPECT_STDOUT=^$
  -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
add_test(NAME cli_no_command COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli} -DEXPECT_STATUS=2 -DEXPECT_STDERR=usage: -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
add_test(NAME cli_help_names_default_plugin COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;--help -DEXPECT_STATUS=0 -DEXPECT_STDOUT=default:\ [^\n]*Sylvo_R14\\.so
  -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
add_test(NAME cli_info_exit_status COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;--info -DEXPECT_STATUS=0 -DEXPECT_STDERR=^$ -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
set_tests_properties(cli_wrong_plugin_path cli_unknown_option cli_no_command cli_help_names_default_plugin
  cli_info_exit_status PROPERTIES LABELS e2e)

foreach(mode broken no-loader)
  add_test(NAME cli_damaged_plugin_${mode} COMMAND ${CMAKE_COMMAND}
    -DPLUGIN_DIR=$<TARGET_FILE_DIR:Sylvo_R14> -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/damaged-${mode}
    -DMODE=${mode} -DSYLVO=${sylvo_cli} -P ${CMAKE_CURRENT_LIST_DIR}/DamagedPlugin.cmake)
  set_tests_properties(cli_damaged_plugin_${mode} PROPERTIES LABELS e2e)
endforeach()
