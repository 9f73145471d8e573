#include "platform/Platform.h"

#include "platform/Failure.h"

#include <cassert>

namespace {
Platform* current = nullptr;
}

Platform& Platform::Get() {
    assert(current != nullptr);
    return *current;
}

void Platform::Set(Platform* platform) { current = platform; }

bool Platform::Guard(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const Failure& failure) {
        Get().ShowFailure(Failure::ReportText(failure.Message()));
    } catch (const std::exception& error) {
        Get().ShowFailure(Failure::ReportText(QString::fromLocal8Bit(error.what())));
    }
    return false;
}
