# Tests of the web display: who may use it, and the messages between it and its page.
# The page's socket as the tests drive it, compiled once for all of them.
add_library(rf_test_page_socket STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/page_socket.cpp)
target_include_directories(rf_test_page_socket PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rf_test_page_socket PUBLIC rf_gui_web)

rf_test(web_test
  SOURCES unit/web_access_test.cpp unit/web_browser_test.cpp unit/web_protocol_test.cpp
          unit/web_server_test.cpp
  LIBS rf_gui_web rf_gui_resources rf_test_page_socket
  SLOW "WebDisplay.InputsTheModelRefusesAreLoggedAFewTimesThenCounted")
rf_test(web_printer_document_test SOURCES unit/web_printer_document_test.cpp LIBS rf_gui_web)

# What a page that floods, lags or never reads, and too many connections, may cost.
rf_test(web_limits_test SOURCES unit/web_limits_test.cpp LIBS rf_gui_web rf_test_page_socket
        SLOW "Lagging.APageThatNeverReadsIsCutOffAndItsMemoryReturns:WebLimits.*")
# The display under load and attack from this machine, a few seconds per case.
rf_test(web_load_test SOURCES unit/web_load_test.cpp LIBS rf_gui_web rf_test_page_socket SLOW "*")

# Every window of the named resource files, one at a time, for the browser tests of how texts
# and lists are drawn.
add_executable(rf-show-dialogs ${CMAKE_CURRENT_SOURCE_DIR}/support/show_dialogs.cpp)
target_include_directories(rf-show-dialogs PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rf-show-dialogs PRIVATE rf_gui rf_gui_resources rf_common)
add_dependencies(rf-show-dialogs rf_data)
