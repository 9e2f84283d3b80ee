# The include graph of the product code held to the layers of the design.
rf_test(layers_test SOURCES unit/layers_test.cpp)
