# Tests of the whole-file operations: deleting a record and the two sorts.
rf_test(list_sort_test SOURCES acceptance/list_sort_test.cpp LIBS rf_records)
