rf_test(platform_test
  SOURCES unit/platform_clock_test.cpp unit/platform_console_test.cpp unit/platform_failure_test.cpp
          unit/platform_files_test.cpp unit/platform_record_file_test.cpp
  LIBS rf_platform)
