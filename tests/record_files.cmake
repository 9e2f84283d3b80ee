# Tests of the whole-file operations: deleting a record and the two sorts.
rf_test(list_sort_test SOURCES acceptance/list_sort_test.cpp LIBS rf_records)
# Killed children of this test process: the box of the sort needs the resource files.
rf_test(crash_safety_test
        SOURCES acceptance/crash_safety_test.cpp acceptance/crash_trials_sanitizer.cpp
        LIBS rf_records rf_exchange SLOW "Operations/CrashSafetyOf.*")
add_dependencies(crash_safety_test rf_data)
# The same for save as, the genre file, rfconv, the printer spool and the record writes.
rf_test(whole_file_crash_test
        SOURCES acceptance/whole_file_crash_test.cpp acceptance/crash_trials_sanitizer.cpp
        LIBS rf_printing rf_converter SLOW "*")
add_dependencies(whole_file_crash_test rf_data)
