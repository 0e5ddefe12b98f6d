# The four vessel modules built against the simulator's own SDK: its headers
# from ORBITER_SDK/include, its import libraries orbiter.lib and
# Orbitersdk.lib from ORBITER_SDK/lib. The DLLs go to Modules/ in the build
# folder, named as the class files name them.
if(NOT EXISTS ${ORBITER_SDK}/include/Orbitersdk.h)
    message(FATAL_ERROR "ORBITER_SDK=${ORBITER_SDK} has no include/Orbitersdk.h")
endif()

add_library(sdk INTERFACE)
target_include_directories(sdk INTERFACE ${ORBITER_SDK}/include)
target_link_directories(sdk INTERFACE ${ORBITER_SDK}/lib)
target_link_libraries(sdk INTERFACE orbiter.lib Orbitersdk.lib)
if(MSVC)
    # The modules use the C library's sscanf and strncpy as the SDK's samples do.
    target_compile_definitions(sdk INTERFACE _CRT_SECURE_NO_WARNINGS)
endif()

set(SIM_MODULES_DIR ${CMAKE_BINARY_DIR}/Modules)
function(add_sim_module target libname)
    add_library(${target} MODULE ${ARGN})
    # $<1:...> keeps multi-configuration generators from adding a Release/ level.
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${libname}
        LIBRARY_OUTPUT_DIRECTORY $<1:${SIM_MODULES_DIR}>)
    target_link_libraries(${target} PRIVATE sdk)
endfunction()

add_subdirectory(foundation)
add_subdirectory(spaceplane)
add_subdirectory(baymodule)
add_subdirectory(crewmember)
