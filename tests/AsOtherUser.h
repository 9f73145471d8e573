#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

// Runs code in a child process as a user whom file permissions bind: the tests run
// as root on a build machine, and root may read and write anything.
class AsOtherUser {
public:
    // Runs `body` in a child process, as the user "nobody" when the tests run as
    // root, and returns what it returned; nothing when the child failed.
    static std::optional<QByteArray> Run(const std::function<QByteArray()>& body);
};
