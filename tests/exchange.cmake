# The exchange's export, import and their mappings, over databases in temporary directories.
rf_test(exchange_test SOURCES unit/exchange_test.cpp LIBS rf_exchange)
# The export and import dialogs as a person uses them, through the headless display.
rf_acceptance_test(exchange_dialogs_test SOURCES acceptance/exchange_test.cpp LIBS rf_common
                   SLOW "Exchange.AnImportPastTheLastRecordNumberIsRefusedWithTheNumbers")
# rfcsv, the real program.
rf_test(rfcsv_test SOURCES unit/rfcsv_test.cpp)
add_dependencies(rfcsv_test rfcsv)
target_compile_definitions(rfcsv_test PRIVATE RFCSV_PATH="$<TARGET_FILE:rfcsv>")
