# Tests of the scripted user: the scenario format, and scenarios played end to end against
# rfgui-demo.
rf_test(headless_scenario_test SOURCES unit/headless_scenario_test.cpp LIBS rf_gui)
add_dependencies(headless_scenario_test rfgui-demo)
