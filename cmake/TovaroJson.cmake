# tovaro_json: the JSON library the recordings are read and written with.
add_library(tovaro_json INTERFACE)
# nlohmann-json, header-only: its CMake package where there is one (Debian, vcpkg), else the
# folder that holds nlohmann/json.hpp. The mingw-w64 tree takes the host's copy: its find root
# hides /usr/include, and adding all of /usr/include would put glibc's headers before
# mingw's, so it gets a folder holding nothing but a link to nlohmann/.
find_package(nlohmann_json 3.9 CONFIG QUIET)
if(nlohmann_json_FOUND)
    target_link_libraries(tovaro_json INTERFACE nlohmann_json::nlohmann_json)
else()
    find_path(TOVARO_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
              DOC "The folder holding nlohmann/json.hpp")
    if(NOT TOVARO_NLOHMANN_JSON_INCLUDE)
        message(FATAL_ERROR "nlohmann-json not found: install it (Debian: nlohmann-json3-dev; "
                            "vcpkg: nlohmann-json) or set TOVARO_NLOHMANN_JSON_INCLUDE to the "
                            "folder holding nlohmann/json.hpp")
    endif()
    set(json_include ${TOVARO_NLOHMANN_JSON_INCLUDE})
    if(CMAKE_CROSSCOMPILING)
        set(json_include ${CMAKE_BINARY_DIR}/nlohmann-include)
        file(MAKE_DIRECTORY ${json_include})
        file(CREATE_LINK ${TOVARO_NLOHMANN_JSON_INCLUDE}/nlohmann ${json_include}/nlohmann
             SYMBOLIC COPY_ON_ERROR)
    endif()
    target_include_directories(tovaro_json SYSTEM INTERFACE ${json_include})
endif()

