/*
 * Runs a modal folder dialog in which the text field, not the tree, decides the result: picking a
 * row in the tree copies its path into the field, and Folder() turns that text into a full path.
 * Select() builds the dialog, runs it and reads Folder() after Ok. OnOk() creates nothing itself:
 * it records the user's consent in create_, and Select() makes the folder once the dialog has
 * closed.
 */
#include "platform/FolderChooser.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

FolderChooser::FolderChooser(QWidget* parent, const QString& start)
    : QDialog(parent), tree_(new QTreeView(this)), field_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Select Directory"));
    resize(420, 460);

    model_.setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    model_.setRootPath(QDir::rootPath());
    tree_->setModel(&model_);
    tree_->setHeaderHidden(true);
    for (int column = 1; column < model_.columnCount(); ++column) {
        tree_->hideColumn(column);
    }
    const QModelIndex startIndex = model_.index(FileSystem::ResolvePath(start));
    if (startIndex.isValid()) {
        // A row shows only when all its ancestors are expanded, so the walk goes up from the
        // parent to the top.
        for (QModelIndex up = startIndex.parent(); up.isValid(); up = up.parent()) {
            tree_->expand(up);
        }
        tree_->setCurrentIndex(startIndex);
        inSight_ = startIndex;
        KeepInSight();
    }
    // The model reads the folders after the chooser opens, and those that it finds
    // above the chosen folder push it down and out of sight: it is brought back
    // after each such change, until the user scrolls or picks another folder.
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &FolderChooser::KeepInSight);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &FolderChooser::KeepInSight);
    // The scroll bar emits actionTriggered for the user's actions but not when scrollTo() sets its
    // value, so KeepInSight() does not cancel itself.
    connect(tree_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { inSight_ = QPersistentModelIndex(); });
    field_->setText(start);
    // Connected after the start folder was made current, so opening the dialog leaves the field
    // with the text in `start`.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current != inSight_) {
                    inSight_ = QPersistentModelIndex();
                }
                field_->setText(QDir::toNativeSeparators(model_.filePath(current)));
            });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &FolderChooser::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addWidget(field_);
    layout->addWidget(buttons);
    field_->setFocus();
}

void FolderChooser::KeepInSight() {
    if (inSight_.isValid()) {
        tree_->scrollTo(inSight_, QAbstractItemView::PositionAtCenter);
    }
}

FolderChooser::OkStep FolderChooser::StepForOk(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(FileSystem::ResolvePath(folder)).isDir()
               ? OkStep::Accept
               : OkStep::AskToCreate;
}

QString FolderChooser::Folder() const {
    const QString text = field_->text();
    // An empty field stays empty instead of becoming a path, so that StepForOk() and Select() can
    // recognize a missing name.
    if (text.isEmpty()) {
        return text;
    }
    return QDir::toNativeSeparators(
        QDir::cleanPath(QDir::current().absoluteFilePath(FileSystem::ResolvePath(text))));
}

void FolderChooser::OnOk() {
    if (StepForOk(Folder()) == OkStep::AskToCreate) {
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Confirm"),
            QStringLiteral("The specified directory does not exist. Create it?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            // Returning without accept() keeps the dialog open, with create_ still false.
            return;
        }
        create_ = true;
    }
    accept();
}

bool FolderChooser::Select(QWidget* parent, QString& directory) {
    const QString start = directory.isEmpty() ? FileSystem::GetCurrentDir() : directory;
    FolderChooser chooser(parent, start);
    if (chooser.exec() != QDialog::Accepted) {
        return false;
    }
    const QString chosen = chooser.Folder();
    if (chooser.create_) {
        if (chosen.isEmpty()) {
            throw Failure(QStringLiteral("Unable to create directory"));
        }
        // The result is not checked: the folder is chosen whether or not it could be made.
        QDir().mkpath(chosen);
    }
    // Written last, so Cancel or a thrown Failure leaves the caller's value as it was.
    directory = chosen;
    return true;
}
