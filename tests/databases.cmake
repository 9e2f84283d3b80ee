# Tests of the configuration files and the database file dialogs: the file functions as units
# over a temporary directory, the dialogs as a person uses them through the headless display.
rf_test(shell_files_test SOURCES unit/shell_files_test.cpp LIBS rf_shell)
rf_test(shell_file_name_test SOURCES unit/shell_file_name_test.cpp LIBS rf_shell)
rf_test(database_check_test SOURCES acceptance/database_check_test.cpp LIBS rf_shell)
add_dependencies(database_check_test rf_data)
rf_acceptance_test(database_dialogs_test SOURCES acceptance/database_dialogs_test.cpp
                   LIBS rf_common)
rf_acceptance_test(database_demo_test SOURCES acceptance/database_demo_test.cpp LIBS rf_common)
add_dependencies(database_demo_test make_demo_collection)
target_compile_definitions(database_demo_test
  PRIVATE MAKE_DEMO_COLLECTION="$<TARGET_FILE:make_demo_collection>")
rf_acceptance_test(stop_signals_test SOURCES acceptance/stop_signals_test.cpp LIBS rf_common rf_platform
                   SLOW "*")
# A second catalogue on an open database: real rfwin runs beside a lock this process or a child
# of it holds, and an App of this process through the replacements.
rf_acceptance_test(database_lock_test SOURCES acceptance/database_lock_test.cpp
                   LIBS rf_program rf_disk_faults)
add_dependencies(database_lock_test rf_data)
