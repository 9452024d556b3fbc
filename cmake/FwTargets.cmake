# Shared helpers for the subsystem libraries and the test programs.

# Every target precompiles the same Qt and standard headers, so a clean build
# stays fast as the tree grows.
set(FW_PCH_HEADERS
  <QtCore/QtCore>
  <QtGui/QtGui>
  <QtWidgets/QtWidgets>
  <vector>
  <string>
  <memory>
  <functional>
)

function(fw_common_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${target} PRIVATE ${FW_PCH_HEADERS})
endfunction()

# fw_library(<name> <deps...>): a static library of every .cpp in the current folder.
function(fw_library name)
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  fw_common_options(${name})
endfunction()

# fw_test(<name> <folder> <deps...>): one GoogleTest program of every .cpp in a test folder.
function(fw_test name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE fw_testsupport ${ARGN})
  fw_common_options(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()
