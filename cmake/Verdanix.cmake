# One static library per source folder, made from every .cpp below it. Folders are linked by layer: each library links
# every library of its own layer and of the layers below it. Cycles inside a layer are
# fine for static libraries.

set(VX_LAYERS "")

# vx_folder(<name> <folder> <layer>)
function(vx_folder name folder layer)
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
  set_property(GLOBAL APPEND PROPERTY VX_LAYER_${layer} ${name})
  set_property(GLOBAL APPEND PROPERTY VX_ALL_LIBS ${name})
endfunction()

# Link every library to its own layer and those below; call once after all vx_folder calls.
function(vx_link_layers)
  set(below "")
  foreach(layer RANGE 0 9)
    get_property(libs GLOBAL PROPERTY VX_LAYER_${layer})
    if(NOT libs)
      continue()
    endif()
    set(reach ${below} ${libs})
    foreach(lib ${libs})
      set(others ${reach})
      list(REMOVE_ITEM others ${lib})
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        target_link_libraries(${lib} INTERFACE ${others} Boost::boost Boost::filesystem Threads::Threads)
      else()
        target_link_libraries(${lib} PUBLIC ${others} Boost::boost Boost::filesystem Threads::Threads)
      endif()
    endforeach()
    set(below ${reach})
  endforeach()
endfunction()

# vx_test(<folder-under-tests> <library...>): one GoogleTest executable for a folder of tests.
# CTest runs it in shards (GoogleTest's own sharding): each shard is one process running a share
# of the tests, so a process starts (sanitizer runtime and all) a few times per folder, not once
# per test. Run one test with the executable itself: test_<folder> --gtest_filter=Suite.Name
function(vx_test folder)
  set(dir ${CMAKE_SOURCE_DIR}/tests/${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} vx_testmain GTest::gtest GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The test sources themselves build with the debugging optimisation level in Debug: they are mostly
  # expanded checks, which -O1 makes about twice as slow to compile and hardly faster to run.
  target_compile_options(test_${name} PRIVATE $<$<CONFIG:Debug>:-Og>)
  # About one shard per four test files, at most eight.
  list(LENGTH sources files)
  math(EXPR shards "(${files} + 3) / 4")
  if(shards GREATER 8)
    set(shards 8)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE 0 ${last})
    add_test(NAME ${name}.${index} COMMAND test_${name})
    set_tests_properties(${name}.${index} PROPERTIES ENVIRONMENT
      "VERDANIX_INSTALL_DIR=${CMAKE_SOURCE_DIR}/install;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
