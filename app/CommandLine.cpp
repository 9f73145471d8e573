#include "app/CommandLine.h"

#include <cstring>

CommandLine::CommandLine(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--in-program-folder") == 0) {
            inProgramFolder_ = true;
        }
    }
}
