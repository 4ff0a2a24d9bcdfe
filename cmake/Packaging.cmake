# Installation and packages. Linux: the FHS layout and a .deb (CPack DEB). Windows: the exe,
# its two assets and Qt's deployment side by side in one folder, a ZIP and an NSIS installer.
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

# Windows resources (version, icon, manifest). Compiled on every Windows build, also the
# mingw-w64 tree that has no Qt and so no program, so that a broken .rc or manifest shows up
# there and not only on a Windows machine with Qt.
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
                       ${TOVARO_SOURCE_DIR}/tests/packaging/windows_resources_test.cpp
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
set(TOVARO_ASSET_FILES)
foreach(asset TovaroOrvel_Rg.ttf tovaro-logo.png)
    if(EXISTS ${TOVARO_SOURCE_DIR}/assets/${asset})
        list(APPEND TOVARO_ASSET_FILES ${TOVARO_SOURCE_DIR}/assets/${asset})
    else()
        message(WARNING "assets/${asset} is missing: the package will run on its fallback")
    endif()
endforeach()

if(WIN32)
    # Everything in the install root: exe, assets, Qt's DLLs and plugins.
    install(TARGETS tovaro-ultimate-tool RUNTIME DESTINATION .)
    install(FILES ${TOVARO_ASSET_FILES} DESTINATION .)
    install(FILES ${TOVARO_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    install(FILES ${TOVARO_SOURCE_DIR}/assets/OFL.txt ${TOVARO_SOURCE_DIR}/assets/README.md
            DESTINATION licenses/assets OPTIONAL)

    # Qt's deployment (windeployqt under the hood) into the same folder. Plugins go beside
    # the exe too (platforms/, styles/, ...), where Qt looks without a qt.conf.
    if(QT_DEPLOY_SUPPORT)
        set(deploy_script ${CMAKE_BINARY_DIR}/packaging/deploy-qt.cmake)
        file(GENERATE OUTPUT ${deploy_script} CONTENT "
include(\"${QT_DEPLOY_SUPPORT}\")
qt_deploy_runtime_dependencies(
    EXECUTABLE \"$<TARGET_FILE_NAME:tovaro-ultimate-tool>\"
    BIN_DIR .
    LIB_DIR .
    PLUGINS_DIR .
)
")
        install(SCRIPT ${deploy_script})
    elseif(TARGET Qt6::windeployqt)
        install(CODE "
execute_process(COMMAND \"$<TARGET_FILE:Qt6::windeployqt>\" --force
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:tovaro-ultimate-tool>\"
                RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR \"windeployqt failed: \${result}\")
endif()
")
    else()
        message(WARNING "Neither Qt's deploy support nor windeployqt found: "
                        "the installed program will lack Qt's DLLs")
    endif()

    # MSVC's C++ runtime beside the exe, so the ZIP runs on a machine without the
    # redistributable. (windeployqt brings MinGW's runtime itself.)
    if(MSVC)
        set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
        include(InstallRequiredSystemLibraries)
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
    if(EXISTS ${TOVARO_SOURCE_DIR}/assets/OFL.txt)
        file(READ ${TOVARO_SOURCE_DIR}/assets/OFL.txt ofl)
        string(APPEND copyright "\n\n/usr/share/tovaro-ultimate-tool/TovaroOrvel_Rg.ttf, "
                                "renamed from Inter (see README.assets.md):\n\n${ofl}")
    endif()
    string(APPEND copyright "\n\nThe menu and button emoji compiled into the program, pictures "
                            "of Noto Color Emoji (assets/emoji):\n\nCopyright 2013-2017 Google Inc.\n"
                            "Licensed under the Apache License, Version 2.0; on Debian systems "
                            "the complete text is in /usr/share/common-licenses/Apache-2.0.\n")
    file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright "${copyright}")
    install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${doc_dir})
    install(FILES ${TOVARO_SOURCE_DIR}/assets/README.md DESTINATION ${doc_dir}
            RENAME README.assets.md OPTIONAL)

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
set(CPACK_PACKAGE_DESCRIPTION
    "One dark window that shows a summary of this machine: hardware (model, serial number,\n"
    "mainboard, graphics adapters, screen, cameras, processor, memory, disks, USB controllers,\n"
    "wired network port), the operating system, the network interfaces, a diagnostic\n"
    "checklist with the battery's condition, and the device drivers with their versions.")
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
    set(CPACK_NSIS_PACKAGE_NAME "${TOVARO_DISPLAY_NAME}")
    set(CPACK_NSIS_DISPLAY_NAME "${TOVARO_DISPLAY_NAME}")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_INSTALLED_ICON_NAME tovaro-ultimate-tool.exe)
    file(TO_NATIVE_PATH ${TOVARO_PACKAGING_DIR}/windows/tovaro-ultimate-tool.ico nsis_icon)
    set(CPACK_NSIS_MUI_ICON "${nsis_icon}")
    set(CPACK_NSIS_MUI_UNIICON "${nsis_icon}")
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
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
