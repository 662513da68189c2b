# Assembles the static bundle: cmake -DBUNDLE= -DSHELL_DIR= -DGAME_DIR= -DICON_DIR=
# -DPLAYTHROUGH_DIR= -P Bundle.cmake. The service worker is written last, from shell/sw.js, with
# the list of every file it keeps for offline play and a version made from their contents, so
# that a new build replaces what a player's browser kept.
file(REMOVE_RECURSE ${BUNDLE})
file(MAKE_DIRECTORY ${BUNDLE}/playthroughs ${BUNDLE}/icons)
file(GLOB shell ${SHELL_DIR}/*)
list(REMOVE_ITEM shell ${SHELL_DIR}/sw.js)
file(COPY ${shell} DESTINATION ${BUNDLE})
file(COPY ${GAME_DIR}/velvetlantern.js ${GAME_DIR}/velvetlantern.wasm ${GAME_DIR}/velvetlantern.data
     DESTINATION ${BUNDLE})
file(COPY ${ICON_DIR}/icon-192.png ${ICON_DIR}/icon-512.png DESTINATION ${BUNDLE}/icons)
file(GLOB playthroughs ${PLAYTHROUGH_DIR}/*.txt)
file(COPY ${playthroughs} DESTINATION ${BUNDLE}/playthroughs)

file(GLOB_RECURSE files RELATIVE ${BUNDLE} ${BUNDLE}/*)
list(SORT files)
set(entries "")
set(digests "")
foreach(file ${files})
    file(SHA256 ${BUNDLE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
    string(APPEND entries "    \"./${file}\",\n")
endforeach()
string(SHA256 VERSION "${digests}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
set(FILES "    \"./\",\n${entries}")
configure_file(${SHELL_DIR}/sw.js ${BUNDLE}/sw.js @ONLY)
