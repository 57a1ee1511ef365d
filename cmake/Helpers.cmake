# Sets VARIABLE to every .cpp file under the given folders, except the programs' Main.cpp.
function(voz_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    list(FILTER files EXCLUDE REGEX "/Main\\.cpp$")
    set(${variable} ${files} PARENT_SCOPE)
endfunction()

# Compiles and links TARGET with the preset's sanitizers.
function(voz_sanitize target)
    if(VOZ_SANITIZERS)
        target_compile_options(${target} PRIVATE -fsanitize=${VOZ_SANITIZERS} -fno-sanitize-recover=all)
        target_link_options(${target} PRIVATE -fsanitize=${VOZ_SANITIZERS})
    endif()
endfunction()

# Precompiles the standard library for TARGET, and any further system headers. Never list a header of ours here:
# see cmake/compile.
function(voz_precompile target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory> <mutex>
        <optional> <set> <span> <sstream> <string> <string_view> <thread> <unordered_map> <unordered_set> <utility>
        <variant> <vector> <fmt/format.h> ${ARGN})
    target_link_libraries(${target} PRIVATE fmt::fmt)
endfunction()

# Defines the interface library TARGET with a header for every FlatBuffers schema under the current folder:
# "Engine/Widgets/Layout.fbs" gives "Engine/Widgets/Layout_generated.h".
function(voz_flatbuffers target)
    file(GLOB_RECURSE schemas CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} *.fbs)
    foreach(schema IN LISTS schemas)
        cmake_path(GET schema PARENT_PATH folder)
        string(REPLACE .fbs _generated.h header ${VOZ_GENERATED_DIR}/${schema})
        add_custom_command(OUTPUT ${header} DEPENDS ${CMAKE_SOURCE_DIR}/${schema}
            COMMAND flatc --cpp --scoped-enums --gen-object-api -o ${VOZ_GENERATED_DIR}/${folder} ${CMAKE_SOURCE_DIR}/${schema})
        list(APPEND headers ${header})
    endforeach()
    add_custom_target(${target}-headers DEPENDS ${headers})
    add_library(${target} INTERFACE)
    add_dependencies(${target} ${target}-headers)
endfunction()

# Defines the shared library TARGET from every protobuf schema under the current folder:
# "Classes/Config/blog2.proto" gives "Classes/Config/blog2.pb.h".
function(voz_protobuf target)
    file(GLOB_RECURSE schemas CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} *.proto)
    if(NOT schemas)
        add_library(${target} INTERFACE)
        return()
    endif()
    foreach(schema IN LISTS schemas)
        string(REPLACE .proto .pb stem ${VOZ_GENERATED_DIR}/${schema})
        add_custom_command(OUTPUT ${stem}.cc ${stem}.h DEPENDS ${CMAKE_SOURCE_DIR}/${schema}
            COMMAND protoc -I ${CMAKE_SOURCE_DIR} --cpp_out ${VOZ_GENERATED_DIR} ${CMAKE_SOURCE_DIR}/${schema})
        list(APPEND sources ${stem}.cc)
    endforeach()
    add_library(${target} SHARED ${sources})
    target_compile_options(${target} PRIVATE -w)
    target_link_libraries(${target} PUBLIC PkgConfig::protobuf)
    voz_sanitize(${target})
endfunction()

file(MAKE_DIRECTORY ${VOZ_GENERATED_DIR})
