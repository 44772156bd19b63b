vsk_add_test(vsk_house_form_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/house_pages_test.cpp LIBS vsk_house_ui vsk_city_ui vsk_ui_test_main)
