#include "platform/LateLibrary.h"

LateLibrary::LateLibrary(const QString& name, int version) : library_(name, version) {
    // QLibrary never unloads by itself: the functions stay good.
    loaded_ = library_.load();
}
