# The GPU layer (gpu/, namespace ps2gpu): one static library of gpu/*.cpp. It calls no code of the
# runtime; its headers include only each other, host/abi/zo2zori/types.h and the Vulkan headers.
# The runtime links it.
#
# Vulkan is reached through volk (libvulkan-volk-dev ships volk.c, compiled in here), which loads
# libvulkan.so.1 at run time: the build needs the headers only, and a machine without a driver
# still runs the program (the GPU layer then says there is no device).
find_path(ZO2ZORI_VOLK_DIR volk.c PATHS /usr/include NO_DEFAULT_PATH)
find_path(ZO2ZORI_VULKAN_INCLUDE vulkan/vulkan.h)
if(NOT ZO2ZORI_VOLK_DIR OR NOT ZO2ZORI_VULKAN_INCLUDE)
  message(FATAL_ERROR "volk and the Vulkan headers are missing (libvulkan-volk-dev, libvulkan-dev)")
endif()
file(GLOB ZO2ZORI_GPU_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/gpu/*.cpp)
add_library(ps2gpu STATIC ${ZO2ZORI_GPU_SOURCES} ${ZO2ZORI_VOLK_DIR}/volk.c)
target_include_directories(ps2gpu PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/host/abi ${ZO2ZORI_VOLK_DIR}
                                         ${ZO2ZORI_VULKAN_INCLUDE})
target_compile_definitions(ps2gpu PUBLIC VK_NO_PROTOTYPES)
find_package(Threads REQUIRED)
target_link_libraries(ps2gpu PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
# Vulkan records are written {sType} with the other members zero.
target_compile_options(ps2gpu PRIVATE -Wno-missing-field-initializers)
# The window, its input and the plain SDL display: SDL2, reached only through gpu/sdl_compat.
find_package(SDL2 REQUIRED)
target_link_libraries(ps2gpu PUBLIC SDL2::SDL2)
