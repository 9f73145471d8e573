#pragma once

#include "check/CheckFindingStore.h"
#include "check/LibraryCheck.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class BackgroundJob;
class CheckTreeModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;

// The library check of a folder: it runs in the background with a progress bar
// and "Avbryt", then shows a tree of the folders with findings, worst first, each
// finding with what play will show and how to mend it, wrapped to the window's
// width. The findings are kept once, compactly, and the tree is drawn from them.
// Closing the window stops a check that is still running; nothing waits for it.
class TfrmKontroll : public QWidget {
    Q_OBJECT

public:
    // The size the window opens at where the screen has room for it.
    static constexpr QSize kSize{900, 640};

    // Starts the check of `folder` at once.
    TfrmKontroll(const QString& folder, QWidget* owner);
    ~TfrmKontroll() override;

    // Whether the check is over and its findings are shown.
    bool Done() const { return done_; }

    // Opens the game maker on a game folder; offered on findings of pictures and
    // sounds that the maker converts.
    std::function<void(const QString& folder)> ChangeGame;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StartCheck();
    void ShowResult(const LibraryCheck::Result& result);
    void ShowFailure(const QString& message);
    void ShowCurrent(const QModelIndex& current);

    const QString folder_;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QTreeView* TreeView1;
    QLabel* Label2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    // Filled by the check's thread until it ends, then shown.
    std::shared_ptr<CheckFindingStore> findings_;
    CheckTreeModel* model_ = nullptr;
    QPointer<BackgroundJob> job_;  // the check, while it runs
    bool done_ = false;
};

// The check window while it is open.
extern TfrmKontroll* FormKontroll;
