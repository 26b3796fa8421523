# How everything is compiled and linked.

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
# Designated initialisers leave the other members at their defaults on purpose.
add_compile_options(-Wno-missing-field-initializers)
# GCC 12 sees overlapping copies and overflows in plain std::string and std::vector code.
add_compile_options("$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict;-Wno-array-bounds;-Wno-stringop-overflow>")
# Two peers must round alike, so a * b + c is never fused.
add_compile_options(-ffp-contract=off)

# Linked by the game and its tests, but not by the build's own tools.
add_library(sb_options INTERFACE)
target_include_directories(sb_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(SEABRAWL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    target_compile_options(sb_options INTERFACE ${sanitizers} -fno-omit-frame-pointer -Wno-maybe-uninitialized)
    target_compile_definitions(sb_options INTERFACE _GLIBCXX_ASSERTIONS)
    target_link_options(sb_options INTERFACE ${sanitizers})
    target_sources(sb_options INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp>)
endif()
