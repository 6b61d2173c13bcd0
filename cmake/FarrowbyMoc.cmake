# moc runs only where a target's own files declare a QObject (or gadget, or meta-object namespace):
# elsewhere AUTOMOC would still scan the target's files and compile an empty file for it, once for each
# test program and fuzz target. Where it runs, it reads only the project's headers (moc-own-headers.sh).
# Call farrowby_moc_where_needed() once, after every target is defined.

get_target_property(farrowby_moc Qt6::moc IMPORTED_LOCATION)
configure_file("${CMAKE_CURRENT_LIST_DIR}/moc-own-headers.sh.in" "${CMAKE_BINARY_DIR}/moc-own-headers.sh"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)

function(_farrowby_declares_meta_objects target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    # AUTOMOC also reads the header beside each source file.
    string(REGEX REPLACE "\\.(cpp|h)$" "" stem "${source}")
    foreach(file IN ITEMS "${stem}.cpp" "${stem}.h")
      if(EXISTS "${file}")
        file(STRINGS "${file}" found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(found)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(farrowby_moc_where_needed)
  _farrowby_all_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(type STREQUAL "INTERFACE_LIBRARY" OR NOT automoc)
      continue()
    endif()
    # A library made only of generated files (compiled resources) keeps AUTOMOC's file as its source.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    _farrowby_declares_meta_objects(${target} needed)
    if(needed)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${CMAKE_BINARY_DIR}/moc-own-headers.sh")
    else()
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
