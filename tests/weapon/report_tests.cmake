vsk_add_test(vsk_weapon_report_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/weapon_report_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapon_reader_test.cpp LIBS vsk_test_main)
