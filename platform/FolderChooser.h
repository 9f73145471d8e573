#pragma once

#include <QString>

class QWidget;

// The modal folder chooser, titled "Select Directory": a folder tree and a field in
// which the user may also type a folder that does not exist yet. Such a folder is
// created with its parents after the question "The specified directory does not
// exist. Create it?"; an empty name confirmed for creation throws
// Failure("Unable to create directory").
class FolderChooser {
public:
    // Opens at `directory` (the current folder when it is empty). On Ok stores the
    // chosen folder in `directory` and returns true; on Cancel returns false.
    static bool Select(QWidget* parent, QString& directory);
};
