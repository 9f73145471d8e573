#pragma once

// The options of the program's command line. Without any the program opens its
// windows in the folder it was started in. An argument that is none of these is
// left to Qt, which takes its own ("-platform", "-style", ...) and ignores others.
class CommandLine {
public:
    CommandLine(int argc, const char* const argv[]);

    // "--in-program-folder": the program makes its program folder the current
    // folder before its windows open, so the map at start walks its games. The
    // desktop entry starts it so, since a desktop entry cannot name a folder of the
    // user's own to start in.
    bool InProgramFolder() const { return inProgramFolder_; }

private:
    bool inProgramFolder_ = false;
};
