vsk_add_test(vsk_city_report_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/city_report_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/city_reader_test.cpp LIBS vsk_test_main)
