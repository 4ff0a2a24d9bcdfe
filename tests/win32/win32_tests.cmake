# End-to-end checks of the real window under Wine on a virtual display, and the packages.
# One X server and one Wine prefix of this build tree (<build>/win32-session,
# <build>/wineprefix-gui) serve them all: the first test starts both, the last one ends
# them, so a run leaves no process behind.

# Helpers that look at a running window from inside Wine (also the benchmarks' stopwatch,
# tests/bench/win32).
add_executable(win32_probe ${CMAKE_CURRENT_LIST_DIR}/win32_probe.cpp)
target_link_libraries(win32_probe PRIVATE oleacc ole32 oleaut32 psapi)
if(MINGW)
    target_link_options(win32_probe PRIVATE -municode)  # wmain
endif()

# The window's text drawing on its own: each character of other scripts a glyph or a box.
# Beside the program, so it finds the program's font where the program does.
if(TARGET tovaro_win32)
    add_executable(text_glyphs ${CMAKE_CURRENT_LIST_DIR}/text_glyphs.cpp)
    target_link_libraries(text_glyphs PRIVATE tovaro_win32)
    if(MINGW)
        target_link_options(text_glyphs PRIVATE -municode)  # wmain
    endif()
    set_target_properties(text_glyphs PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

    # The window's parts without the program: a handler that throws.
    tovaro_gtest(win32_unit_tests ${CMAKE_CURRENT_LIST_DIR}/unit/*.cpp)
    target_link_libraries(win32_unit_tests PRIVATE tovaro_win32)
    set_tests_properties(win32_unit_tests PROPERTIES TIMEOUT 180)
endif()

if(NOT TARGET tovaro-ultimate-tool)
    message(STATUS "No Win32 window target: its end-to-end checks are left out")
    return()
endif()

set(win32_checks ${CMAKE_CURRENT_LIST_DIR})
set(win32_session ${CMAKE_BINARY_DIR}/win32-session)
set(win32_env
    TOVARO_WIN32_SESSION=${win32_session}
    TOVARO_WIN32_EXE=$<TARGET_FILE:tovaro-ultimate-tool>
    TOVARO_WIN32_PROBE=$<TARGET_FILE:win32_probe>
    # The text the window must copy: the report's four views, headed "=== Title ===".
    TOVARO_REPORT=$<TARGET_FILE:tovaro-report>
    TOVARO_TEXT_GLYPHS=$<TARGET_FILE:text_glyphs>
    # A recorded machine for the window (check_text_scripts.sh).
    TOVARO_WMI_DOUBLE_DLL=$<TARGET_FILE:wmi_double>)

add_test(NAME win32_session_start COMMAND ${win32_checks}/session.sh start ${win32_session})
set_tests_properties(win32_session_start PROPERTIES FIXTURES_SETUP win32_session TIMEOUT 300)
add_test(NAME win32_session_stop COMMAND ${win32_checks}/session.sh stop ${win32_session})
set_tests_properties(win32_session_stop PROPERTIES FIXTURES_CLEANUP win32_session TIMEOUT 60)

# name -> script; each script is one behaviour group.
set(win32_tests
    window_shape check_window_shape.sh
    resize check_resize.sh
    menu_clicks check_menu_clicks.sh
    hover check_hover.sh
    copy check_copy.sh
    recording check_recording.sh
    missing_assets check_missing_assets.sh
    dpi_192 check_dpi_192.sh
    accessibility check_accessibility.sh
    keyboard check_keyboard.sh
    no_wmi check_no_wmi.sh
    launch_hint check_launch_hint.sh
    text_scripts check_text_scripts.sh
    long_lines check_long_lines.sh)
while(win32_tests)
    list(POP_FRONT win32_tests name script)
    add_test(NAME win32_${name} COMMAND ${win32_checks}/${script})
    set_tests_properties(win32_${name} PROPERTIES
        ENVIRONMENT "${win32_env}" FIXTURES_REQUIRED win32_session TIMEOUT 240
        RESOURCE_LOCK win32_display)
endwhile()
