# tovaro_copy_assets(<window target>): copies the font and the logo to
# ${CMAKE_BINARY_DIR}/share/tovaro-ultimate-tool, where resource_path looks from <bin>/.. ,
# as the target `tovaro_assets`, built before <window target>. Both windows call it.
function(tovaro_copy_assets window_target)
    set(assets
        ${PROJECT_SOURCE_DIR}/assets/TovaroOrvel_Rg.ttf
        ${PROJECT_SOURCE_DIR}/assets/tovaro-logo.png)
    set(asset_dir ${CMAKE_BINARY_DIR}/share/tovaro-ultimate-tool)
    set(copied)
    foreach(asset ${assets})
        get_filename_component(name ${asset} NAME)
        add_custom_command(OUTPUT ${asset_dir}/${name}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${asset_dir}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${asset} ${asset_dir}/${name}
            DEPENDS ${asset}
            COMMENT "Copying ${name}")
        list(APPEND copied ${asset_dir}/${name})
    endforeach()
    add_custom_target(tovaro_assets ALL DEPENDS ${copied})
    add_dependencies(${window_target} tovaro_assets)
endfunction()
