vsk_add_test(vsk_creature_form_test SOURCES creatures_test.cpp LIBS vsk_creature_ui vsk_app_ui vsk_ui_test_main Qt6::Test)
