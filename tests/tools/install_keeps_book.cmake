# cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> -P install_keeps_book.cmake
# Installs the build twice under a fresh prefix: the first install lays the empty default
# book, and a book the user has there by the second install is left byte for byte.
foreach(var BUILD_DIR PREFIX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")

function(install_build)
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
  endif()
endfunction()

install_build()
# Everything lands under the prefix given to the install, the command's link included.
if(NOT IS_SYMLINK "${PREFIX}/bin/vqchess")
  message(FATAL_ERROR "no command link under ${PREFIX}/bin")
endif()
file(GLOB books "${PREFIX}/lib/vqchess/openbook/*.obk")
list(LENGTH books count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the install laid ${count} books: ${books}")
endif()
set(book "${books}")
file(READ "${book}" magic LIMIT 16 HEX)
if(NOT magic STREQUAL "53514c69746520666f726d6174203300")  # "SQLite format 3" and a zero
  message(FATAL_ERROR "the book laid is no SQLite database: '${magic}'")
endif()

# The user's book: other bytes and another date than the build's.
file(WRITE "${book}" "the user's book")
file(TIMESTAMP "${book}" before "%s" UTC)
file(SHA256 "${book}" kept)
install_build()
file(SHA256 "${book}" now)
file(TIMESTAMP "${book}" after "%s" UTC)
if(NOT now STREQUAL kept OR NOT after STREQUAL before)
  message(FATAL_ERROR "the second install changed the book there")
endif()
file(REMOVE_RECURSE "${PREFIX}")
