rf_test(rfconv_test SOURCES unit/rfconv_test.cpp LIBS rf_converter)
add_dependencies(rfconv_test rfconv)
target_compile_definitions(rfconv_test PRIVATE RFCONV_PATH="$<TARGET_FILE:rfconv>")
