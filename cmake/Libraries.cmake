find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
# The puzzle's physics; Debian 12 packages version 2.4, which ships no version file.
find_package(box2d REQUIRED CONFIG)
# The engine's own web view lays pages out with it; the shared library's target names no headers, which are in the
# system's folder. Its parser, gumbo, measures how deep a page nests before it is laid out.
find_package(litehtml REQUIRED CONFIG)

# Each of these becomes the target PkgConfig::<name>.
foreach(name sdl2 SDL2_image SDL2_mixer glesv2 freetype2 harfbuzz fontconfig protobuf libcrypto++ libzip zlib libcurl
             openssl sqlite3 gumbo librsvg-2.0 ogg vorbis vorbisenc libavformat libavcodec libavutil libswscale libswresample)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${name})
endforeach()

# Only the JDK's header is needed: the virtual machine loads us, not the other way round.
find_path(VOZ_JNI_DIR jni.h PATHS /usr/lib/jvm/default-java/include $ENV{JAVA_HOME}/include REQUIRED)
add_library(jni INTERFACE)
target_include_directories(jni SYSTEM INTERFACE ${VOZ_JNI_DIR} ${VOZ_JNI_DIR}/linux)

# scripts/setup fetches the icon set into the user's cache folder.
set(cache $ENV{XDG_CACHE_HOME})
if(NOT cache)
    set(cache $ENV{HOME}/.cache)
endif()
set(VOZ_ICONS ${cache}/voz/game-icons-1.2.4.json)
