# The GPU layer (gpu/, namespace ps2gpu): one static library of the sources of gpu/device/,
# gpu/renderer/ and gpu/display/. It calls no code of the runtime; its headers include only each
# other, host/abi/zo2zori/types.h and the Vulkan headers. The runtime links it.
#
# Vulkan is reached through volk (libvulkan-volk-dev ships volk.c, compiled in here), which loads
# libvulkan.so.1 at run time: the build needs the headers only, and a machine without a driver
# still runs the program (the GPU layer then says there is no device).
find_path(ZO2ZORI_VOLK_DIR volk.c PATHS /usr/include NO_DEFAULT_PATH)
find_path(ZO2ZORI_VULKAN_INCLUDE vulkan/vulkan.h)
if(NOT ZO2ZORI_VOLK_DIR OR NOT ZO2ZORI_VULKAN_INCLUDE)
  message(FATAL_ERROR "volk and the Vulkan headers are missing (libvulkan-volk-dev, libvulkan-dev)")
endif()
# The shader modules: one source per module in gpu/renderer/shaders/ and gpu/display/shaders/ (shared
# parts in .glsl files they include, beside them), compiled by glslc for Vulkan 1.1 into word lists
# that one generated table embeds (a module's name is unique across both folders).
find_program(ZO2ZORI_GLSLC glslc)
if(NOT ZO2ZORI_GLSLC)
  message(FATAL_ERROR "glslc is missing (the glslc package)")
endif()
set(_shader_globs)
foreach(_folder renderer display)
  list(APPEND _shader_globs ${PROJECT_SOURCE_DIR}/gpu/${_folder}/shaders/*.vert
       ${PROJECT_SOURCE_DIR}/gpu/${_folder}/shaders/*.frag ${PROJECT_SOURCE_DIR}/gpu/${_folder}/shaders/*.comp)
endforeach()
file(GLOB ZO2ZORI_SHADER_SOURCES CONFIGURE_DEPENDS ${_shader_globs})
set(_shader_dir ${CMAKE_BINARY_DIR}/gpu_shaders)
file(MAKE_DIRECTORY ${_shader_dir})
set(_shader_words)
set(_shader_arrays "")
set(_shader_rows "")
foreach(_source ${ZO2ZORI_SHADER_SOURCES})
  get_filename_component(_name ${_source} NAME_WE)
  set(_words ${_shader_dir}/${_name}.inc)
  add_custom_command(OUTPUT ${_words}
    COMMAND ${ZO2ZORI_GLSLC} --target-env=vulkan1.1 -mfmt=num -MD -MF ${_words}.d -o ${_words} ${_source}
    DEPENDS ${_source} DEPFILE ${_words}.d
    COMMENT "Compiling the shader ${_name}")
  list(APPEND _shader_words ${_words})
  string(APPEND _shader_arrays "const u32 k_${_name}[] = {\n#include \"${_name}.inc\"\n};\n")
  string(APPEND _shader_rows "    {\"${_name}\", k_${_name}, sizeof k_${_name}},\n")
endforeach()
set(_shader_table ${_shader_dir}/shader_table.cpp)
file(CONFIGURE OUTPUT ${_shader_table} CONTENT "// Made by cmake/Gpu.cmake: the shader modules of gpu/renderer/shaders/
// and gpu/display/shaders/.
#include <string_view>

#include \"gpu/shaders.h\"

namespace ps2gpu {
namespace {

${_shader_arrays}
const ShaderCode kShaders[] = {
${_shader_rows}};

}  // namespace

const ShaderCode* FindShader(std::string_view name) {
  for (const ShaderCode& shader : kShaders) {
    if (name == shader.name) return &shader;
  }
  return nullptr;
}

}  // namespace ps2gpu
")
set_source_files_properties(${_shader_table} PROPERTIES OBJECT_DEPENDS "${_shader_words}")

# The SMAA area and search tables, computed by tools/smaa_tables.py (numpy: Debian's interpreter).
set(_smaa_tables ${_shader_dir}/smaa_tables.cpp)
add_custom_command(OUTPUT ${_smaa_tables}
  COMMAND ${ZO2ZORI_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/smaa_tables.py --output ${_smaa_tables}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/smaa_tables.py
  COMMENT "Computing the SMAA area and search tables"
  VERBATIM)

file(GLOB ZO2ZORI_GPU_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/gpu/*/*.cpp)
set(ZO2ZORI_GPU_C_SOURCES ${ZO2ZORI_VOLK_DIR}/volk.c)
set(ZO2ZORI_GPU_GENERATED_SOURCES ${_shader_table} ${_smaa_tables})
set(ZO2ZORI_SHADER_WORDS ${_shader_words})
add_library(ps2gpu ${ZO2ZORI_LIBRARY_TYPE} ${ZO2ZORI_GPU_SOURCES} ${ZO2ZORI_GPU_GENERATED_SOURCES}
            ${ZO2ZORI_GPU_C_SOURCES})
target_include_directories(ps2gpu PRIVATE ${_shader_dir})
target_include_directories(ps2gpu PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/host/abi ${ZO2ZORI_VOLK_DIR}
                                         ${ZO2ZORI_VULKAN_INCLUDE})
target_compile_definitions(ps2gpu PUBLIC VK_NO_PROTOTYPES)
if(ZO2ZORI_SHARED_LIBRARIES)
  # A shared libps2gpu exports volk's function pointers (hidden by default), which the programs and
  # the runtime reach. Under the Vulkan functions' own names the loader would find them when it
  # looks its own functions up in the process and hand them out as its entry points: every file
  # that links the layer sees them as ps2gpu_vk... (a header of defines, made from volk.h).
  file(STRINGS ${ZO2ZORI_VOLK_DIR}/volk.h _volk_pointers REGEX "^extern PFN_vk[A-Za-z0-9_]+ vk[A-Za-z0-9_]+;$")
  set(_volk_names "// Made by cmake/Gpu.cmake: volk's function pointers under names of their own (a shared build).\n")
  foreach(_line ${_volk_pointers})
    string(REGEX REPLACE "^extern PFN_vk[A-Za-z0-9_]+ (vk[A-Za-z0-9_]+);$" "\\1" _name "${_line}")
    string(APPEND _volk_names "#define ${_name} ps2gpu_${_name}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${_shader_dir}/volk_names.h CONTENT "${_volk_names}")
  # A target whose precompiled header includes the defines first (ZO2ZORI_VOLK_NAMES_IN_PCH: the
  # header must be the first one included for the compiler to use it) takes no -include of them.
  set(ZO2ZORI_VOLK_NAMES_HEADER ${_shader_dir}/volk_names.h)
  target_compile_options(ps2gpu PRIVATE "SHELL:-include ${ZO2ZORI_VOLK_NAMES_HEADER}")
  target_compile_options(ps2gpu INTERFACE
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:ZO2ZORI_VOLK_NAMES_IN_PCH>>>:SHELL:-include ${ZO2ZORI_VOLK_NAMES_HEADER}>")
  set_property(SOURCE ${ZO2ZORI_GPU_C_SOURCES} APPEND PROPERTY COMPILE_DEFINITIONS VOLK_DEFAULT_VISIBILITY)
endif()
find_package(Threads REQUIRED)
target_link_libraries(ps2gpu PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
# Vulkan records are written {sType} with the other members zero.
target_compile_options(ps2gpu PRIVATE -Wno-missing-field-initializers)
# The window, its input and the plain SDL display: SDL2, reached only through gpu/display/sdl_compat.
find_package(SDL2 REQUIRED)
target_link_libraries(ps2gpu PUBLIC SDL2::SDL2)
# The same for the objects the fuzz targets compile with clang (cmake/Fuzz.cmake).
set_property(GLOBAL APPEND PROPERTY ZO2ZORI_SYSTEM_LIBRARIES -ldl -lSDL2)
set_property(GLOBAL APPEND PROPERTY ZO2ZORI_SYSTEM_COMPILE_FLAGS -DVK_NO_PROTOTYPES -I${ZO2ZORI_VOLK_DIR}
             -I${ZO2ZORI_VULKAN_INCLUDE} -I${_shader_dir})
foreach(_dir ${SDL2_INCLUDE_DIRS})
  set_property(GLOBAL APPEND PROPERTY ZO2ZORI_SYSTEM_COMPILE_FLAGS -I${_dir})
endforeach()
