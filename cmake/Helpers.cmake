# Sets VARIABLE to every .cpp file under the given folders, except the programs' Main.cpp.
function(voz_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    list(FILTER files EXCLUDE REGEX "/Main\\.cpp$")
    set(${variable} ${files} PARENT_SCOPE)
endfunction()

# Compiles and links TARGET with the preset's sanitizers. The address sanitizer looks for a return's frame used later
# only where the run asks for it (detect_stack_use_after_return), which ours never does; without the code that asks,
# every function is smaller, and quicker to compile and to run.
function(voz_sanitize target)
    if(VOZ_SANITIZERS)
        target_compile_options(${target} PRIVATE -fsanitize=${VOZ_SANITIZERS} -fno-sanitize-recover=all)
        target_link_options(${target} PRIVATE -fsanitize=${VOZ_SANITIZERS})
        if(VOZ_SANITIZERS MATCHES "address" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            target_compile_options(${target} PRIVATE -fsanitize-address-use-after-return=never)
        endif()
    endif()
endfunction()

# Precompiles the standard library for TARGET, and any further system headers. Never list a header of ours here:
# see cmake/compile. The headers after EXCEPT are left out of g++'s: it loads the whole precompiled header into every
# source, so one that few of the target's sources include costs all the others more than it saves those few. Clang
# reads only what a source uses of it, so its own keeps them. <chrono> and <condition_variable> come with every node
# (Engine/Core/Scheduler.h), and <chrono> brings <sstream>.
function(voz_precompile target)
    cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
    set(headers
        <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <deque> <filesystem> <functional>
        <map> <memory> <mutex> <optional> <set> <span> <sstream> <string> <string_view> <thread> <unordered_map>
        <unordered_set> <utility> <variant> <vector> <fmt/format.h>)
    if(arg_EXCEPT AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        list(REMOVE_ITEM headers ${arg_EXCEPT})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers} ${arg_UNPARSED_ARGUMENTS})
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
    # The code is protobuf's, generated: the address and undefined behaviour sanitizers look for faults of ours, and
    # made it three times as long to compile. The fuzzers keep their coverage of it, and the thread sanitizer its
    # watch over messages that two threads share.
    if(NOT VOZ_SANITIZERS STREQUAL "address,undefined")
        voz_sanitize(${target})
    endif()
endfunction()

file(MAKE_DIRECTORY ${VOZ_GENERATED_DIR})

# Compiles TARGET's sources in batches: each batch is one translation unit of neighbouring sources, so that the headers
# they share are read and their templates made once. Where a batch ends depends on each source's own name alone, and
# on no count: a source ends it when the digest of its name says so, one source in SIZE (8 by default), so that the
# batches hold SIZE sources on average, and the end of a folder of the tree's second level (Classes/View), or of the
# sources right in a folder of the first (Desktop), ends one in any case. A new source thus joins the batch where it
# stands, or splits it in two where its name ends one; either way no two sources that were apart meet, and every other
# batch stays as it was (a cut after a count of sources moved every later one). Few batches are much longer than SIZE:
# one in twenty holds three times as many. Where the screens batch as the rest (VOZ_SCREEN_BATCHES off), a batch also ends where the
# sources pass between the folders listed after UNOPTIMISED and the others: such a batch of both was compiled with the
# optimiser, and its screens with it, which under the sanitizers cost more to compile than it saved to run; small screen
# batches keep their bounds. The folders of the second level listed after SCREENS keep to 5 on average whatever SIZE
# says, so that an edit of a screen rebuilds little, where VOZ_SCREEN_BATCHES is on; the presets leave it off, since
# the checks build both trees from scratch: there the release tree's 160 small batches of the game's views, each of
# which reads the game's headers anew, cost a fifth more of the game's compilation than batches of 12 to 24. A new
# source therefore joins one batch and leaves the others as they were, and whatever it clashes with, its author sees.
# Larger batches build faster from scratch and slower after an edit of one of their sources. A batch's file names its
# sources from the root, as our includes do, so that it reads the same in every work tree and ccache serves one tree
# from another. A source with options or definitions of its own is compiled alone, and so is one marked
# SKIP_UNITY_BUILD_INCLUSION: one that defines a macro for a library's header. Where VOZ_SCREEN_FLAGS is set (or the
# flags listed after FLAGS, where that is given), a batch whose sources all lie in the folders listed after UNOPTIMISED
# is compiled with those flags, in batches of as many sources on average as VOZ_UNOPTIMISED_BATCH says where it is set
# (the
# checked preset's 26, about what a cut after 24 to 48 sources gave: unoptimised, the screens' batches took 240 CPU-s at 12
# to 24, 210 so), without the target's
# precompiled header (made with its own flags; they get one of theirs, see voz_screen_header), and after the others, so
# that the linker keeps the optimised batches' copies of the functions that both define. Where VOZ_SMALL_FLAGS is set,
# the sources of the folders listed after SMALL are compiled with those flags in the same way, but for the sources
# marked VOZ_FULL_SPEED: a batch there ends where the sources pass between the marked ones and the others, so that each
# batch is of one kind. Call it anywhere in the target's folder: it runs when the folder has been read.
option(VOZ_BATCHES "Compile neighbouring sources as one" ON)
option(VOZ_SCREEN_BATCHES "Keep the batches of the folders named after SCREENS small" OFF)
set(VOZ_SCREEN_FLAGS "" CACHE STRING "The flags of the batches that voz_batch's UNOPTIMISED names")
set(VOZ_SMALL_FLAGS "" CACHE STRING "The flags of the batches that voz_batch's SMALL names")
set(VOZ_SELDOM_FLAGS "" CACHE STRING "The flags of the sources that voz_seldom names")
set(VOZ_UNOPTIMISED_BATCH "" CACHE STRING "The sources of a batch, on average, that voz_batch's UNOPTIMISED names")

# Compiles TARGETS with VOZ_ASIDE_FLAGS where they are set: the code that runs beside the game rather than in it, the
# sandbox and the tests' own libraries and programs, but not the benchmarks' own code, which times the game's. A
# player's frames never run it, and the optimiser took a third longer over it at -O2 than at -O1 (some 50 s of the
# release build from scratch), for the same benchmark rows and cycles within 1 %. Their precompiled headers take the
# flags too.
set(VOZ_ASIDE_FLAGS "" CACHE STRING "The flags of the targets that voz_aside names")
function(voz_aside)
    if(VOZ_ASIDE_FLAGS)
        foreach(target IN LISTS ARGN)
            target_compile_options(${target} PRIVATE ${VOZ_ASIDE_FLAGS})
        endforeach()
    endif()
endfunction()

# Compiles the SOURCES of the current folder with VOZ_SELDOM_FLAGS where they are set, each alone and without the
# target's precompiled header (made with the target's own flags). They are the programs' command lines: the parser's
# templates take the optimiser long, under the sanitizers three times as long at -O1 as at -O0 (the game's 15 s against
# 5, the sandbox's 9.5 against 3.3; at -O2, 10.4 s against 6.0 and 7.3 against 4.1), and a program reads its command
# line once. The two ends of the WebSocket cost as much to optimise (47 s against 16, 32 against 11), but unoptimised
# they took a journey's share of the network library from 2 % to 8 %, and a journey 9 % longer: they keep the build's
# flags.
function(voz_seldom)
    if(VOZ_SELDOM_FLAGS)
        set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${VOZ_SELDOM_FLAGS}" SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

function(voz_batch target)
    cmake_parse_arguments(arg "" "SIZE" "SCREENS;UNOPTIMISED;SMALL;FLAGS" ${ARGN})
    set(unoptimised_flags ${VOZ_SCREEN_FLAGS})
    if(DEFINED arg_FLAGS OR "FLAGS" IN_LIST arg_KEYWORDS_MISSING_VALUES)
        set(unoptimised_flags ${arg_FLAGS})
    endif()
    if(unoptimised_flags)
        set_property(TARGET ${target} PROPERTY VOZ_UNOPTIMISED ${arg_UNOPTIMISED})
        set_property(TARGET ${target} PROPERTY VOZ_UNOPTIMISED_FLAGS ${unoptimised_flags})
    endif()
    if(VOZ_SMALL_FLAGS)
        set_property(TARGET ${target} PROPERTY VOZ_SMALL ${arg_SMALL})
    endif()
    if(NOT arg_SIZE)
        set(arg_SIZE 8)
    endif()
    if(NOT VOZ_SCREEN_BATCHES)
        set(arg_SCREENS "")
    endif()
    if(VOZ_BATCHES)
        # A deferred call reads its arguments when it runs, so they are written into it now.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL voz_batch_now ${target} ${arg_SIZE} ${arg_SCREENS})")
    endif()
endfunction()

function(voz_batch_now target batch_size)
    get_target_property(sources ${target} SOURCES)
    get_target_property(unoptimised ${target} VOZ_UNOPTIMISED)
    get_target_property(unoptimised_flags ${target} VOZ_UNOPTIMISED_FLAGS)
    # The target whose precompiled header the target's own batches load: its own, or the one that it reuses.
    get_target_property(header_owner ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT header_owner)
        set(header_owner ${target})
    endif()
    get_target_property(small ${target} VOZ_SMALL)
    set(batch "")
    set(batches "")
    set(unoptimised_batches "")
    set(screen_header_options "")
    set(screen_header_depends "")
    if(unoptimised)
        voz_screen_header()
    endif()
    # The small batches share the screens' precompiled header where their flags are the same.
    set(small_header_options "")
    set(small_header_depends "")
    if(small AND unoptimised AND VOZ_SMALL_FLAGS STREQUAL unoptimised_flags)
        set(small_header_options ${screen_header_options})
        set(small_header_depends ${screen_header_depends})
    endif()
    foreach(source IN LISTS sources ITEMS END)
        set(area "")
        if(NOT source STREQUAL END)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
            get_source_file_property(options ${source} COMPILE_OPTIONS)
            get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
            get_source_file_property(own_header ${source} SKIP_PRECOMPILE_HEADERS)
            get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
            if(NOT source MATCHES "^${CMAKE_SOURCE_DIR}/([^/]+/.*\\.cpp)$" OR options OR definitions OR own_header OR alone)
                continue()
            endif()
            set(name ${CMAKE_MATCH_1})
            cmake_path(GET name PARENT_PATH folder)
            string(REGEX MATCH "^[^/]+(/[^/]+)?" area ${folder})
            set(size ${batch_size})
            if(area IN_LIST ARGN)
                set(size 5)
            endif()
            if(unoptimised AND NOT VOZ_SCREEN_BATCHES)
                set(kind " rest")
                foreach(screens IN LISTS unoptimised)
                    if(name MATCHES "^${screens}/")
                        set(kind " screens")
                    endif()
                endforeach()
                if(kind STREQUAL " screens" AND VOZ_UNOPTIMISED_BATCH)
                    set(size ${VOZ_UNOPTIMISED_BATCH})
                endif()
                string(APPEND area "${kind}")
            endif()
            if(small)
                get_source_file_property(full_speed ${source} VOZ_FULL_SPEED)
                if(full_speed)
                    string(APPEND area " full speed")
                endif()
            endif()
        endif()
        list(LENGTH batch count)
        if(count GREATER 0 AND NOT area STREQUAL batch_area)
            voz_write_batch()
            set(batch "")
            set(count 0)
        endif()
        if(NOT source STREQUAL END)
            list(APPEND batch ${name})
            set(batch_area ${area})
            # Where a batch ends depends on the name of its last source alone: one source in `size` ends one.
            string(MD5 digest ${name})
            string(SUBSTRING ${digest} 0 6 digest)
            math(EXPR spot "0x${digest} % ${size}")
            if(spot EQUAL 0)
                voz_write_batch()
                set(batch "")
            endif()
        endif()
    endforeach()
    target_sources(${target} PRIVATE ${batches} ${unoptimised_batches})
endfunction()

# Sets KIND to ON where every source of voz_write_batch's batch lies in one of the folders listed after the others, and
# is not marked VOZ_FULL_SPEED where MARKED is ON.
function(voz_batch_within kind marked)
    set(within ON)
    foreach(member IN LISTS batch)
        set(inside OFF)
        foreach(folder IN LISTS ARGN)
            if(member MATCHES "^${folder}/")
                set(inside ON)
            endif()
        endforeach()
        if(marked AND inside)
            get_source_file_property(full_speed ${CMAKE_SOURCE_DIR}/${member} TARGET_DIRECTORY ${target} VOZ_FULL_SPEED)
            if(full_speed)
                set(inside OFF)
            endif()
        endif()
        if(NOT inside)
            set(within OFF)
        endif()
    endforeach()
    set(${kind} ${within} PARENT_SCOPE)
endfunction()

# Precompiles the header of voz_batch_now's target with the flags of its UNOPTIMISED batches: a compiler loads a
# precompiled header only where the flags that it was made with match (Clang refuses one of another optimisation
# level), and read as text, the standard library and fmt took some 0.7 s of each of the release build's hundred or so
# small screen batches at -Os, and 1 s of each of the checked build's forty at -O0 (a tenth of the batch). The header
# is made by an object library of one empty source, which nothing builds but the batches that use it, with the
# target's flags, the batches' and the screens', and the usage requirements of what the target links; -Winvalid-pch
# turns a header that does not match into a failed build rather than a slow one.
macro(voz_screen_header)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        set(header_target ${target}-screen-header)
        file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/batches/${header_target}.cpp CONTENT "")
        add_library(${header_target} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_BINARY_DIR}/batches/${header_target}.cpp)
        get_target_property(header_links ${target} LINK_LIBRARIES)
        target_link_libraries(${header_target} PRIVATE ${header_links})
        target_compile_definitions(${header_target} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
        # A shared library's sources are compiled with its export macro.
        get_target_property(header_kind ${target} TYPE)
        if(header_kind MATCHES "SHARED|MODULE")
            string(MAKE_C_IDENTIFIER ${target} header_symbol)
            target_compile_definitions(${header_target} PRIVATE ${header_symbol}_EXPORTS)
        endif()
        target_compile_options(${header_target} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>
                               $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage> ${unoptimised_flags})
        target_include_directories(${header_target} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
        get_target_property(header_list ${header_owner} PRECOMPILE_HEADERS)
        target_precompile_headers(${header_target} PRIVATE ${header_list})
        set(header_folder ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${header_target}.dir)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            set(screen_header_options -Winvalid-pch -include ${header_folder}/cmake_pch.hxx)
            set(screen_header_depends ${header_folder}/cmake_pch.hxx.gch)
        else()
            set(screen_header_options -Winvalid-pch -Xclang -include-pch -Xclang ${header_folder}/cmake_pch.hxx.pch)
            set(screen_header_depends ${header_folder}/cmake_pch.hxx.pch)
        endif()
    endif()
endmacro()

# Writes the batch of voz_batch_now's sources, unless it has only one.
macro(voz_write_batch)
    list(LENGTH batch size)
    if(size GREATER 1)
        list(GET batch 0 first)
        string(MAKE_C_IDENTIFIER ${first} stem)
        set(output ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}/${stem})
        list(TRANSFORM batch PREPEND "#include \"" OUTPUT_VARIABLE lines)
        list(TRANSFORM lines APPEND "\"\n")
        string(JOIN "" content ${lines})
        # g++ warns of a class with a member of an unnamed namespace's type outside the main file, as if in a header.
        set(batch_options $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        set(screens OFF)
        set(small_batch OFF)
        if(unoptimised)
            voz_batch_within(screens OFF ${unoptimised})
        endif()
        if(small AND NOT screens)
            voz_batch_within(small_batch ON ${small})
        endif()
        if(small_batch)
            # As the screens' batches below, with the small flags.
            file(CONFIGURE OUTPUT ${output}.cpp CONTENT "#include \"../../CMakeFiles/${header_owner}.dir/cmake_pch.hxx\"\n${content}")
            set_source_files_properties(${output}.cpp TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                        COMPILE_OPTIONS "${batch_options};${VOZ_SMALL_FLAGS};${small_header_options}"
                                        OBJECT_DEPENDS "${small_header_depends}")
            list(APPEND unoptimised_batches ${output}.cpp)
        elseif(NOT screens)
            file(CONFIGURE OUTPUT ${output}.cpp CONTENT "${content}")
            set_source_files_properties(${output}.cpp TARGET_DIRECTORY ${target} PROPERTIES
                                        COMPILE_OPTIONS "${batch_options}")
            list(APPEND batches ${output}.cpp)
        else()
            # The precompiled header's headers are named, from the same place in every tree: the sources count on
            # them. They come precompiled with these batches' own flags (voz_screen_header).
            file(CONFIGURE OUTPUT ${output}.cpp CONTENT "#include \"../../CMakeFiles/${header_owner}.dir/cmake_pch.hxx\"\n${content}")
            set_source_files_properties(${output}.cpp TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                        COMPILE_OPTIONS "${batch_options};${unoptimised_flags};${screen_header_options}"
                                        OBJECT_DEPENDS "${screen_header_depends}")
            list(APPEND unoptimised_batches ${output}.cpp)
        endif()
        list(TRANSFORM batch PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE members)
        set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
endmacro()

# Links PROGRAM from the objects of the game's own libraries (the engine, the messages, the game and the desktop host)
# rather than with the libraries, where VOZ_WHOLE_PROGRAMS is on: the release preset's default, also in a build folder
# configured before the option came. The program then exports none of their symbols and resolves none of their calls as
# it loads, so it holds no symbol tables and few relocations in memory, and the linker drops the sections that nothing
# reaches. Crypto++ and protobuf, which only the game calls, come in from their archives for the same reason. The tests,
# the gallery, the journeys and the Java side keep the shared libraries.
if(VOZ_PRESET STREQUAL "release")
    option(VOZ_WHOLE_PROGRAMS "Link the game's programs from the libraries' objects" ON)
else()
    option(VOZ_WHOLE_PROGRAMS "Link the game's programs from the libraries' objects" OFF)
endif()

function(voz_whole_program program)
    set(own voz-engine voz-messages voz-game desktop)
    if(NOT VOZ_WHOLE_PROGRAMS)
        target_link_libraries(${program} PRIVATE desktop)
        return()
    endif()
    find_library(VOZ_CRYPTOPP_ARCHIVE libcrypto++.a REQUIRED)
    find_library(VOZ_PROTOBUF_ARCHIVE libprotobuf.a REQUIRED)
    foreach(library IN LISTS own)
        # Each function and variable in a section of its own, so that the linker drops those that nothing calls.
        target_compile_options(${library} PRIVATE -ffunction-sections -fdata-sections)
        target_sources(${program} PRIVATE $<TARGET_OBJECTS:${library}>)
        get_target_property(links ${library} LINK_LIBRARIES)
        list(REMOVE_ITEM links ${own})
        list(TRANSFORM links REPLACE "^PkgConfig::libcrypto\\+\\+$" ${VOZ_CRYPTOPP_ARCHIVE})
        list(TRANSFORM links REPLACE "^PkgConfig::protobuf$" ${VOZ_PROTOBUF_ARCHIVE})
        target_link_libraries(${program} PRIVATE ${links})
    endforeach()
    target_link_libraries(${program} PRIVATE PkgConfig::zlib) # for protobuf's archive
    # The page layout's module, which the engine opens from the libraries' folder.
    add_dependencies(${program} voz-web-layout)
    # The relative relocations are packed into a bit map of the words to move. mold 1.10 packs them without marking the
    # program as needing a loader that reads them, which the loader then refuses, so the GNU linker links these.
    target_link_options(${program} PRIVATE -fuse-ld=bfd LINKER:--gc-sections LINKER:-z,pack-relative-relocs)
    voz_running_code_first(${program})
endfunction()

# Lays the functions that Desktop/running-code.txt lists (those that a start and a visit of every screen run, as
# Tools/Check/running_code.py finds them), and the archives' members that it lists, together ahead of the rest of
# PROGRAM's code. The system maps a program's code some pages around each page that runs, so that the few functions run
# among the many that never do would hold nearly all of it in memory. A function that the list lacks keeps its place
# among the others.
function(voz_running_code_first program)
    set(listing ${CMAKE_SOURCE_DIR}/Desktop/running-code.txt)
    if(NOT EXISTS ${listing})
        return()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listing})
    set(script ${CMAKE_BINARY_DIR}/running-code.ld)
    file(STRINGS ${listing} sections REGEX "^\\.text\\.[A-Za-z0-9_.$]+$")
    list(TRANSFORM sections REPLACE "^(.+)$" "    *(\\1)")
    # An archive's member whose code runs, where the archive has no section for each function: its code section whole.
    file(STRINGS ${listing} members REGEX "^[A-Za-z0-9_.+-]+\\.a:[A-Za-z0-9_.+-]+\\.o$")
    list(TRANSFORM members REPLACE "^(.+)$" "    *\\1(.text)")
    list(JOIN sections "\n" patterns)
    list(JOIN members "\n" member_patterns)
    file(WRITE ${script}.new
         "SECTIONS\n{\n  .text.running :\n  {\n${patterns}\n${member_patterns}\n  }\n}\nINSERT BEFORE .text;\n")
    file(COPY_FILE ${script}.new ${script} ONLY_IF_DIFFERENT)
    file(REMOVE ${script}.new)
    target_link_options(${program} PRIVATE LINKER:-T,${script})
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
