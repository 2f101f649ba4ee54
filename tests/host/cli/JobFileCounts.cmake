# Runs the main job as the README does (SYLVO with the generator GENERATOR in
# WORK_DIR, writing GENERATOR.obj there) and checks that the summary line's
# counts are those of the file read back line by line: "g" lines for the
# objects, "v" lines for the points, "f" lines for the polygons.
file(MAKE_DIRECTORY ${WORK_DIR})
file(REMOVE ${WORK_DIR}/${GENERATOR}.obj)
execute_process(COMMAND ${SYLVO} ${GENERATOR} WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}\n--- stdout:\n${out}--- stderr:\n${err}")
endif()
if(NOT out MATCHES "^${GENERATOR}\\.obj: ([0-9]+) objects, ([0-9]+) points, ([0-9]+) polygons in [0-9]+ ms\n$")
  message(FATAL_ERROR "unexpected summary: ${out}")
endif()
set(said_objects ${CMAKE_MATCH_1})
set(said_points ${CMAKE_MATCH_2})
set(said_polygons ${CMAKE_MATCH_3})
foreach(kind g v f)
  file(STRINGS ${WORK_DIR}/${GENERATOR}.obj lines_${kind} REGEX "^${kind} ")
  list(LENGTH lines_${kind} count_${kind})
endforeach()
if(NOT count_g EQUAL said_objects OR NOT count_v EQUAL said_points OR NOT count_f EQUAL said_polygons)
  message(FATAL_ERROR "summary ${said_objects}/${said_points}/${said_polygons} (objects/points/polygons), "
                      "file ${count_g}/${count_v}/${count_f}")
endif()
if(count_v EQUAL 0)
  message(FATAL_ERROR "the file holds no points")
endif()
