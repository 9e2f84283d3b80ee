# Tests of printing: the LPT1 channel and port, the printer selection, the list options and
# page layout, the grouped lists and the track and search-result prints.
rf_test(printer_port_test
  SOURCES unit/platform_printer_port_test.cpp
  LIBS rf_platform)
