# The GPU layer (gpu/, namespace ps2gpu): one static library of gpu/*.cpp. It calls no code of the
# runtime; its headers include only each other and host/abi/zo2zori/types.h. The runtime links it.
file(GLOB ZO2ZORI_GPU_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/gpu/*.cpp)
add_library(ps2gpu STATIC ${ZO2ZORI_GPU_SOURCES})
target_include_directories(ps2gpu PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/host/abi)
