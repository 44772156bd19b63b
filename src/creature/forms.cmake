add_library(vsk_creature_ui STATIC creatures.cpp creatures.h creatures_controls.h)
target_link_libraries(vsk_creature_ui PUBLIC vsk_forms vsk_reports)
target_link_libraries(vsk_ui INTERFACE vsk_creature_ui)
