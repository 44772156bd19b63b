# The DLLs a Windows program loads, found by CMake's runtime dependency walk
# (file(GET_RUNTIME_DEPENDENCIES) with MinGW's objdump) as Windows finds them: the DLLs Windows
# itself provides are never looked for, and names are compared without regard to case.
include_guard(GLOBAL)

set(VSK_WINDOWS_SYSTEM_DLLS
  advapi32 authz bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 d3d12 d3d9 dcomp dwmapi dwrite
  dxgi gdi32 gdiplus imm32 iphlpapi kernel32 mpr msimg32 msvcrt ncrypt netapi32 ntdll ole32 oleacc
  oleaut32 opengl32 rpcrt4 secur32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version
  winmm winspool ws2_32 wtsapi32)

# vsk_runtime_dlls(<found-var> <missing-var> OBJDUMP <objdump> SCRATCH <folder>
#                  [EXECUTABLES <file>...] [MODULES <file>...] DIRECTORIES <folder>...)
# found: the DLLs the files load, recursively, as real paths; missing: the names (lower case) of
# those in none of the folders. The walk looks the names up in lower case; on a file system that
# minds case it is shown each folder through SCRATCH, a view of links named in lower case.
function(vsk_runtime_dlls found missing)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "OBJDUMP;SCRATCH" "EXECUTABLES;MODULES;DIRECTORIES")
  file(REMOVE_RECURSE ${arg_SCRATCH})
  set(_views)
  set(_index 0)
  foreach(_folder IN LISTS arg_DIRECTORIES)
    set(_view ${arg_SCRATCH}/${_index})
    math(EXPR _index "${_index} + 1")
    file(MAKE_DIRECTORY ${_view})
    file(GLOB _entries LIST_DIRECTORIES false ${_folder}/*.dll ${_folder}/*.DLL ${_folder}/*.Dll)
    foreach(_entry IN LISTS _entries)
      get_filename_component(_name ${_entry} NAME)
      string(TOLOWER "${_name}" _lower)
      if(NOT EXISTS ${_view}/${_lower})
        file(CREATE_LINK ${_entry} ${_view}/${_lower} SYMBOLIC)
      endif()
    endforeach()
    list(APPEND _views ${_view})
  endforeach()

  set(_system "^api-ms-" "^ext-ms-")
  foreach(_dll IN LISTS VSK_WINDOWS_SYSTEM_DLLS)
    list(APPEND _system "^${_dll}\\.dll$")
  endforeach()
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${arg_OBJDUMP})
  set(_walk)
  if(arg_EXECUTABLES)
    list(APPEND _walk EXECUTABLES ${arg_EXECUTABLES})
  endif()
  if(arg_MODULES)
    list(APPEND _walk MODULES ${arg_MODULES})
  endif()
  file(GET_RUNTIME_DEPENDENCIES ${_walk}
    DIRECTORIES ${_views}
    PRE_EXCLUDE_REGEXES ${_system}
    RESOLVED_DEPENDENCIES_VAR _resolved
    UNRESOLVED_DEPENDENCIES_VAR _unresolved
    CONFLICTING_DEPENDENCIES_PREFIX _conflict)
  if(_conflict_FILENAMES)
    list(GET _conflict_FILENAMES 0 _name)
    message(FATAL_ERROR "${_name} is found twice: ${_conflict_${_name}}")
  endif()
  set(_real)
  foreach(_file IN LISTS _resolved)
    file(REAL_PATH ${_file} _path)
    list(APPEND _real ${_path})
  endforeach()
  list(REMOVE_DUPLICATES _real)
  list(SORT _real)
  file(REMOVE_RECURSE ${arg_SCRATCH})
  set(${found} ${_real} PARENT_SCOPE)
  set(${missing} ${_unresolved} PARENT_SCOPE)
endfunction()

# vsk_imported_as(<var> <objdump> <file> <lower-case name>): the name as <file> spells its import
# of the DLL, for a message; empty when it imports no such DLL.
function(vsk_imported_as var objdump file lower)
  execute_process(COMMAND ${objdump} -p ${file} OUTPUT_VARIABLE _dump ERROR_QUIET)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" _imports "${_dump}")
  set(_spelt "")
  foreach(_import IN LISTS _imports)
    string(REGEX REPLACE "^DLL Name: " "" _name "${_import}")
    string(STRIP "${_name}" _name)
    string(TOLOWER "${_name}" _name_lower)
    if(_name_lower STREQUAL lower)
      set(_spelt "${_name}")
      break()
    endif()
  endforeach()
  set(${var} "${_spelt}" PARENT_SCOPE)
endfunction()
