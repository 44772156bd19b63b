# cmake -DGZIP=<gzip> -DIN=<file> -DOUT=<file.gz> -P gzip.cmake
# Debian's way for documentation: best compression, no file name and no time stamp inside, so the
# same text always gives the same bytes.
execute_process(COMMAND "${GZIP}" -9 -n -c "${IN}" OUTPUT_FILE "${OUT}.tmp" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}.tmp")
  message(FATAL_ERROR "gzip could not compress ${IN}: ${result}")
endif()
file(RENAME "${OUT}.tmp" "${OUT}")
