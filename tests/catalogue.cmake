# Tests of the collection's documents: the statistics and their charts, the catalogue file and
# rfkatalog.
rf_test(catalogue_statistics_test SOURCES unit/catalogue_statistics_test.cpp LIBS rf_catalogue)
rf_acceptance_test(catalogue_program_test SOURCES acceptance/catalogue_program_test.cpp
                   LIBS rf_common)
rf_test(catalogue_file_test SOURCES unit/catalogue_file_test.cpp LIBS rf_rfkatalog)
