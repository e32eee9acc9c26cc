# One static library per folder of src/Layers.txt (header-only folders: an interface library),
# named vx_<last part of the folder>. Each links the libraries of the layers below its own and
# nothing of its own layer or above, so a call that runs up a layer fails to link.
function(vx_layers)
  file(STRINGS ${CMAKE_SOURCE_DIR}/src/Layers.txt lines)
  set(layers "")
  set(folders "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE " " ";" line_folders "${line}")
    list(APPEND folders ${line_folders})
    string(REPLACE ";" "," line_folders "${line_folders}")
    list(APPEND layers "${line_folders}")
  endforeach()
  set(below "")
  foreach(layer IN LISTS layers)
    string(REPLACE "," ";" layer_folders "${layer}")
    set(made "")
    foreach(folder IN LISTS layer_folders)
      set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
      if(NOT EXISTS ${dir})
        continue()
      endif()
      get_filename_component(leaf ${folder} NAME)
      set(name vx_${leaf})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
      # A folder inside another with a library of its own (platform/sdl) is not part of it.
      foreach(other IN LISTS folders ITEMS platform/sdl)
        if(other MATCHES "^${folder}/")
          list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${other}/")
        endif()
      endforeach()
      if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${below} Boost::boost Boost::filesystem Threads::Threads)
      else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${below} Boost::boost Boost::filesystem Threads::Threads)
      endif()
      list(APPEND made ${name})
      set_property(GLOBAL APPEND PROPERTY VX_ALL_LIBS ${name})
      set_property(GLOBAL APPEND PROPERTY VX_FOLDERS ${folder})
    endforeach()
    list(APPEND below ${made})
  endforeach()
endfunction()

# Test programs load at a fixed address: a position-independent one is relocated at each start
# (nearly two million relocations for the program tests under the sanitizers, about half a second
# of CPU a start), and every shard and every second machine of the tests is a start.
function(vx_fixed_address target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(${target} PRIVATE -no-pie)
  endif()
endfunction()

# vx_test(<folder-under-tests> [SHARDS <count>] <library...>): one GoogleTest executable for a
# folder of tests. CTest runs it in shards: each shard is one process
# running a share of the tests, so a process starts (sanitizer runtime and all) a few times per
# folder, not once per test. A folder whose tests cost far more than their files say (the program
# tests: whole rounds, second machines) gives its count by measured cost. Run one test with the
# executable itself: test_<folder> --gtest_filter=Suite.Name
function(vx_test folder)
  cmake_parse_arguments(PARSE_ARGV 1 VX_TEST "" "SHARDS" "")
  set(dir ${CMAKE_SOURCE_DIR}/tests/${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${VX_TEST_UNPARSED_ARGUMENTS} vx_testmain GTest::gtest GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The test sources themselves build unoptimised in Debug: they are mostly expanded checks, which
  # -O1 makes about twice as slow to compile (-Og half as slow again) and hardly faster to run.
  target_compile_options(test_${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
  # The sanitizers watch the code under test; the test sources themselves are not instrumented,
  # which more than halves their compile time (they are mostly expanded checks).
  if(VERDANIX_SANITIZE)
    target_compile_options(test_${name} PRIVATE -fno-sanitize=address,undefined)
  endif()
  # Test files share the harness's and the program's headers: larger batches parse them less often.
  set_target_properties(test_${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 32)
  vx_fixed_address(test_${name})
  # About one shard per four test files, at most eight, unless the folder gives its count.
  list(LENGTH sources files)
  math(EXPR shards "(${files} + 3) / 4")
  if(shards GREATER 8)
    set(shards 8)
  endif()
  if(VX_TEST_SHARDS)
    set(shards ${VX_TEST_SHARDS})
  endif()
  math(EXPR last "${shards} - 1")
  # A folder with measured costs (TestCosts.txt, renewed by scripts/test-costs) is dealt by them
  # (tests/common/TestShards); the others by GoogleTest's round robin. Looked for at every build,
  # so that a file added or taken away configures the folder again.
  file(GLOB costs CONFIGURE_DEPENDS ${dir}/TestCosts.txt)
  foreach(index RANGE 0 ${last})
    add_test(NAME ${name}.${index} COMMAND test_${name})
    if(costs)
      set(deal "VERDANIX_TEST_COSTS=${costs};VERDANIX_TEST_SHARDS=${shards};VERDANIX_TEST_SHARD=${index}")
    else()
      set(deal "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endif()
    set_tests_properties(${name}.${index} PROPERTIES ENVIRONMENT
      "VERDANIX_INSTALL_DIR=${CMAKE_SOURCE_DIR}/install;${deal}")
  endforeach()
  # A test the costs file lacks is dealt as the median, however long it runs: the "costs" test
  # fails naming it (and scripts/test-costs, which renews the file) without running any test.
  if(costs)
    add_test(NAME ${name}.costs COMMAND test_${name})
    set_tests_properties(${name}.costs PROPERTIES ENVIRONMENT
      "VERDANIX_INSTALL_DIR=${CMAKE_SOURCE_DIR}/install;VERDANIX_CHECK_TEST_COSTS=${costs}")
  endif()

endfunction()
