/*
 * Asks the page to save, if it provides halvionPersist.
 */
#include "platform/web/web_storage.h"

#include <emscripten.h>

namespace halvion::WebStorage {

void Persist() {
  EM_ASM({
    if (Module["halvionPersist"]) Module["halvionPersist"]();
  });
}

}  // namespace halvion::WebStorage
