# Included from tests/gui: the window's "Copy all" against tovaro-report, over one fixture tree.
tovaro_qtest(gui_report_clipboard test_report_clipboard.cpp)
target_compile_definitions(gui_report_clipboard PRIVATE
    TOVARO_REPORT_EXE="$<TARGET_FILE:tovaro-report>" TOVARO_FIXTURES="${TOVARO_FIXTURES}")
add_dependencies(gui_report_clipboard tovaro-report)
# Where the assets lie, so the window starts without its fallback warnings.
add_dependencies(gui_report_clipboard tovaro_assets)
set_tests_properties(gui_report_clipboard PROPERTIES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/share/tovaro-ultimate-tool)
