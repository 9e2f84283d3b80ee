# Tests of the genre dialogs, played through the headless display.
