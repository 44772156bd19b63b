vsk_add_test(vsk_house_report_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/house_report_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/house_reader_test.cpp LIBS vsk_test_main)
