# `cmake --install build/release --prefix DIR`. The game looks for its assets in ../share/seabrawl from its own folder,
# so the installed tree may be moved as a whole.

set(baked ${CMAKE_BINARY_DIR}/assets)

install(TARGETS seabrawl RUNTIME DESTINATION bin)
install(DIRECTORY ${baked}/ DESTINATION share/seabrawl PATTERN README.md EXCLUDE)
install(FILES packaging/seabrawl.desktop DESTINATION share/applications)
install(FILES ${baked}/textures/window_icon@1.png DESTINATION share/icons/hicolor/256x256/apps RENAME seabrawl.png)
install(DIRECTORY ${baked}/fonts/ DESTINATION share/doc/seabrawl/font-licences FILES_MATCHING PATTERN *.txt)
