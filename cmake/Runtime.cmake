# The runtime: one static library of host/, compiled against the headers under host/abi that
# translated code also uses.
# Every source file of host/ belongs to it; new files are picked up at the next build.
file(GLOB ZO2ZORI_RUNTIME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/*.cpp)
list(REMOVE_ITEM ZO2ZORI_RUNTIME_SOURCES ${PROJECT_SOURCE_DIR}/host/main.cpp)
add_library(zo2zori_runtime STATIC ${ZO2ZORI_RUNTIME_SOURCES})
target_include_directories(zo2zori_runtime PUBLIC ${PROJECT_SOURCE_DIR}/host/abi ${PROJECT_SOURCE_DIR})
find_package(Threads REQUIRED)
target_link_libraries(zo2zori_runtime PUBLIC Threads::Threads)
