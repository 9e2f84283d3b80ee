rf_test(common_test
  SOURCES unit/common_amount_test.cpp unit/common_carrier_test.cpp unit/common_cp437_test.cpp
          unit/common_picture_test.cpp unit/common_program_info_test.cpp
          unit/common_text_test.cpp
  LIBS rf_common)
