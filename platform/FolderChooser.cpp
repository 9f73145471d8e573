#include "platform/FolderChooser.h"

#include "platform/FileSystem.h"

#include <QFileDialog>

bool FolderChooser::Select(QWidget* parent, QString& directory) {
    const QString start = directory.isEmpty() ? FileSystem::GetCurrentDir() : directory;
    const QString chosen =
        QFileDialog::getExistingDirectory(parent, QStringLiteral("Select Directory"), start);
    if (chosen.isEmpty()) {
        return false;
    }
    directory = QDir::toNativeSeparators(chosen);
    return true;
}
