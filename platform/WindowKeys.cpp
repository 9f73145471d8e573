#include "platform/WindowKeys.h"

#include "platform/KeyCodes.h"

namespace {

struct Key {
    int code;
    std::function<void()> WindowKeys::Actions::*action;
};

const Key kKeys[] = {
    {KeyCodes::vkEscape, &WindowKeys::Actions::close},
    {KeyCodes::vkF2, &WindowKeys::Actions::showSettings},
};

}  // namespace

bool WindowKeys::Handle(int code, const Actions& actions) {
    for (const Key& key : kKeys) {
        if (key.code == code && actions.*key.action) {
            (actions.*key.action)();
            return true;
        }
    }
    return false;
}
