# The libraries of the web build, under the targets the desktop build finds on the system, so
# the rest of the build names them alike. `scripts/deps web` puts them in RS_WEB_DEPS: SDL2
# built for the browser from Debian's source package, Dear ImGui's sources from Debian's, and
# a folder that shows the compiler only the header-only libraries Debian installed.
set(RS_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web/deps" CACHE PATH
    "The web build's libraries (scripts/deps web)")
foreach(needed sdl/prefix/lib/libSDL2.a imgui/imgui.cpp include/nlohmann/json.hpp)
  if(NOT EXISTS "${RS_WEB_DEPS}/${needed}")
    message(FATAL_ERROR "${RS_WEB_DEPS}/${needed} is missing: run scripts/deps web")
  endif()
endforeach()

add_library(rs_web_headers INTERFACE)
target_include_directories(rs_web_headers SYSTEM INTERFACE "${RS_WEB_DEPS}/include")
add_library(nlohmann_json::nlohmann_json ALIAS rs_web_headers)
add_library(glm::glm ALIAS rs_web_headers)
add_library(CLI11::CLI11 ALIAS rs_web_headers)

# stb: Debian's shared library holds the implementations on the desktop; here they are compiled.
add_library(rs_web_stb STATIC "${PROJECT_SOURCE_DIR}/engine/web/stb_implementation.cpp")
target_link_libraries(rs_web_stb PUBLIC rs_web_headers)
add_library(PkgConfig::STB ALIAS rs_web_stb)

add_library(rs_web_sdl2 STATIC IMPORTED GLOBAL)
set_target_properties(rs_web_sdl2 PROPERTIES
  IMPORTED_LOCATION "${RS_WEB_DEPS}/sdl/prefix/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${RS_WEB_DEPS}/sdl/prefix/include/SDL2")
add_library(SDL2::SDL2 ALIAS rs_web_sdl2)

# OpenAL is emscripten's own, over Web Audio.
add_library(rs_web_openal INTERFACE)
target_link_options(rs_web_openal INTERFACE -lopenal)
add_library(OpenAL::OpenAL ALIAS rs_web_openal)

# Dear ImGui's core and its OpenGL 3 renderer (for OpenGL ES 3, which is WebGL 2).
set(imgui "${RS_WEB_DEPS}/imgui")
add_library(rs_web_imgui STATIC
  ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp ${imgui}/imgui_tables.cpp ${imgui}/imgui_widgets.cpp
  ${imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(rs_web_imgui SYSTEM PUBLIC ${imgui} ${imgui}/backends)
target_compile_definitions(rs_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(rs_web_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS rs_web_imgui)
