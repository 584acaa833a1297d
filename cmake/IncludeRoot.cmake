# Each library of the game's own code is included as "<folder>/File.h" through an include root of
# its own that holds that one folder, so a library sees the headers of the libraries it links and
# no others: an include of a higher layer does not compile.
function(wg_include_root target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
