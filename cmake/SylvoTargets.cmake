# Helpers shared by the folder CMake files.
#
# Each engine folder is one static library made of the .cpp files it holds;
# the folder is its own include root, so code includes "foundation/Matrix4.h".
function(sylvo_engine_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  if(NOT sources AND NOT headers)
    return()
  endif()
  # Link only the layers below that exist yet, so a folder can be built
  # before the ones it is allowed to use are written.
  set(deps)
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      list(APPEND deps ${dep})
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/engine)
    target_link_libraries(${name} PUBLIC sylvo_options ${deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/engine)
    target_link_libraries(${name} INTERFACE sylvo_options ${deps})
  endif()
endfunction()

# One GoogleTest executable per test folder, made of every .cpp file in it.
function(sylvo_test_folder name dir label)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()
