# Tests of the resource-file parser and of the resource files the programs ship.
rf_test(resources_parser_test SOURCES unit/resources_parser_test.cpp LIBS rf_gui_resources)
rf_test(resources_files_test SOURCES unit/resources_files_test.cpp
        LIBS rf_gui_resources rf_common)
add_dependencies(resources_files_test rf_data)
