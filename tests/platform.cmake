rf_test(platform_test
  SOURCES unit/platform_clock_test.cpp unit/platform_console_test.cpp unit/platform_failure_test.cpp
          unit/platform_files_test.cpp unit/platform_record_file_test.cpp
  LIBS rf_platform)
# Failing system calls for the tests of what the program does when the disk fails midway.
add_library(rf_disk_faults STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/disk_faults.cpp)
target_include_directories(rf_disk_faults PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rf_disk_faults PUBLIC rf_platform)
rf_test(platform_disk_faults_test SOURCES unit/platform_disk_faults_test.cpp
  LIBS rf_disk_faults rf_platform)
# Every whole-file operation and both record writes, played in this process while the disk fails.
rf_test(disk_faults_test SOURCES acceptance/disk_faults_test.cpp
  LIBS rf_program rf_converter rf_disk_faults
  SLOW "Operations/DiskFaultsDuring.*/printer_spool")
add_dependencies(disk_faults_test rf_data)
