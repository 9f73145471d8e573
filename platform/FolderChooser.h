#pragma once

#include <QDialog>
#include <QFileSystemModel>
#include <QPersistentModelIndex>
#include <QString>

class QLineEdit;
class QTreeView;

// The modal folder chooser, titled "Select Directory": a folder tree and a field
// holding the chosen folder, in which the user may also type a folder that does not
// exist yet. Ok with such a folder asks "The specified directory does not exist.
// Create it?"; Yes creates it with its parents, No keeps the chooser open.
class FolderChooser : public QDialog {
    Q_OBJECT

public:
    // What Ok does with the folder in the field.
    enum class OkStep {
        Accept,       // an existing folder: choose it
        AskToCreate,  // a folder that does not exist (or no name): ask first
    };
    static OkStep StepForOk(const QString& folder);

    // Opens at `directory` (the current folder when it is empty). On Ok stores the
    // chosen folder, with the system's separators, in `directory` and returns true;
    // on Cancel returns false. A folder confirmed for creation is created with its
    // parents; one that cannot be created is still chosen, and an empty name throws
    // Failure("Unable to create directory").
    static bool Select(QWidget* parent, QString& directory);

private:
    FolderChooser(QWidget* parent, const QString& start);

    // The folder in the field as a full path with the system's separators, the
    // existing spelling of its names when they differ only in case; "" for none.
    QString Folder() const;
    void OnOk();
    void KeepInSight();

    QFileSystemModel model_;
    QTreeView* tree_;
    // The folder that the chooser opened at, while it is kept in sight.
    QPersistentModelIndex inSight_;
    QLineEdit* field_;
    bool create_ = false;
};
