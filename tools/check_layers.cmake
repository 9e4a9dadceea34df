# Checks that the folders under src/ include one another only downwards, in the order of the
# layers below, so that no cycle can form between them. Fails naming each include that goes
# against the order (with the cycle it closes, if any) and each entry of the allow-list that no
# longer occurs, so that the list only shrinks.
#   cmake -DSRC=<src folder> -P check_layers.cmake

cmake_minimum_required(VERSION 3.25)

# Lowest first; folders on one line stand side by side and may not include each other.
set(LAYERS
    "platform schema"
    "core"
    "stock"
    "lists"
    "recipes"
    "item_editor output"
    "app")

# Includes against the order that are known and not yet undone, as "from>to". The list only
# shrinks: an entry that no longer occurs fails the check until it is removed.
set(ALLOWED)

if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -P check_layers.cmake")
endif()

set(rank 0)
set(FOLDERS)
foreach(line IN LISTS LAYERS)
  string(REPLACE " " ";" names "${line}")
  foreach(n IN LISTS names)
    set(RANK_${n} ${rank})
    list(APPEND FOLDERS ${n})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The edges between folders, each with the first file that makes it.
file(GLOB dirs LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
set(EDGES)
foreach(dir IN LISTS dirs)
  if(NOT IS_DIRECTORY ${SRC}/${dir})
    continue()
  endif()
  if(NOT DEFINED RANK_${dir})
    list(APPEND errors "src/${dir} has no place in the layers: add it to tools/check_layers.cmake")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/${dir}/*.h ${SRC}/${dir}/*.cpp ${SRC}/${dir}/*.in)
  list(SORT files)
  foreach(f IN LISTS files)
    file(STRINGS ${SRC}/${f} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(inc IN LISTS incs)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" to "${inc}")
      if(to STREQUAL dir)
        continue()
      endif()
      if(NOT DEFINED TO_${dir})
        set(TO_${dir})
      endif()
      if(NOT to IN_LIST TO_${dir})
        list(APPEND TO_${dir} ${to})
        list(APPEND EDGES "${dir}>${to}")
        set(VIA_${dir}_${to} ${f})
      endif()
    endforeach()
  endforeach()
endforeach()

# A path of includes from one folder to another, or empty.
function(find_path from target out)
  set(seen ${from})
  set(queue ${from})
  set(PREV_${from} "")
  while(queue)
    list(POP_FRONT queue cur)
    foreach(next IN LISTS TO_${cur})
      if(next IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${next})
      set(PREV_${next} ${cur})
      if(next STREQUAL target)
        set(path ${next})
        set(at ${next})
        while(NOT at STREQUAL from)
          set(at ${PREV_${at}})
          list(PREPEND path ${at})
        endwhile()
        set(${out} ${path} PARENT_SCOPE)
        return()
      endif()
      list(APPEND queue ${next})
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(known)
foreach(edge IN LISTS EDGES)
  string(REPLACE ">" ";" ends "${edge}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if(NOT DEFINED RANK_${to})
    continue() # an include of a folder outside src/ (e.g. generated); nothing to order
  endif()
  if(RANK_${from} GREATER RANK_${to})
    continue()
  endif()
  if(edge IN_LIST ALLOWED)
    list(APPEND known "${edge}")
    continue()
  endif()
  set(text "src/${from} includes src/${to} (${VIA_${from}_${to}}), against the layers")
  find_path(${to} ${from} back)
  if(back)
    # The cycle it closes, each step with the file that makes it.
    set(cycle "${from} =[${VIA_${from}_${to}}]=> ${to}")
    set(prev ${to})
    list(POP_FRONT back)
    foreach(b IN LISTS back)
      string(APPEND cycle " =[${VIA_${prev}_${b}}]=> ${b}")
      set(prev ${b})
    endforeach()
    string(APPEND text ", closing the cycle ${cycle}")
  endif()
  list(APPEND errors "${text}")
endforeach()

foreach(edge IN LISTS ALLOWED)
  if(NOT edge IN_LIST known)
    list(APPEND errors "allowed include ${edge} no longer occurs: remove it from tools/check_layers.cmake")
  endif()
endforeach()

list(LENGTH known n_known)
if(n_known GREATER 0)
  list(JOIN known ", " known_text)
  message(STATUS "known includes against the layers, still to undo: ${known_text}")
endif()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "folder layers broken:\n  ${text}")
endif()
message(STATUS "folder layers hold: no include goes upwards but the listed ones")
