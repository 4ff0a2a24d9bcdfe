# Windows tests, run under Wine in a prefix of this build tree (<build>/wineprefix), which the
# first test makes and the last one ends, so a test run leaves no Wine process behind.
set(TOVARO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(TOVARO_WINE_PREFIX_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh)

add_test(NAME wine_prefix_create COMMAND ${TOVARO_WINE_PREFIX_SCRIPT} create ${TOVARO_WINEPREFIX})
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
add_test(NAME wine_prefix_stop COMMAND ${TOVARO_WINE_PREFIX_SCRIPT} stop ${TOVARO_WINEPREFIX})
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 60)

# The client against Wine's WMI, the VARIANT table, OS facts, the registry mend, the launcher.
tovaro_gtest(windows_tests ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(windows_tests PRIVATE ${PROJECT_SOURCE_DIR}/app/win32/launch_windows.cpp
                                     ${PROJECT_SOURCE_DIR}/app/win32/wide_text.cpp)
target_link_libraries(windows_tests PRIVATE sysinfo_recorded)  # which files a recording opens

set(tovaro_wine_tests unit_tests windows_tests)

# The dump tool: one line per value, and a line for a namespace that cannot be opened.
add_test(NAME wmi_dump_shape COMMAND wmi_dump)
set_tests_properties(wmi_dump_shape PROPERTIES PASS_REGULAR_EXPRESSION
    "root\\\\cimv2 Win32_Processor\\[0\\]\\.Name = \"[^\"\n]+\".*root\\\\cimv2 Win32_VideoController\\[0\\]\\.AdapterRAM = [0-9]+")
add_test(NAME wmi_dump_unknown_namespace COMMAND wmi_dump "root\\nonexistent")
set_tests_properties(wmi_dump_unknown_namespace PROPERTIES PASS_REGULAR_EXPRESSION
    "root\\\\nonexistent: cannot be opened: .*0x8004100E")
list(APPEND tovaro_wine_tests wmi_dump_shape wmi_dump_unknown_namespace)

# The four views as text and the JSON: tovaro-report.exe, in tests/report.

foreach(test ${tovaro_wine_tests})
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 180)
endforeach()
