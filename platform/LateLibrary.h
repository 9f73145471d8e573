#pragma once

#include <QLibrary>
#include <QString>

// A shared library that the program loads when it first needs it rather than at
// its start, and the functions taken from it by name. It stays loaded to the end
// of the program.
class LateLibrary {
public:
    // Loads the library of `name` (without "lib" and ".so") of the major version
    // `version`.
    LateLibrary(const QString& name, int version);

    bool IsLoaded() const { return loaded_; }

    // Sets `function` to the library's function `name`; whether it has one.
    template <typename Function>
    bool Take(const char* name, Function& function) {
        function = reinterpret_cast<Function>(library_.resolve(name));
        return function != nullptr;
    }

private:
    QLibrary library_;
    bool loaded_ = false;
};
