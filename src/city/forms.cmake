add_library(vsk_city_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/city_pages.cpp ${CMAKE_CURRENT_LIST_DIR}/city_pages.h ${CMAKE_CURRENT_LIST_DIR}/city_page_controls.h)
target_link_libraries(vsk_city_ui PUBLIC vsk_forms vsk_reports)
target_link_libraries(vsk_ui INTERFACE vsk_city_ui)
