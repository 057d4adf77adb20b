# Copies the content folder SRC to DST for the page; DST's settings/render.json lists only
# FONT, the one font file the page packs.
file(REMOVE_RECURSE "${DST}")
file(MAKE_DIRECTORY "${DST}")
file(COPY "${SRC}/" DESTINATION "${DST}")
file(READ "${SRC}/settings/render.json" settings)
string(JSON settings SET "${settings}" fonts "[\"${FONT}\"]")
file(WRITE "${DST}/settings/render.json" "${settings}\n")
