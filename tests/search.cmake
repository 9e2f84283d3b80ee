# Tests of finding carriers: the search engine, the search dialog, the lists and the browse
# dialog.
rf_test(search_lists_test SOURCES unit/search_lists_test.cpp LIBS rf_search)
