# The runtime: one library of host/ (static, or shared with ZO2ZORI_SHARED_LIBRARIES), compiled
# against the headers under host/abi that translated code also uses.
# Every source file of the area folders host/<area>/ belongs to it (host/abi holds headers only);
# new files are picked up at the next build.
file(GLOB ZO2ZORI_RUNTIME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/*/*.cpp)
list(REMOVE_ITEM ZO2ZORI_RUNTIME_SOURCES ${PROJECT_SOURCE_DIR}/host/run/main.cpp)
set(_runtime_sources ${ZO2ZORI_RUNTIME_SOURCES})
if(ZO2ZORI_SHARED_LIBRARIES)
  # The processor check is a pre-initialisation function, which only a program may hold: compiled
  # once, it goes into every program that links the shared runtime.
  list(REMOVE_ITEM _runtime_sources ${PROJECT_SOURCE_DIR}/host/run/cpu_check.cpp)
  add_library(zo2zori_processor_check OBJECT ${PROJECT_SOURCE_DIR}/host/run/cpu_check.cpp)
  target_include_directories(zo2zori_processor_check PRIVATE ${PROJECT_SOURCE_DIR}/host/abi ${PROJECT_SOURCE_DIR})
endif()
add_library(zo2zori_runtime ${ZO2ZORI_LIBRARY_TYPE} ${_runtime_sources})
if(ZO2ZORI_SHARED_LIBRARIES)
  target_link_libraries(zo2zori_runtime INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:zo2zori_processor_check>>)
endif()
# The CPU's native mesh evaluation changes the rounding mode around its arithmetic (the VU's
# rounding toward zero): the compiler must not fold or move that arithmetic across the change.
set_source_files_properties(${PROJECT_SOURCE_DIR}/host/bridge/native_eval.cpp
  ${PROJECT_SOURCE_DIR}/host/bridge/native_rw.cpp ${PROJECT_SOURCE_DIR}/host/bridge/native_chars.cpp
  PROPERTIES COMPILE_OPTIONS -frounding-math)
target_include_directories(zo2zori_runtime PUBLIC ${PROJECT_SOURCE_DIR}/host/abi ${PROJECT_SOURCE_DIR})
find_package(Threads REQUIRED)
# The GPU layer (cmake/Gpu.cmake): the bridge draws through it.
target_link_libraries(zo2zori_runtime PUBLIC ps2gpu Threads::Threads)
# The codecs of the CHD reader (host/disc/chd.cpp): zlib, liblzma, libzstd and libFLAC.
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_path(ZO2ZORI_ZSTD_INCLUDE zstd.h REQUIRED)
find_library(ZO2ZORI_ZSTD_LIBRARY zstd REQUIRED)
find_path(ZO2ZORI_FLAC_INCLUDE FLAC/stream_decoder.h REQUIRED)
find_library(ZO2ZORI_FLAC_LIBRARY FLAC REQUIRED)
target_include_directories(zo2zori_runtime PRIVATE ${ZO2ZORI_ZSTD_INCLUDE} ${ZO2ZORI_FLAC_INCLUDE})
target_link_libraries(zo2zori_runtime PUBLIC ZLIB::ZLIB LibLZMA::LibLZMA ${ZO2ZORI_ZSTD_LIBRARY}
                      ${ZO2ZORI_FLAC_LIBRARY})
# The audio output's device (host/sound/audio.cpp): SDL2.
find_package(SDL2 REQUIRED)
target_link_libraries(zo2zori_runtime PUBLIC SDL2::SDL2)
# The test music player's MP3 frames (host/sound/mp3_frames.cpp): libmpg123.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZO2ZORI_MPG123 REQUIRED IMPORTED_TARGET libmpg123)
target_link_libraries(zo2zori_runtime PUBLIC PkgConfig::ZO2ZORI_MPG123)
# XXH3 hashing of GS memory (host/bridge/content_hash.cpp): libxxhash with its x86 dispatch.
find_path(ZO2ZORI_XXHASH_INCLUDE xxh_x86dispatch.h REQUIRED)
find_library(ZO2ZORI_XXHASH_LIBRARY xxhash REQUIRED)
target_include_directories(zo2zori_runtime PRIVATE ${ZO2ZORI_XXHASH_INCLUDE})
target_link_libraries(zo2zori_runtime PUBLIC ${ZO2ZORI_XXHASH_LIBRARY})
# PNG files (host/base/png_decode.cpp, for texture packs and the launcher's art): stb_image's PNG
# decoder alone, compiled from libstb-dev's header into the runtime; Debian's libstb with all its
# decoders is not linked into it.
# Its inflating and unfiltering loops are built with -O3: at -O2 they ran 10-30% slower than
# Debian's own build of the library.
find_path(ZO2ZORI_STB_INCLUDE stb/stb_image.h REQUIRED)
set_source_files_properties(${PROJECT_SOURCE_DIR}/host/base/png_decode.cpp PROPERTIES COMPILE_OPTIONS -O3)

# What a program linked by hand against the runtime's objects needs besides them (the fuzz
# targets, cmake/Fuzz.cmake): a dependency added above adds its linker flags here too.
set_property(GLOBAL APPEND PROPERTY ZO2ZORI_SYSTEM_LIBRARIES
             -lz -llzma -lzstd -lFLAC -lSDL2 -lmpg123 -lxxhash -lpthread)
