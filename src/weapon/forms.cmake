add_library(vsk_weapon_ui STATIC armory.cpp armory.h armory_controls.h)
target_link_libraries(vsk_weapon_ui PUBLIC vsk_forms vsk_reports)
target_link_libraries(vsk_ui INTERFACE vsk_weapon_ui)
