# A library's headers are reachable as "<folder>/<name>.h" only by linking the library: each one
# gets an include root of its own under the build folder, holding one forwarding header per
# header of its folder. Nothing exports src/ as a whole, so an include that runs against the
# arrows between the libraries does not compile. Plain files, so it works the same on Windows.
function(vudizoda_include_root target folder)
  set(src ${PROJECT_SOURCE_DIR}/src/${folder})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${folder})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*.h)
  file(GLOB stale RELATIVE ${root}/${folder} ${root}/${folder}/*.h)
  foreach(h IN LISTS headers)
    # Written only when it changes, so a reconfigure rebuilds nothing.
    file(CONFIGURE OUTPUT ${root}/${folder}/${h} CONTENT "#include \"${src}/${h}\"\n")
    list(REMOVE_ITEM stale ${h})
  endforeach()
  foreach(h IN LISTS stale)
    file(REMOVE ${root}/${folder}/${h})
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
