#pragma once

#include <QString>
#include <functional>

// What a piece of the program reported through its failure.
class CaughtFailure {
public:
    // The message of the failure that `act` raised; empty when it raised none.
    static QString Of(const std::function<void()>& act);
};
