vsk_add_test(vsk_creature_report_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/creature_report_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/creature_reader_test.cpp LIBS vsk_test_main)
