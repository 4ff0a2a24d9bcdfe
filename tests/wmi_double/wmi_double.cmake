# The WMI double: an in-process COM server that the checks register in the Wine prefix as the
# WMI locator, so the unmodified programs read a recorded Windows machine through real COM.
# Test-only: never installed.
add_library(wmi_double SHARED
    ${CMAKE_CURRENT_LIST_DIR}/com_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dll_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/query.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recording.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wmi_double.def)
set_target_properties(wmi_double PROPERTIES PREFIX "" OUTPUT_NAME wmi_double)
target_link_libraries(wmi_double PRIVATE tovaro_json ole32 oleaut32 wbemuuid uuid)

# The real tovaro-report.exe against each recorded machine: the text worked out by hand.
if(TARGET tovaro-report)
    foreach(fixture laptop desktop vm realnet)
        add_test(NAME wmi_double_report_${fixture}
                 COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_report.sh ${fixture})
        set_tests_properties(wmi_double_report_${fixture} PROPERTIES
            ENVIRONMENT "TOVARO_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;TOVARO_WMI_DOUBLE_DLL=$<TARGET_FILE:wmi_double>;TOVARO_REPORT_EXE=$<TARGET_FILE:tovaro-report>"
            FIXTURES_REQUIRED wine_prefix TIMEOUT 180
            # The double replaces the prefix's WMI for the length of the check.
            RESOURCE_LOCK wine_prefix_wmi)
    endforeach()
endif()

# The real window under the laptop, on the window checks' display and prefix.
if(TARGET tovaro-ultimate-tool AND TARGET tovaro-report AND DEFINED win32_env)
    add_test(NAME wmi_double_window_laptop COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_window.sh)
    set_tests_properties(wmi_double_window_laptop PROPERTIES
        ENVIRONMENT "${win32_env};TOVARO_WMI_DOUBLE_DLL=$<TARGET_FILE:wmi_double>;TOVARO_REPORT_EXE=$<TARGET_FILE:tovaro-report>"
        FIXTURES_REQUIRED win32_session TIMEOUT 240
        RESOURCE_LOCK "win32_display;wine_prefix_gui_wmi")
endif()

# Its benchmark, the driver-view switch under the recorded laptop: tests/bench/win32.
