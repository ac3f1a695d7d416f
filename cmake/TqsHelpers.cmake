# Sources are collected by folder so that adding a class never needs a build-file edit.
set(TQS_WARNINGS -Wall -Wextra)

# Qt, yaml-cpp and standard headers nearly every source includes, precompiled once per library
# (the libraries differ in their Qt module definitions, so each builds its own).
set(TQS_PCH_HEADERS
    <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QMessageBox>
    <QObject> <QPointer> <QSet> <QString> <QStringList> <QTimer> <QVariant> <QVector> <QWidget>
    <algorithm> <cstdint> <functional> <map> <memory> <vector> <yaml-cpp/yaml.h>)
# Test programs add Qt Test; they all share one precompiled header (see tests/CMakeLists.txt).
set(TQS_TEST_PCH_HEADERS ${TQS_PCH_HEADERS} <QSignalSpy> <QTemporaryDir> <QTest>)

# The project's libraries (application, fixtures) are STATIC, or SHARED with TQS_SHARED_LIBS.
if(TQS_SHARED_LIBS)
    set(TQS_LIBRARY_TYPE SHARED)
else()
    set(TQS_LIBRARY_TYPE STATIC)
endif()

# tqs_add_project_library(name source...): one of the project's libraries, of TQS_LIBRARY_TYPE.
function(tqs_add_project_library name)
    add_library(${name} ${TQS_LIBRARY_TYPE} ${ARGN})
    # moc and uic read sources and headers only, so the library's moc/uic step need not wait until
    # the libraries it links are built: each library's step would otherwise start only after the
    # one below it is linked, and the whole product build would queue behind that chain. Its
    # objects still compile after the generated headers of the libraries below exist.
    set_target_properties(${name} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
    if(TQS_SHARED_LIBS)
        # Qt adds -fPIC to every target that uses it; CMake's own second -fPIC for shared libraries
        # would only change the command line and miss the compiler cache of the static build.
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    endif()
endfunction()

# tqs_product_unity(target): the product library compiles as unity batches with TQS_UNITY_BUILD.
# A batch is one translation unit, so the file-local helpers of its sources (anonymous namespaces,
# static functions, macros) share one scope: give them names that are unique within the library.
function(tqs_product_unity name)
    if(TQS_UNITY_BUILD)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()

# tqs_moc_source(target source): runs moc on a source that declares its own QObject classes and
# includes the output ("<name>.moc"), and turns AUTOMOC off for the target. moc reads the source
# with the project's include folders only: AUTOMOC would also preprocess every Qt header the source
# includes (ten times the work) and compile an empty mocs_compilation.cpp per target.
function(tqs_moc_source target src)
    get_filename_component(name ${src} NAME_WE)
    # The folder AUTOMOC used: the compile line stays the same, and compiler caches still match.
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include")
    set(out "${dir}/${name}.moc")
    add_custom_command(OUTPUT "${out}"
        COMMAND Qt5::moc "-I${PROJECT_SOURCE_DIR}" "-I${CMAKE_CURRENT_SOURCE_DIR}"
            --output-dep-file --dep-file-path "${out}.d" -o "${out}" "${src}"
        DEPENDS "${src}" Qt5::moc
        DEPFILE "${out}.d"
        COMMENT "Moc ${name}.moc"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
    target_include_directories(${target} PRIVATE "${dir}")
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

function(tqs_collect out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${dir}/*.cpp"
            "${PROJECT_SOURCE_DIR}/${dir}/*.h"
            "${PROJECT_SOURCE_DIR}/${dir}/*.ui")
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# tqs_add_library(name DIRS dir... LINKS target...)
function(tqs_add_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
    tqs_collect(sources ${ARG_DIRS})
    set(has_cpp FALSE)
    foreach(f IN LISTS sources)
        if(f MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        tqs_add_project_library(${name} ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_LINKS})
        target_compile_options(${name} PRIVATE ${TQS_WARNINGS})
        target_precompile_headers(${name} PRIVATE ${TQS_PCH_HEADERS})
        set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS "${PROJECT_SOURCE_DIR}")
        tqs_product_unity(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    endif()
endfunction()
