# Tests of the shell: box texts and help parsing as units, the program as a person uses it.
rf_test(shell_unit_test
  SOURCES unit/shell_box_texts_test.cpp unit/shell_help_test.cpp unit/shell_dialog_loop_test.cpp
  LIBS rf_shell)
rf_acceptance_test(shell_acceptance_test
  SOURCES acceptance/shell_startup_test.cpp acceptance/shell_command_loop_test.cpp
          acceptance/shell_help_test.cpp)
# rfwin ending on a failure that none of its features handles.
rf_acceptance_test(program_failure_test SOURCES acceptance/program_failure_test.cpp)
