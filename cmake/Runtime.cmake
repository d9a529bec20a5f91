# The runtime: one static library of host/, compiled against the headers under host/abi that
# translated code also uses.
add_library(zo2zori_runtime STATIC
  host/discovered.cpp
  host/dispatch.cpp
  host/dispatch_overlays.cpp
  host/host.cpp
  host/kernel.cpp
  host/lifted_support.cpp
  host/memory.cpp
  host/reset.cpp
  host/sce_mpeg.cpp
  host/sdk.cpp
  host/threads.cpp
  host/vif.cpp
  host/vif1_worker.cpp
  host/vu.cpp
)
target_include_directories(zo2zori_runtime PUBLIC ${PROJECT_SOURCE_DIR}/host/abi ${PROJECT_SOURCE_DIR})
find_package(Threads REQUIRED)
target_link_libraries(zo2zori_runtime PUBLIC Threads::Threads)
