add_library(vsk_house_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/house_pages.cpp ${CMAKE_CURRENT_LIST_DIR}/house_pages.h ${CMAKE_CURRENT_LIST_DIR}/house_page_controls.h)
target_link_libraries(vsk_house_ui PUBLIC vsk_forms vsk_reports)
target_link_libraries(vsk_ui INTERFACE vsk_house_ui)
