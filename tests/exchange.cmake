# The exchange's export, import and their mappings, over databases in temporary directories.
rf_test(exchange_test SOURCES unit/exchange_test.cpp LIBS rf_exchange)
