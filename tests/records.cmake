rf_test(record_store_test SOURCES unit/record_store_test.cpp LIBS rf_record_store)
