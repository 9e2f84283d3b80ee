rf_test(record_store_test SOURCES unit/record_store_test.cpp LIBS rf_store)
# The record dialogs as a person uses them, through the headless display.
rf_acceptance_test(title_entry_test SOURCES acceptance/title_entry_test.cpp LIBS rf_common)
rf_acceptance_test(keyboard_entry_test SOURCES acceptance/keyboard_entry_test.cpp LIBS rf_common)
rf_test(record_change_test SOURCES acceptance/record_change_test.cpp LIBS rf_records)
add_dependencies(record_change_test rf_data)
rf_acceptance_test(database_sort_test SOURCES acceptance/database_sort_test.cpp LIBS rf_common)
