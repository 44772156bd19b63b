target_sources(vsk_reports PRIVATE ${CMAKE_CURRENT_LIST_DIR}/creature_report.cpp)
