# tovaro_install_gzipped(<source> <installed name> <destination>): installs <source> as
# <destination>/<installed name>.gz, compressed as Debian wants manual pages and changelogs:
# the best compression, no name or time stamp in the gzip header (so two builds give the same
# bytes). The file is made at build time by the target tovaro_gzip_<installed name>.
function(tovaro_install_gzipped source installed_name destination)
    set(gz ${CMAKE_BINARY_DIR}/packaging/${installed_name}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9 -n -c ${source} > ${gz}
        DEPENDS ${source}
        COMMENT "Compressing ${installed_name}")
    string(MAKE_C_IDENTIFIER ${installed_name} target)
    add_custom_target(tovaro_gzip_${target} ALL DEPENDS ${gz})
    install(FILES ${gz} DESTINATION ${destination})
endfunction()
