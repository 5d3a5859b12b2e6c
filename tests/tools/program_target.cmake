# cmake -DNINJA=<ninja> -DSOURCE_DIR=<source> -DBUILD_DIR=<build> -P program_target.cmake
# The run script builds the target xq_program: the program, the classifier library, the
# pictures and sounds, and the default book, and nothing of the tests or the benchmarks.
cmake_minimum_required(VERSION 3.25)

function(ninja_lines tool out)
  execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t ${tool} xq_program
                  OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "no target xq_program")
  endif()
  string(STRIP "${text}" text)
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

ninja_lines(query direct)
list(TRANSFORM direct STRIP)
foreach(needed "bin/vqchess" "bin/libecco.so" "tools/xq_assets" "tools/xq_default_book")
  if(NOT needed IN_LIST direct)
    message(FATAL_ERROR "xq_program does not build ${needed}")
  endif()
endforeach()

# Inputs are named relative to the build folder or by absolute paths; those of the source
# tree are judged by their place in it.
ninja_lines(inputs inputs)
foreach(input ${inputs})
  string(REPLACE "${SOURCE_DIR}/" "" input "${input}")
  if(input MATCHES "^(tests|bench)/")
    message(FATAL_ERROR "xq_program builds ${input}")
  endif()
endforeach()
