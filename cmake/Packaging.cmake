# Installation and packages. Linux: the FHS layout and a .deb (CPack DEB). Windows: the exe
# and its two assets side by side in one folder, a ZIP and an NSIS installer.
#
# resource_path() looks for the assets in <exe dir>/../share/tovaro-ultimate-tool, else beside
# the exe; the two layouts below are exactly those two places, so the installed program finds
# them without any configuration.

set(TOVARO_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
cmake_path(NORMAL_PATH TOVARO_SOURCE_DIR)
set(TOVARO_PACKAGING_DIR ${TOVARO_SOURCE_DIR}/packaging)
set(TOVARO_APP_ID io.github.tovaro.UltimateTool)
set(TOVARO_DISPLAY_NAME "tovaro Ultimate Tool")
set(TOVARO_VENDOR "The tovaro-ultimate-tool developers")
set(TOVARO_HOMEPAGE https://github.com/tovaro/tovaro-ultimate-tool)
set(TOVARO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TOVARO_PACKAGE_MAINTAINER
    "${TOVARO_VENDOR} <tovaro-ultimate-tool@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package: \"Name <address>\"")

# Windows resources (version, icon, manifest), compiled into the program and into a stand-in
# that reads them back at run time.
if(WIN32)
    enable_language(RC)
    set(TOVARO_RC_ICON ${TOVARO_PACKAGING_DIR}/windows/tovaro-ultimate-tool.ico)
    set(TOVARO_RC_MANIFEST ${TOVARO_PACKAGING_DIR}/windows/tovaro-ultimate-tool.manifest)
    set(TOVARO_RC_COMPANY "${TOVARO_VENDOR}")
    set(TOVARO_RC_DESCRIPTION "${TOVARO_DISPLAY_NAME}: hardware, system, network and drivers")
    set(TOVARO_RC_PRODUCT "${TOVARO_DISPLAY_NAME}")
    set(TOVARO_RC_COPYRIGHT "Copyright (c) 2026 ${TOVARO_VENDOR}. MIT License.")
    # MSVC's linker merges a .manifest source into the manifest it embeds anyway; MinGW's
    # linker knows no manifests, so there the .rc carries it.
    if(MSVC)
        set(TOVARO_EMBED_MANIFEST OFF)
    else()
        set(TOVARO_EMBED_MANIFEST ON)
    endif()
    set(TOVARO_RC_FILE ${CMAKE_BINARY_DIR}/packaging/tovaro-ultimate-tool.rc)
    configure_file(${TOVARO_PACKAGING_DIR}/windows/tovaro-ultimate-tool.rc.in ${TOVARO_RC_FILE}
                   @ONLY)

    if(TARGET tovaro-ultimate-tool)
        target_sources(tovaro-ultimate-tool PRIVATE ${TOVARO_RC_FILE})
        if(MSVC)
            target_sources(tovaro-ultimate-tool PRIVATE ${TOVARO_RC_MANIFEST})
        endif()
    endif()

    # A stand-in program that carries the same resources and reads them back at run time
    # (under Wine in the mingw-w64 tree).
    if(BUILD_TESTING)
        add_executable(windows_resources_test
                       ${TOVARO_SOURCE_DIR}/tests/packaging/test_windows_resources.cpp
                       ${TOVARO_RC_FILE})
        if(MSVC)
            target_sources(windows_resources_test PRIVATE ${TOVARO_RC_MANIFEST})
        endif()
        target_link_libraries(windows_resources_test PRIVATE version)
        target_compile_definitions(windows_resources_test PRIVATE
                                   TOVARO_VERSION="${PROJECT_VERSION}")
        add_test(NAME windows_resources COMMAND windows_resources_test)
        if(CMAKE_CROSSCOMPILING)
            set_tests_properties(windows_resources PROPERTIES FIXTURES_REQUIRED wine_prefix)
        endif()
    endif()
endif()

if(NOT TARGET tovaro-ultimate-tool)
    message(STATUS "No window target: nothing to install or package")
    return()
endif()

# The assets the program looks up by bare name; the font's licence travels with it.
set(TOVARO_ASSET_FILES ${TOVARO_SOURCE_DIR}/assets/TovaroOrvel_Rg.ttf
                       ${TOVARO_SOURCE_DIR}/assets/tovaro-logo.png)

if(WIN32)
    # One folder, nothing to install: the exe, the two assets beside it (where resource_path
    # looks second) and the licences; the report command, when it is built, installs itself
    # beside the exe (report/). The exe links its C++ runtime statically and imports
    # system DLLs only, so nothing else is needed.
    install(TARGETS tovaro-ultimate-tool RUNTIME DESTINATION .)
    install(FILES ${TOVARO_ASSET_FILES} DESTINATION .)
    install(FILES ${TOVARO_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    install(FILES ${TOVARO_SOURCE_DIR}/assets/OFL.txt ${TOVARO_SOURCE_DIR}/assets/README.md
            DESTINATION licenses/assets)
    # The emoji pictures compiled into the exe are Noto Color Emoji's (Apache 2.0).
    file(WRITE ${CMAKE_BINARY_DIR}/packaging/emoji-NOTICE.txt
         "The menu and button emoji compiled into tovaro-ultimate-tool.exe are pictures of\n"
         "Noto Color Emoji (assets/emoji), Copyright 2013-2017 Google Inc., licensed under the\n"
         "Apache License, Version 2.0 (LICENSE-Apache-2.0.txt beside this file).\n")
    install(FILES ${CMAKE_BINARY_DIR}/packaging/emoji-NOTICE.txt
            DESTINATION licenses/emoji RENAME NOTICE.txt)
    if(EXISTS /usr/share/common-licenses/Apache-2.0)
        install(FILES /usr/share/common-licenses/Apache-2.0
                DESTINATION licenses/emoji RENAME LICENSE-Apache-2.0.txt)
    endif()

    # The ZIP and the installer, built and installed under Wine (Xvfb for the installed
    # program's window), then uninstalled: nothing may be left behind.
    if(BUILD_TESTING AND CMAKE_CROSSCOMPILING)
        add_test(NAME win32_packages
                 COMMAND ${TOVARO_SOURCE_DIR}/tests/win32/check_packages.sh ${CMAKE_BINARY_DIR})
        set_tests_properties(win32_packages PROPERTIES
            ENVIRONMENT "TOVARO_WIN32_SESSION=${CMAKE_BINARY_DIR}/win32-session"
            FIXTURES_REQUIRED win32_session RESOURCE_LOCK win32_display TIMEOUT 600)
    endif()
else()
    set(data_dir share/tovaro-ultimate-tool)
    set(doc_dir share/doc/tovaro-ultimate-tool)
    # Fixed "bin" and "share" (not GNUInstallDirs' variables): resource_path relies on
    # exactly this relation between the two.
    install(TARGETS tovaro-ultimate-tool RUNTIME DESTINATION bin)
    install(FILES ${TOVARO_ASSET_FILES} DESTINATION ${data_dir})

    install(FILES ${TOVARO_PACKAGING_DIR}/linux/${TOVARO_APP_ID}.desktop
            DESTINATION share/applications)
    install(FILES ${TOVARO_PACKAGING_DIR}/linux/${TOVARO_APP_ID}.metainfo.xml
            DESTINATION share/metainfo)
    foreach(n IN LISTS TOVARO_ICON_SIZES)
        install(FILES ${TOVARO_PACKAGING_DIR}/icons/tovaro-ultimate-tool-${n}.png
                DESTINATION share/icons/hicolor/${n}x${n}/apps RENAME tovaro-ultimate-tool.png)
    endforeach()
    install(FILES ${TOVARO_PACKAGING_DIR}/icons/tovaro-ultimate-tool.svg
            DESTINATION share/icons/hicolor/scalable/apps)

    # Debian keeps every licence of a package in one copyright file: the program's MIT
    # licence, then the font's OFL.
    file(READ ${TOVARO_SOURCE_DIR}/LICENSE copyright)
    string(PREPEND copyright "tovaro-ultimate-tool\n\nThe program, its logo and its icon:\n\n")
    file(READ ${TOVARO_SOURCE_DIR}/assets/OFL.txt ofl)
    string(APPEND copyright "\n\n/usr/share/tovaro-ultimate-tool/TovaroOrvel_Rg.ttf, "
                            "renamed from Inter (see README.assets.md):\n\n${ofl}")
    string(APPEND copyright "\n\nThe menu and button emoji compiled into the program, pictures "
                            "of Noto Color Emoji (assets/emoji):\n\nCopyright 2013-2017 Google Inc.\n"
                            "Licensed under the Apache License, Version 2.0; on Debian systems "
                            "the complete text is in /usr/share/common-licenses/Apache-2.0.\n")
    file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright "${copyright}")
    install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${doc_dir})
    install(FILES ${TOVARO_SOURCE_DIR}/assets/README.md DESTINATION ${doc_dir}
            RENAME README.assets.md)
    # Debian wants a changelog and a manual page for every program in bin. The package is
    # not uploaded to Debian, so its first changelog entry closes no "intent to package" bug.
    install(FILES ${TOVARO_PACKAGING_DIR}/linux/lintian-overrides
            DESTINATION share/lintian/overrides RENAME tovaro-ultimate-tool)
    tovaro_install_gzipped(${TOVARO_PACKAGING_DIR}/linux/changelog.Debian changelog.Debian
                           ${doc_dir})
    tovaro_install_gzipped(${TOVARO_PACKAGING_DIR}/linux/tovaro-ultimate-tool.1
                           tovaro-ultimate-tool.1 share/man/man1)

    # The install into a staging folder, validated, and the staged program started under
    # Xvfb: it must find its assets through the installed layout alone. Not in the sanitizer
    # build: the check starts the program through stdbuf, whose preload ASan refuses.
    if(BUILD_TESTING AND NOT TOVARO_SANITIZE)
        add_test(NAME packaging_install
                 COMMAND ${TOVARO_SOURCE_DIR}/tests/packaging/check_install.sh ${CMAKE_BINARY_DIR}
                         ${CMAKE_BINARY_DIR}/packaging-install-test --run)
        set_tests_properties(packaging_install PROPERTIES TIMEOUT 180)
    endif()
endif()

# CPack: `cpack` in the build folder; the generators follow the platform.
set(CPACK_PACKAGE_NAME tovaro-ultimate-tool)
set(CPACK_PACKAGE_VENDOR "${TOVARO_VENDOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian's extended description: lines of at most 80 characters (CPack indents each by one).
set(CPACK_PACKAGE_DESCRIPTION
    "One dark window that shows a summary of this machine: hardware (model, serial\n"
    "number, mainboard, graphics adapters, screen, cameras, processor, memory,\n"
    "disks, USB controllers, wired network port), the operating system, the network\n"
    "interfaces, a diagnostic checklist with the battery's condition, and the\n"
    "device drivers with their versions. The command tovaro-report prints the same\n"
    "as text or JSON.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${TOVARO_HOMEPAGE})
set(CPACK_PACKAGE_CONTACT "${TOVARO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${TOVARO_DISPLAY_NAME}")
# CPack's installers want the licence with a known extension.
configure_file(${TOVARO_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt COPYONLY)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/")

if(WIN32)
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_PACKAGE_EXECUTABLES tovaro-ultimate-tool "${TOVARO_DISPLAY_NAME}")
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${TOVARO_DISPLAY_NAME}")
    set(CPACK_NSIS_PACKAGE_NAME "${TOVARO_DISPLAY_NAME}")
    set(CPACK_NSIS_DISPLAY_NAME "${TOVARO_DISPLAY_NAME}")
    # A 64-bit Unicode installer for a 64-bit program; the default 32-bit ANSI one would
    # install into the 32-bit Program Files and registry view (and does nothing at all under
    # a 64-bit-only Wine).
    set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include FileFunc.nsh")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_INSTALLED_ICON_NAME tovaro-ultimate-tool.exe)
    file(TO_NATIVE_PATH ${TOVARO_PACKAGING_DIR}/windows/tovaro-ultimate-tool.ico nsis_icon)
    set(CPACK_NSIS_MUI_ICON "${nsis_icon}")
    set(CPACK_NSIS_MUI_UNIICON "${nsis_icon}")
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    # Apps & features reads NoModify and NoRepair as numbers (CPack writes them as text) and
    # shows the size from EstimatedSize (KiB).
    set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${TOVARO_DISPLAY_NAME}")
    set(open_with_key "Software\\Classes\\Applications\\tovaro-ultimate-tool.exe")
    set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
        "WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoModify\" 1\n"
        "WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoRepair\" 1\n"
        "\${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2\n"
        "IntFmt $0 \"0x%08X\" $0\n"
        "WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" \"$0\"\n"
        # "Open with" offers the program for a report's JSON (tovaro-report --json), which it
        # opens as that machine's window; no file type is taken over.
        "WriteRegStr SHCTX \"${open_with_key}\\shell\\open\\command\" \"\" '\"$INSTDIR\\tovaro-ultimate-tool.exe\" \"%1\"'\n"
        "WriteRegStr SHCTX \"${open_with_key}\" \"FriendlyAppName\" \"${TOVARO_DISPLAY_NAME}\"\n"
        "WriteRegStr SHCTX \"${open_with_key}\\SupportedTypes\" \".json\" \"\"\n"
        "WriteRegStr SHCTX \"Software\\Classes\\.json\\OpenWithList\\tovaro-ultimate-tool.exe\" \"\" \"\"")
    string(JOIN "" CPACK_NSIS_EXTRA_INSTALL_COMMANDS ${CPACK_NSIS_EXTRA_INSTALL_COMMANDS})
    # The installer keeps its folder under Software\<vendor>\<name>; CPack's uninstaller
    # removes that key but leaves the vendor's key behind, empty.
    set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
        "DeleteRegKey SHCTX \"Software\\${TOVARO_VENDOR}\\${TOVARO_DISPLAY_NAME}\"\n"
        "DeleteRegKey /ifempty SHCTX \"Software\\${TOVARO_VENDOR}\"\n"
        "DeleteRegKey SHCTX \"${open_with_key}\"\n"
        "DeleteRegKey SHCTX \"Software\\Classes\\.json\\OpenWithList\\tovaro-ultimate-tool.exe\"\n"
        "DeleteRegKey /ifempty SHCTX \"Software\\Classes\\.json\\OpenWithList\"\n"
        "DeleteRegKey /ifempty SHCTX \"Software\\Classes\\.json\"")
    string(JOIN "" CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS ${CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS})
    set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
    set(CPACK_NSIS_URL_INFO_ABOUT ${TOVARO_HOMEPAGE})
    set(CPACK_NSIS_CONTACT "${TOVARO_PACKAGE_MAINTAINER}")
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOVARO_HOMEPAGE})
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOVARO_PACKAGE_MAINTAINER}")
    # Shared libraries (Qt, libstdc++, libc) from dpkg-shlibdeps; then what the program
    # loads or reads at run time that no linker sees: Qt's xcb platform plugin, the
    # colour-emoji font of the menu icons, and the hardware database of the device names.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-color-emoji, pci.ids, usb.ids")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
