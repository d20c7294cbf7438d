# Fails when a source file under src/ includes a header of a layer above its own, or when
# anything but the document reaches the writer of save files. Run by ctest as "layers":
#   cmake -DSOURCE_DIR=<repository> -P cmake/check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# Each folder and the folders it may include from, lowest layer first.
set(allowed_base "base")
set(allowed_marshal "base;marshal")
set(allowed_save "base;marshal;save")
set(allowed_catalogue "base;marshal;save;catalogue")
set(allowed_document "base;marshal;save;catalogue;document")
set(allowed_window "base;marshal;save;catalogue;document;window")
set(allowed_cli "base;marshal;save;catalogue;document;cli")
set(allowed_qt "base;marshal;save;catalogue;document;window;qt")
set(allowed_win32 "base;marshal;save;catalogue;document;window;win32")

# Writes a save without an edit's rules: for the document's write and restore alone.
set(writer_headers "save/write_back.h;save/commit_write.h")
set(writer_users "save;document")

set(faults "")
file(GLOB folders RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
        continue()
    endif()
    if(NOT DEFINED allowed_${folder})
        list(APPEND faults "src/${folder}: a folder with no place among the layers")
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
        ${SOURCE_DIR}/src/${folder}/*.h ${SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[a-z0-9_]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
            string(REGEX REPLACE "/.*" "" layer "${header}")
            if(NOT layer IN_LIST allowed_${folder})
                list(APPEND faults "${source}: ${header} is of a layer above ${folder}")
            elseif(header IN_LIST writer_headers AND NOT folder IN_LIST writer_users)
                list(APPEND faults "${source}: ${header} writes saves, which only the document may")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "${text}")
endif()
