#pragma once

#include <QString>

// The program folder: where the start window browses from and "Pomilo.ini" is kept.
//
// A program whose own folder the user may write to (a folder copied by hand, a
// build, an install into the user's own prefix) keeps its games and settings
// there. A program installed for every user of the machine lives in a folder that
// only the administrator may write to; each user then gets a folder of their own,
// $XDG_DATA_HOME/pomilo (~/.local/share/pomilo when the variable is unset), made at
// the first start with a copy of the sample games that come with the program.
class ProgramFolder {
public:
    struct Choice {
        // The program folder, ending with a separator.
        QString path;
        // Empty, or why the user's folder could not be made, with its path: the
        // program then works in its own folder, where it cannot save.
        QString problem;
    };

    // Chooses the program folder of a program whose own folder is `ownFolder`
    // (ending with a separator). The user's folder is made when it is needed and
    // missing: the sample games, the sub-folders of `ownFolder`, are copied in a
    // work folder beside it (WorkFolder) and the copy takes the folder's name once
    // it is whole, so a copy that fails or is killed half way never stands as the
    // user's folder; what a killed one left is removed at the next start. A folder
    // that exists already is used as it is: nothing in it is overwritten and
    // nothing is copied into it.
    static Choice Choose(const QString& ownFolder);

    // The user's own folder as the environment names it: $XDG_DATA_HOME/pomilo when
    // the variable holds a full path, otherwise $HOME/.local/share/pomilo; empty
    // when there is no home.
    static QString UserFolder();

    // Chooses the program folder of this run from the folder of the program file
    // and makes it the one Path gives, and removes what an interrupted save left
    // there. Returns the problem of the choice.
    static QString SetUp();

    // The program folder of this run, ending with a separator: the one chosen at
    // start, or the folder of the program file when none was.
    static QString Path();

    // Makes `path` the program folder of this run; an empty path goes back to the
    // folder of the program file.
    static void Use(const QString& path);
};
