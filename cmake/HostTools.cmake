# Build-time programs in a cross build. They must run on the build machine, so the tools/ folder
# is built by a native configure of this same source tree (into TAVRINOR_HOST_TOOLS_DIR),
# and each program tools/<name>/ builds is imported here as the executable target <name>.
# $<TARGET_FILE:name> and DEPENDS name then work as in a native build, and the first custom
# command that needs a tool builds the host tools before it runs; nothing else builds them.
include(ExternalProject)

# The presets point both Windows builds at one folder, so the tools are built once for both.
set(TAVRINOR_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools CACHE PATH "Native build of tools/")
set(tavrinor_host_dir ${TAVRINOR_HOST_TOOLS_DIR})
file(GLOB tavrinor_tool_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tools/*)
set(tavrinor_host_tools)
set(tavrinor_host_files)
foreach(dir ${tavrinor_tool_dirs})
  if(EXISTS ${dir}/CMakeLists.txt)
    get_filename_component(name ${dir} NAME)
    list(APPEND tavrinor_host_tools ${name})
    list(APPEND tavrinor_host_files ${tavrinor_host_dir}/bin/${name})
  endif()
endforeach()

if(tavrinor_host_tools)
  ExternalProject_Add(host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${tavrinor_host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTAVRINOR_BUILD_TESTS=OFF -DTAVRINOR_BUILD_BENCH=OFF
               -DTAVRINOR_WERROR=${TAVRINOR_WERROR} -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${tavrinor_host_dir}/bin
               # The medium's Linux launcher is built there and carries the same artwork.
               -DTAVRINOR_ARTWORK=${TAVRINOR_ARTWORK}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${tavrinor_host_tools}
    INSTALL_COMMAND ""
    # Ninja inside decides what is out of date; this only asks it every time.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${tavrinor_host_files}
    USES_TERMINAL_BUILD ON
    EXCLUDE_FROM_ALL ON)
  foreach(name ${tavrinor_host_tools})
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${tavrinor_host_dir}/bin/${name})
  endforeach()
endif()
