vsk_add_test(vsk_weapon_form_test SOURCES armory_test.cpp LIBS vsk_weapon_ui vsk_app_ui vsk_ui_test_main Qt6::Test)
add_executable(vsk_weapon_faults_test ${CMAKE_CURRENT_LIST_DIR}/armory_faults_test.cpp)
target_link_libraries(vsk_weapon_faults_test PRIVATE vsk_weapon_ui vsk_ui_test_main)
# On the smallest screen the editors are made for, where a message box too wide would show.
gtest_discover_tests(vsk_weapon_faults_test DISCOVERY_TIMEOUT 60 TIMEOUT 120 PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/small_screen.json")
