#pragma once

#include <QString>

// A module of the program: a library beside the program file that the program
// opens when it first needs it, for the Qt modules it uses, whose libraries would
// otherwise all be loaded as the program starts. A module takes the rest of the
// program from the program file.
class ProgramModule {
public:
    // Opens module `name` ("pomilo_sound") and returns what its function `entry`
    // returns. A module that cannot be opened ends the program with the reason.
    static const void* Open(const QString& name, const char* entry);

    // The file of module `name`: the name with the system's ending for modules, in
    // the folder of the program file.
    static QString FileName(const QString& name);
};
