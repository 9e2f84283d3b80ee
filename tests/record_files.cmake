# Tests of the whole-file operations: deleting a record and the two sorts.
rf_test(list_sort_test SOURCES acceptance/list_sort_test.cpp LIBS rf_records)
# Killed children of this test process: the box of the sort needs the resource files.
rf_test(crash_safety_test SOURCES acceptance/crash_safety_test.cpp LIBS rf_records)
add_dependencies(crash_safety_test rf_data)
