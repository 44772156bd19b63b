# The program as a Windows user gets it, in <build>/deploy: the .exe, the Qt DLLs and plugins it
# loads, the MinGW runtime, all stripped; nothing else. Which DLLs those are, CMake's runtime
# dependency walk finds when the folder is made (deploy_folder.cmake).
set(VSK_DEPLOY_DIR ${CMAKE_BINARY_DIR}/deploy)
# Where the MinGW runtime's DLLs are: beside each of them, as the compiler says.
set(_vsk_runtime_dirs)
foreach(_dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
                  OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
    message(FATAL_ERROR "The MinGW runtime's ${_dll} is not where the compiler says")
  endif()
  get_filename_component(_folder ${_path} DIRECTORY)
  list(APPEND _vsk_runtime_dirs ${_folder})
endforeach()
list(REMOVE_DUPLICATES _vsk_runtime_dirs)
if(NOT CMAKE_OBJDUMP)
  message(FATAL_ERROR "No objdump for Windows programs (x86_64-w64-mingw32-objdump)")
endif()

# The Debian source the Qt was built from, for the licence notes of the downloads.
if(EXISTS ${QT6_INSTALL_PREFIX}/.complete)
  file(STRINGS ${QT6_INSTALL_PREFIX}/.complete _vsk_qt_source LIMIT_COUNT 1)
  string(REGEX REPLACE "^qt6-base " "" _vsk_qt_source "${_vsk_qt_source}")
  file(WRITE ${CMAKE_BINARY_DIR}/qt-source-version "${_vsk_qt_source}\n")
endif()

# What the program's build puts beside the program file for it to load (the bundled faces and
# their licence), by name in that folder.
set(_vsk_companions)
if(COMMAND vsk_bundle_fonts)
  list(APPEND _vsk_companions Blankenburg_UNZ1A.ttf Blankenburg_UNZ1A-copyright.txt)
endif()
if(COMMAND vsk_bundle_qt_texts)
  list(APPEND _vsk_companions qtbase_de.qm)
endif()

if(NOT CMAKE_STRIP)
  message(FATAL_ERROR "No strip for Windows programs (x86_64-w64-mingw32-strip)")
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/deploy.stamp
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vsk-utilities> -DQT=${QT6_INSTALL_PREFIX}
          "-DRUNTIME_DIRS=${_vsk_runtime_dirs}" -DOBJDUMP=${CMAKE_OBJDUMP} "-DCOMPANIONS=${_vsk_companions}" -DSTRIP=${CMAKE_STRIP} -DOUT=${VSK_DEPLOY_DIR} -DSTAMP=${CMAKE_BINARY_DIR}/deploy.stamp
          -P ${CMAKE_CURRENT_LIST_DIR}/deploy_folder.cmake
  DEPENDS vsk-utilities ${CMAKE_CURRENT_LIST_DIR}/deploy_folder.cmake ${CMAKE_CURRENT_LIST_DIR}/runtime_dlls.cmake
  COMMENT "Deploy folder ${VSK_DEPLOY_DIR}"
  VERBATIM)
add_custom_target(vsk_deploy ALL DEPENDS ${CMAKE_BINARY_DIR}/deploy.stamp)

# The deployed program file read back on Windows: version, icon, manifest, window subsystem.
if(VSK_BUILD_TESTS)
  add_executable(vsk_program_file_test ${CMAKE_CURRENT_LIST_DIR}/program_file_test.cpp)
  set_target_properties(vsk_program_file_test PROPERTIES AUTOMOC OFF
    CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
  target_link_libraries(vsk_program_file_test PRIVATE GTest::gtest_main version)
  target_compile_definitions(vsk_program_file_test PRIVATE
    VSK_PROGRAM_FILE=L"${VSK_DEPLOY_DIR}/vsk-utilities.exe"
    VSK_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} VSK_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    VSK_VERSION_PATCH=${PROJECT_VERSION_PATCH} VSK_VERSION_TWEAK=${PROJECT_VERSION_TWEAK}
    VSK_VERSION_TEXT=L"${PROJECT_VERSION}" "VSK_COMPANY_NAME=L\"${VSK_COPYRIGHT_HOLDER}\"" UNICODE _UNICODE)
  add_dependencies(vsk_program_file_test vsk_deploy)
  add_test(NAME vsk_program_file_test COMMAND vsk_program_file_test)
  set_tests_properties(vsk_program_file_test PROPERTIES LABELS windows TIMEOUT 300)
endif()
