# Tests of the genre dialogs, played through the headless display.
rf_acceptance_test(genre_dialogs_test SOURCES acceptance/genre_dialogs_test.cpp LIBS rf_common)
