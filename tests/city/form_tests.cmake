vsk_add_test(vsk_city_form_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/city_pages_test.cpp LIBS vsk_city_ui vsk_weapon_ui vsk_ui_test_main)
