#pragma once

#include "app/CommandLine.h"

#include <span>

// The program's command modes, which run without a display: one row each. A new
// mode is a new row.
class CommandModes {
public:
    static std::span<const CommandMode> All();
};
