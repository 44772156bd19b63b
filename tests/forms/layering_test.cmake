# The toolkit builds windows from tables and knows no editor and no application: nothing in
# src/forms includes a header from src/app, an editor's folder or the application's information.
set(pattern "#include[ \t]*[\"<](app|weapon|creature|city|house)/|#include[ \t]*[\"<]vsk/app_info\\.h")

string(REGEX MATCH "${pattern}" caught "#include \"weapon/armory.h\"")
if(NOT caught)
  message(FATAL_ERROR "the layering check does not recognise an editor's include")
endif()

file(GLOB sources ${SOURCE}/forms/*.h ${SOURCE}/forms/*.cpp)
list(LENGTH sources count)
if(count LESS 10)
  message(FATAL_ERROR "the layering check found only ${count} files in ${SOURCE}/forms")
endif()
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "${pattern}")
  foreach(line IN LISTS includes)
    message(SEND_ERROR "${source}: ${line}")
  endforeach()
endforeach()
