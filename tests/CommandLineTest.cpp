#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(CommandLine, OnlyItsOwnOptionMakesTheProgramWorkInItsProgramFolder) {
    const struct {
        std::vector<const char*> arguments;
        bool inProgramFolder;
    } cases[] = {
        {{"pomilo"}, false},
        {{"pomilo", "--in-program-folder"}, true},
        // Qt's own options, and their values, stand anywhere.
        {{"pomilo", "-platform", "xcb", "--in-program-folder", "-style", "Fusion"}, true},
        {{"pomilo", "--in-program-folder=no"}, false},
        {{"pomilo", "in-program-folder"}, false},
    };
    for (const auto& c : cases) {
        const CommandLine line(static_cast<int>(c.arguments.size()), c.arguments.data());
        std::string words;
        for (const char* argument : c.arguments) {
            words += std::string(argument) + ' ';
        }
        EXPECT_EQ(line.InProgramFolder(), c.inProgramFolder) << words;
    }
}

}  // namespace
