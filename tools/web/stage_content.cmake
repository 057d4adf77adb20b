# Copies the content folder SRC to DST for the page; DST's settings/render.json lists only
# FONT, the one font file the page packs. The pictures rasterised at build time (PRERENDERED,
# mirroring content/) go beside the SVGs they were made from.
file(REMOVE_RECURSE "${DST}")
file(MAKE_DIRECTORY "${DST}")
file(COPY "${SRC}/" DESTINATION "${DST}")
if(PRERENDERED AND IS_DIRECTORY "${PRERENDERED}")
  file(COPY "${PRERENDERED}/" DESTINATION "${DST}")
endif()
file(READ "${SRC}/settings/render.json" settings)
string(JSON settings SET "${settings}" fonts "[\"${FONT}\"]")
file(WRITE "${DST}/settings/render.json" "${settings}\n")
