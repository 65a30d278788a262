/*
 * The constructor starts FcInit on the worker thread; wait joins it once, and later calls find it
 * no longer joinable.
 */
#include "qt/platform/font_config_loader.h"

#include <fontconfig/fontconfig.h>

namespace tessalin::qt {

FontConfigLoader::FontConfigLoader() : worker([] { FcInit(); }) {}

FontConfigLoader::~FontConfigLoader() {
    wait();
}

void FontConfigLoader::wait() {
    if (worker.joinable()) {
        worker.join();
    }
}

}  // namespace tessalin::qt
