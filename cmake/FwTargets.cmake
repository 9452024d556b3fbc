# Shared helpers for the subsystem libraries and the test programs.
#
# The build's cost should grow with the code, not with the number of targets:
# every target reuses a precompiled header built once for the whole tree
# (fw_pch, or fw_pch_widgets where it links the widgets) and compiles its
# sources in unity batches.

# What most units include. Widget and test headers stay out: the database
# layer and its tests need QtCore alone.
set(FW_PCH_HEADERS
  <QtCore/QByteArray>
  <QtCore/QDateTime>
  <QtCore/QDir>
  <QtCore/QFile>
  <QtCore/QFileInfo>
  <QtCore/QHash>
  <QtCore/QList>
  <QtCore/QObject>
  <QtCore/QPointer>
  <QtCore/QString>
  <QtCore/QStringList>
  <QtCore/QTimer>
  <QtCore/QVariant>
  <algorithm>
  <functional>
  <memory>
  <optional>
  <stdexcept>
  <string>
  <vector>
)

# What most units of the windows include besides: parsed once, not once a
# batch (a batch of window code spent about two seconds in them).
set(FW_PCH_WIDGET_HEADERS
  <QtCore/QDate>
  <QtCore/QScopeGuard>
  <QtCore/QUrl>
  <QtGui/QAction>
  <QtGui/QKeyEvent>
  <QtGui/QPainter>
  <QtGui/QScreen>
  <QtWidgets/QApplication>
  <QtWidgets/QButtonGroup>
  <QtWidgets/QCheckBox>
  <QtWidgets/QComboBox>
  <QtWidgets/QDialog>
  <QtWidgets/QFormLayout>
  <QtWidgets/QGridLayout>
  <QtWidgets/QGroupBox>
  <QtWidgets/QHBoxLayout>
  <QtWidgets/QHeaderView>
  <QtWidgets/QLabel>
  <QtWidgets/QLineEdit>
  <QtWidgets/QListWidget>
  <QtWidgets/QMenu>
  <QtWidgets/QPlainTextEdit>
  <QtWidgets/QProgressBar>
  <QtWidgets/QPushButton>
  <QtWidgets/QRadioButton>
  <QtWidgets/QStyle>
  <QtWidgets/QToolButton>
  <QtWidgets/QVBoxLayout>
  <array>
  <span>
)

set(FW_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch (0: one batch per target)")
# Unoptimised test code spends a batch's time mostly in what its sources share
# (headers, the templates they instantiate), so its batches are bigger.
set(FW_TEST_UNITY_BATCH_SIZE 64 CACHE STRING "Sources per unity batch of test code (0: one batch per target)")
option(FW_UNITY_BUILD "Compile each target in unity batches" ON)
# GCC collects its garbage each time its heap doubles from 128 MB: a unity
# batch grows far past that, and collecting from 1 GB on, at a fivefold growth,
# takes about 8% less time for up to a third more memory.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=400 --param=ggc-min-heapsize=1048576)
endif()
# A batch of test code takes up to about 4 GB to compile under the sanitizers:
# Ninja runs at most one such compile per 4.5 GB of the machine's memory at once.
cmake_host_system_information(RESULT fw_memory QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR fw_test_compiles "${fw_memory} / 4500")
if(fw_test_compiles LESS 1)
  set(fw_test_compiles 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS fw_test_compile=${fw_test_compiles})

# Descriptions are designated initialisers that name only what differs from
# the members' defaults; an omitted member takes its default, so GCC's
# missing-initialiser warning would only ask for noise.
set(FW_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# .ci/run turns this on, so that no warning comes back into the tree.
option(FW_WARNINGS_AS_ERRORS "Make every compiler warning an error" OFF)
if(FW_WARNINGS_AS_ERRORS)
  list(APPEND FW_WARNINGS -Werror)
endif()
# A unity batch includes its sources, so GCC takes each for a header and warns
# that a class uses a type of the source's anonymous namespace, though no other
# unit ever sees either.
set(FW_UNITY_WARNINGS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(FW_UNITY_WARNINGS -Wno-subobject-linkage)
endif()
# Test code is compiled without optimisation: it is a third of the build, and
# the code the tests and benchmarks measure keeps the build type's flags.
# Nor with line tables, outside the sanitized tree (whose reports name lines):
# a failed check names its file and line itself, and the line tables cost a
# fifth of the test code's compile.
set(FW_TEST_OPTIONS -O0)
if(NOT FW_SANITIZE)
  list(APPEND FW_TEST_OPTIONS -g0)
endif()

# Unoptimised, clang compiles the test code in about two thirds of GCC's time
# (all of it, on two cores: 193 s CPU against 316 s); the libraries stay GCC's.
# The sanitizers' runtimes must not mix, so their build keeps GCC.
find_program(FW_CLANG NAMES clang++ clang++-14)
option(FW_TEST_CLANG "Compile the test code with clang where it is installed" ON)
set(FW_TEST_CODE_CLANG OFF)
if(FW_TEST_CLANG AND FW_CLANG AND NOT FW_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(FW_TEST_CODE_CLANG ON)
endif()

# fw_add_pch(<name> [LIBRARIES <libs>...] [HEADERS <headers>...] [OPTIONS <flags>...]):
# a precompiled header of FW_PCH_HEADERS and the given headers, built once for
# every target that reuses it (their flags must match). The test code's is
# clang's (FW_TEST_CODE_CLANG).
function(fw_add_pch name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LIBRARIES;HEADERS;OPTIONS")
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBRARIES})
  target_compile_options(${name} PRIVATE ${FW_WARNINGS} ${ARG_OPTIONS})
  if(FW_TEST_CODE AND FW_TEST_CODE_CLANG)
    fw_add_clang_pch(${name} ${name}_clang precompiled OPTIONS ${ARG_OPTIONS}
      HEADERS ${FW_PCH_HEADERS} ${ARG_HEADERS})
  else()
    target_precompile_headers(${name} PRIVATE ${FW_PCH_HEADERS} ${ARG_HEADERS})
  endif()
endfunction()

# fw_add_clang_pch(<pch> <target> <folder> [OPTIONS <flags>...] HEADERS <headers>...):
# a clang precompiled header of the headers, with the flags of the target <pch>,
# built by the custom target <target> into <folder>/<pch>.hxx.pch of the build;
# the target <pch> names it in its property FW_CLANG_PCH. clang reads a
# precompiled header lazily, and -fpch-instantiate-templates instantiates the
# templates the headers use once, there, rather than again in every unit.
# The compiler's own /usr/include comes last by itself: as -isystem it would come
# before the C++ library's folders and break their #include_next.
function(fw_add_clang_pch pch target folder)
  cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" "OPTIONS;HEADERS")
  set(header ${CMAKE_BINARY_DIR}/${folder}/${pch}.hxx)
  set(output ${header}.pch)
  list(TRANSFORM ARG_HEADERS PREPEND "#include " OUTPUT_VARIABLE lines)
  list(JOIN lines "\n" lines)
  file(CONFIGURE OUTPUT ${header} CONTENT "#pragma once\n${lines}\n")
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(config_flags UNIX_COMMAND
    "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${FW_CLANG} ${config_flags} ${ARG_OPTIONS} -std=c++${CMAKE_CXX_STANDARD} -fPIC
      "-D$<JOIN:$<TARGET_PROPERTY:${pch},COMPILE_DEFINITIONS>,;-D>"
      "$<FILTER:$<TARGET_PROPERTY:${pch},COMPILE_OPTIONS>,INCLUDE,^-D>"
      -isystem "$<JOIN:$<REMOVE_DUPLICATES:$<FILTER:$<TARGET_PROPERTY:${pch},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include$>>,;-isystem;>"
      -fpch-instantiate-templates
      -x c++-header ${header} -o ${output} -MD -MF ${output}.d
    DEPENDS ${header}
    DEPFILE ${output}.d
    COMMENT "Precompiling the clang header ${pch}"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(${target} DEPENDS ${output})
  set_property(TARGET ${pch} PROPERTY FW_CLANG_PCH ${output})
endfunction()

fw_add_pch(fw_pch)
fw_add_pch(fw_pch_widgets LIBRARIES Qt6::Widgets HEADERS ${FW_PCH_WIDGET_HEADERS})

# fw_links_widgets(<target> <variable>): whether the target links the widgets,
# itself or through a library of the tree that does (FW_WIDGETS).
function(fw_links_widgets target variable)
  set(widgets OFF)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link STREQUAL "Qt6::Widgets")
      set(widgets ON)
    elseif(TARGET ${link})
      get_target_property(through ${link} FW_WIDGETS)
      if(through)
        set(widgets ON)
      endif()
    endif()
  endforeach()
  set(${variable} ${widgets} PARENT_SCOPE)
endfunction()

# Targets made in a folder that sets FW_TEST_CODE (tests/) are test code: they
# reuse fw_pch_tests or fw_pch_tests_widgets, which that folder adds.
#
# moc runs only where QObject classes are: test code and programs define none,
# and each target with AUTOMOC on pays a scan and a compiled (empty) unit. A
# library without any turns it off where it is made. A source whose header
# declares such a class includes its moc output at its end, so the output
# compiles in the source's batch over the headers it already has.
function(fw_common_options target)
  get_target_property(type ${target} TYPE)
  if(FW_TEST_CODE OR type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  endif()
  fw_links_widgets(${target} widgets)
  set_property(TARGET ${target} PROPERTY FW_WIDGETS ${widgets})
  set(pch fw_pch)
  if(FW_TEST_CODE)
    set(pch fw_pch_tests)
    target_compile_options(${target} PRIVATE ${FW_WARNINGS} ${FW_TEST_OPTIONS})
  else()
    target_compile_options(${target} PRIVATE ${FW_WARNINGS})
  endif()
  if(widgets)
    string(APPEND pch _widgets)
  endif()
  if(FW_TEST_CODE AND FW_TEST_CODE_CLANG)
    get_target_property(clang_pch ${pch} FW_CLANG_PCH)
    set(launcher ${CMAKE_SOURCE_DIR}/cmake/clang-test-compile.sh ${clang_pch}
      ${CMAKE_CXX_COMPILER_LAUNCHER} ${FW_CLANG} --)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
    add_dependencies(${target} ${pch}_clang)
  else()
    target_precompile_headers(${target} REUSE_FROM ${pch})
    # The moc outputs are included by their sources, so this unit is empty:
    # over the precompiled header it would take a second.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  if(FW_UNITY_BUILD)
    set(batch ${FW_UNITY_BATCH_SIZE})
    if(FW_TEST_CODE)
      set(batch ${FW_TEST_UNITY_BATCH_SIZE})
      set_property(TARGET ${target} PROPERTY JOB_POOL_COMPILE fw_test_compile)
    endif()
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${batch})
    target_compile_options(${target} PRIVATE ${FW_UNITY_WARNINGS})
  endif()
endfunction()

# fw_library_from(<name> <sources> <deps...>): a static library of the given sources.
function(fw_library_from name sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  fw_common_options(${name})
  fw_add_header_checks(${name} "${sources}")
  # Its layer, for fw_check_layer_links.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  set_property(TARGET ${name} PROPERTY FW_LAYER ${folder})
  set_property(GLOBAL APPEND PROPERTY FW_LIBRARIES ${name})
endfunction()

# Stops the configure when a library links one of a higher layer than its own
# (the order of FW_LAYERS); the include check of scripts/check-layers.sh is its twin.
function(fw_check_layer_links)
  get_property(libraries GLOBAL PROPERTY FW_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(own ${library} FW_LAYER)
    list(FIND FW_LAYERS ${own} own_rank)
    get_target_property(links ${library} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(TARGET ${link})
        get_target_property(layer ${link} FW_LAYER)
        if(layer)
          list(FIND FW_LAYERS ${layer} rank)
          if(rank GREATER own_rank)
            message(FATAL_ERROR "${library} (${own}/) links ${link} (${layer}/), a layer above it")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# fw_library(<name> <deps...>): a static library of every .cpp in the current folder.
function(fw_library name)
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  fw_library_from(${name} "${sources}" ${ARGN})
endfunction()

# A unity batch can hide a header that does not include what it uses. Each
# header of a library is therefore also compiled on its own, in one object
# library per library, so such a header fails the build wherever it is.
#
# Where clang and clang-check are installed the check is clang's syntax check
# over a clang copy of the library's precompiled header (the same headers, so a
# check sees what every unit sees): clang reads a precompiled header lazily, so
# a check costs about half as much. The templates the shared headers use are
# instantiated once, in that header, rather than again at the end of every check.
# A check of the tree rather than a part of the program: .ci/run turns it on.
option(FW_CHECK_HEADERS "Compile every header of the libraries by itself" OFF)
set(FW_HEADER_CHECK_GROUP 16)
find_program(FW_CLANG_CHECK NAMES clang-check clang-check-14)

if(FW_CHECK_HEADERS AND FW_CLANG AND FW_CLANG_CHECK)
  fw_add_clang_pch(fw_pch fw_pch_check header_checks HEADERS ${FW_PCH_HEADERS})
  fw_add_clang_pch(fw_pch_widgets fw_pch_widgets_check header_checks
    HEADERS ${FW_PCH_HEADERS} ${FW_PCH_WIDGET_HEADERS})
endif()

function(fw_add_header_checks library sources)
  if(NOT FW_CHECK_HEADERS)
    return()
  endif()
  set(checks)
  foreach(file ${sources})
    if(NOT file MATCHES "\\.h$")
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    string(MAKE_C_IDENTIFIER ${relative} stem)
    set(check ${CMAKE_BINARY_DIR}/header_checks/${stem}.cpp)
    if(NOT EXISTS ${check})
      file(WRITE ${check} "#include \"${relative}\"\n")
    endif()
    list(APPEND checks ${check})
  endforeach()
  if(NOT checks)
    return()
  endif()
  # The library's own precompiled header, so that a check sees what its units see.
  set(pch fw_pch)
  get_target_property(widgets ${library} FW_WIDGETS)
  if(widgets)
    set(pch fw_pch_widgets)
  endif()
  get_target_property(check_pch ${pch} FW_CLANG_PCH)
  if(NOT check_pch)
    add_library(${library}_headers OBJECT ${checks})
    target_link_libraries(${library}_headers PRIVATE ${library})
    target_compile_options(${library}_headers PRIVATE ${FW_WARNINGS})
    set_target_properties(${library}_headers PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_precompile_headers(${library}_headers REUSE_FROM ${pch})
    return()
  endif()
  # A group of checks is one clang-check process (a clang start costs about
  # as much as a check), each check still a unit of its own, with the flags of
  # a unit that links the library: its own folders with -I (their warnings
  # count), the others' as system folders. clang-check reads each unit's
  # command from the group's compilation database.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(config_flags UNIX_COMMAND
    "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  set(definitions "$<TARGET_PROPERTY:${library},INTERFACE_COMPILE_DEFINITIONS>")
  set(folders "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>>")
  set(own "$<FILTER:${folders},INCLUDE,^${CMAKE_SOURCE_DIR}/?$>")
  set(system "$<FILTER:$<FILTER:${folders},EXCLUDE,^${CMAKE_SOURCE_DIR}/?$>,EXCLUDE,^/usr/include$>")
  set(q "\", \"")
  string(JOIN "${q}" plain ${FW_CLANG} ${config_flags} ${FW_WARNINGS}
    -std=c++${CMAKE_CXX_STANDARD} -fPIC -include-pch ${check_pch})
  set(arguments "\"${plain}$<$<BOOL:${definitions}>:${q}-D$<JOIN:${definitions},${q}-D>>$<$<BOOL:${own}>:${q}-I$<JOIN:${own},${q}-I>>$<$<BOOL:${system}>:${q}-isystem${q}$<JOIN:${system},${q}-isystem${q}>>")
  set(stamps)
  list(LENGTH checks count)
  math(EXPR last "${count} - 1")
  foreach(first RANGE 0 ${last} ${FW_HEADER_CHECK_GROUP})
    list(SUBLIST checks ${first} ${FW_HEADER_CHECK_GROUP} group)
    set(folder ${CMAKE_BINARY_DIR}/header_checks/${library}_${first})
    set(entries)
    foreach(check ${group})
      # Each unit's dependencies, which the group's stamp then lists.
      list(APPEND entries "{\"directory\": \"${CMAKE_BINARY_DIR}\", \"file\": \"${check}\", \"arguments\": [${arguments}${q}-Xclang${q}-dependency-file${q}-Xclang${q}${check}.d${q}-Wp,-MT,check${q}-c${q}${check}\"]}")
    endforeach()
    string(JOIN ",\n" entries ${entries})
    file(GENERATE OUTPUT ${folder}/compile_commands.json CONTENT "[\n${entries}\n]\n")
    set(stamp ${folder}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_SOURCE_DIR}/cmake/check-headers.sh ${FW_CLANG_CHECK} ${folder} ${stamp} ${group}
      DEPENDS ${group} ${check_pch} ${folder}/compile_commands.json ${CMAKE_SOURCE_DIR}/cmake/check-headers.sh
      DEPFILE ${stamp}.d
      COMMENT "Checking the headers of ${library} (${first}..)"
      VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(${library}_headers ALL DEPENDS ${stamps})
  add_dependencies(${library}_headers ${pch}_check)
endfunction()

# fw_test(<name> <folder> <deps...> [ENVIRONMENT <VAR=value>...]): one GoogleTest
# program of every .cpp in a test folder, a ctest test for each of its suites;
# the variables go to its tests alone.
function(fw_test name folder)
  cmake_parse_arguments(PARSE_ARGV 2 FW_TEST "" "" "ENVIRONMENT")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${FW_TEST_UNPARSED_ARGUMENTS})
  fw_common_options(${name})
  # The suites are listed when ctest starts, from the program as built.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  set(environment QT_QPA_PLATFORM=offscreen ${FW_TEST_ENVIRONMENT})
  file(GENERATE OUTPUT ${include} CONTENT
"set(FW_SUITES_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(FW_SUITES_FILE [==[${suites}]==])
set(FW_SUITES_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(FW_SUITES_ENVIRONMENT [==[${environment}]==])
set(FW_SUITES_CMAKE [==[${CMAKE_COMMAND}]==])
if(NOT EXISTS \"\${FW_SUITES_PROGRAM}\")
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS \"\${FW_SUITES_FILE}\" OR \"\${FW_SUITES_PROGRAM}\" IS_NEWER_THAN \"\${FW_SUITES_FILE}\"
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${FW_SUITES_FILE}\")
  include([==[${CMAKE_SOURCE_DIR}/cmake/FwSuiteTests.cmake]==])
endif()
include(\"\${FW_SUITES_FILE}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
