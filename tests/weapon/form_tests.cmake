vsk_add_test(vsk_weapon_form_test SOURCES armory_test.cpp LIBS vsk_weapon_ui vsk_app_ui vsk_ui_test_main Qt6::Test)
vsk_add_test(vsk_weapon_faults_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/armory_faults_test.cpp LIBS vsk_weapon_ui vsk_ui_test_main)
