// The game maker's save as the window runs it, for the kill test
// (tools/kill-test.sh): opens a game, renames its first picture and saves it.
// Usage: pomilo_kill_driver LIBRARY GAME NEW-NAME TITLE
#include "maker/GameDraft.h"
#include "platform/Failure.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: pomilo_kill_driver LIBRARY GAME NEW-NAME TITLE\n", stderr);
        return 2;
    }
    try {
        GameDraft draft = GameDraft::Open(QDir(arguments[1]).filePath(arguments[2]));
        draft.Rename(0, arguments[4]);
        draft.Save(arguments[3]);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
