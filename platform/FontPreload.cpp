#include "platform/FontPreload.h"

#if defined(POMILO_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

FontPreload::FontPreload() {
#if defined(POMILO_FONTCONFIG)
    // Qt's font database takes the configuration that this makes current.
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontPreload::~FontPreload() {
    Wait();
}

void FontPreload::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
