#include "platform/ProgramModule.h"

#include "platform/FileSystem.h"

#include <QLibrary>

const void* ProgramModule::Open(const QString& name, const char* entry) {
    // QLibrary never unloads by itself: what the module made stays good.
    QLibrary module(FileName(name));
    // What the module takes from the program file is found as it opens.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    using Entry = const void* (*)();
    const auto function = module.load() ? reinterpret_cast<Entry>(module.resolve(entry)) : nullptr;
    if (function == nullptr) {
        qFatal("The module %s cannot be opened: %s", qPrintable(name),
               qPrintable(module.errorString()));
    }
    return function();
}

QString ProgramModule::FileName(const QString& name) {
#ifdef Q_OS_WIN
    const QString ending = QStringLiteral(".dll");
#else
    const QString ending = QStringLiteral(".so");
#endif
    return FileSystem::ProgramFileDir() + name + ending;
}
