# Tests of the GUI service: the model's semantics, the service operations, the file dialogs and
# the bitmap reader.
rf_test(gui_model_test SOURCES unit/gui_model_test.cpp LIBS rf_gui_model)
rf_test(gui_typing_test SOURCES unit/gui_typing_test.cpp LIBS rf_gui_model)
rf_test(gui_service_test SOURCES unit/gui_service_test.cpp LIBS rf_gui)
add_dependencies(gui_service_test rfgui_demo_data)
rf_test(gui_file_dialog_test SOURCES unit/gui_file_dialog_test.cpp LIBS rf_gui)
rf_test(gui_bitmap_test SOURCES unit/gui_bitmap_test.cpp LIBS rf_gui)
rf_test(gui_printer_pages_test SOURCES unit/gui_printer_pages_test.cpp LIBS rf_gui_printer_pages)
