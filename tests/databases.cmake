# Tests of the configuration files and the database file dialogs: the file functions as units
# over a temporary directory, the dialogs as a person uses them through the headless display.
rf_test(shell_files_test SOURCES unit/shell_files_test.cpp LIBS rf_app)
