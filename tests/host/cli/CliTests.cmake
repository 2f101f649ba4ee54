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
  -DCOMMAND=${sylvo_cli}\;--bogus -DEXPECT_STATUS=2 -DEXPECT_STDERR=usage:\ sylvo\ import[^\n]*\n\ +sylvo\ \\[--plugin[^\n]*\n\ +sylvo\ --info -DEXPECT_STDOUT=^$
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

# The main job as a new user meets it.
set(job_dir ${CMAKE_CURRENT_BINARY_DIR}/job)
file(MAKE_DIRECTORY ${job_dir})
add_test(NAME cli_job_branch_default_file COMMAND ${sylvo_cli} branch WORKING_DIRECTORY ${job_dir})
set_tests_properties(cli_job_branch_default_file PROPERTIES
  PASS_REGULAR_EXPRESSION "branch\\.obj: [0-9]+ objects, [0-9]+ points, [0-9]+ polygons in [0-9]+ ms")
# A Hydra made with nothing active gets the default sphere: 24 segments
# around and 12 rings give 24 * 11 + 2 = 266 points and 24 * 12 = 288 faces,
# merged over the default 8 arms: 2128 points and 2304 faces in one object.
add_test(NAME cli_job_hydra_sphere COMMAND ${sylvo_cli} -o ${job_dir}/hydra.obj hydra)
set_tests_properties(cli_job_hydra_sphere PROPERTIES
  PASS_REGULAR_EXPRESSION "hydra\\.obj: 1 objects, 2128 points, 2304 polygons in ")
add_test(NAME cli_job_unknown_generator COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;tree -DEXPECT_STATUS=2 -DEXPECT_STDERR=unknown\ generator\ 'tree'.*usage: -DEXPECT_STDOUT=^$
  -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
add_test(NAME cli_job_unknown_child COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;--child\;cone\;branch -DEXPECT_STATUS=2 -DEXPECT_STDERR=unknown\ child -DEXPECT_STDOUT=^$
  -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
add_test(NAME cli_job_unwritable_file COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;-o\;/nonexistent/dir/branch.obj\;branch -DEXPECT_STATUS=1
  -DEXPECT_STDERR=cannot\ write -DEXPECT_STDOUT=^$ -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
add_test(NAME cli_job_wrong_plugin COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;--plugin\;/nonexistent/Sylvo_R14.so\;branch -DEXPECT_STATUS=1
  -DEXPECT_STDERR=cannot\ load\ plug-in -DEXPECT_STDOUT=^$ -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
add_test(NAME cli_help_names_generators_and_options COMMAND ${CMAKE_COMMAND}
  -DCOMMAND=${sylvo_cli}\;--help -DEXPECT_STATUS=0
  "-DEXPECT_STDOUT=branch, phyllotaxis, hydra or variation.*-o FILE.*--child TYPE.*--info.*--plugin PATH.*Exit status"
  -P ${CMAKE_CURRENT_LIST_DIR}/RunCli.cmake)
set_tests_properties(cli_job_unknown_generator cli_job_unknown_child cli_job_unwritable_file cli_job_wrong_plugin
  cli_help_names_generators_and_options cli_job_branch_default_file cli_job_hydra_sphere PROPERTIES LABELS e2e)

# The jobs' pieces in memory, against the stand-in host (writer, progress
# lines) and the plug-in loaded by dlopen (the import job).
sylvo_test_folder(host_cli_tests ${CMAKE_CURRENT_LIST_DIR} e2e sylvo_job host_app host_glue)
if(TARGET host_cli_tests)
  target_include_directories(host_cli_tests PRIVATE ${CMAKE_SOURCE_DIR}/host/cli)
  target_compile_definitions(host_cli_tests PRIVATE SYLVO_PLUGIN="$<TARGET_FILE:Sylvo_R14>"
    SYLVO_CLI="$<TARGET_FILE:sylvo>" SYLVO_EXAMPLES="${CMAKE_SOURCE_DIR}/examples")
  add_dependencies(host_cli_tests Sylvo_R14 sylvo)
endif()

# The summary's counts against the file's lines, for generators that write
# something without --child.
foreach(generator branch hydra)
  add_test(NAME cli_job_${generator}_summary_matches_file COMMAND ${CMAKE_COMMAND}
    -DSYLVO=${sylvo_cli} -DGENERATOR=${generator} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/job-counts-${generator}
    -P ${CMAKE_CURRENT_LIST_DIR}/JobFileCounts.cmake)
  set_tests_properties(cli_job_${generator}_summary_matches_file PROPERTIES LABELS e2e)
endforeach()
