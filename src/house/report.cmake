target_sources(vsk_reports PRIVATE ${CMAKE_CURRENT_LIST_DIR}/house_report.cpp)
