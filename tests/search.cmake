# Tests of finding carriers: the search engine, the search dialog, the lists and the browse
# dialog.
rf_test(search_lists_test SOURCES unit/search_lists_test.cpp LIBS rf_search)
rf_test(search_engine_test SOURCES unit/search_engine_test.cpp LIBS rf_search)
add_dependencies(search_engine_test rf_data)
rf_test(search_hit_list_test SOURCES unit/search_hit_list_test.cpp LIBS rf_search)
rf_test(browse_test SOURCES acceptance/browse_test.cpp LIBS rf_search)
add_dependencies(browse_test rf_data)
rf_acceptance_test(search_test SOURCES acceptance/search_test.cpp LIBS rf_common)
