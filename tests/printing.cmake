# Tests of printing: the LPT1 channel and port, the printer selection, the list options and
# page layout, the grouped lists and the track and search-result prints.
rf_test(printer_port_test
  SOURCES unit/platform_printer_port_test.cpp
  LIBS rf_platform)
rf_test(printer_selection_test SOURCES unit/printer_selection_test.cpp LIBS rf_printing)
rf_test(printer_selection_dialog_test SOURCES acceptance/printer_selection_test.cpp
        LIBS rf_printing)
add_dependencies(printer_selection_dialog_test rf_data)
rf_test(printed_lists_test SOURCES acceptance/printed_lists_test.cpp LIBS rf_printing rf_disk_faults
        SLOW "Printing.AFullDatabaseIsListedToItsLastCarrier")
add_dependencies(printed_lists_test rf_data)
rf_test(list_options_test SOURCES acceptance/list_options_test.cpp LIBS rf_printing)
add_dependencies(list_options_test rf_data)
rf_test(start_record_list_test SOURCES acceptance/start_record_list_test.cpp LIBS rf_printing)
add_dependencies(start_record_list_test rf_data)
rf_test(search_print_test SOURCES acceptance/search_print_test.cpp LIBS rf_printing)
add_dependencies(search_print_test rf_data)
rf_acceptance_test(printing_program_test SOURCES acceptance/printing_program_test.cpp LIBS rf_common)
rf_test(printer_channel_test SOURCES unit/printer_channel_test.cpp LIBS rf_printing rf_disk_faults)
