# Tests of printing: the LPT1 channel and port, the printer selection, the list options and
# page layout, the grouped lists and the track and search-result prints.
rf_test(printer_port_test
  SOURCES unit/platform_printer_port_test.cpp
  LIBS rf_platform)
rf_test(printer_selection_test SOURCES unit/printer_selection_test.cpp LIBS rf_printing)
rf_test(printer_selection_dialog_test SOURCES acceptance/printer_selection_test.cpp
        LIBS rf_printing)
add_dependencies(printer_selection_dialog_test rf_data)
