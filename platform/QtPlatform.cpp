#include "platform/QtPlatform.h"

#include "platform/FileSystem.h"
#include "platform/FolderChooser.h"
#include "platform/SoundModule.h"
#include "platform/SoundPlayback.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

QtPlatform::QtPlatform(QObject* parent) : QObject(parent) {}

void QtPlatform::PrepareSound() {
    if (sound_ != nullptr || preparing_) {
        return;
    }
    if (const SoundModule::Parts* parts = SoundModule::Opened()) {
        sound_ = parts->player(this);
        return;
    }
    // Opening the module takes milliseconds, which the window thread never waits.
    preparing_ = true;
    SoundModule::LoadAhead(this, [this](const SoundModule::Parts& parts) {
        preparing_ = false;
        sound_ = parts.player(this);
        if (!waiting_.isEmpty()) {
            sound_->Play(std::exchange(waiting_, QString()));
        }
    });
}

void QtPlatform::PlaySound(const QString& fileName) {
    PrepareSound();
    if (sound_ == nullptr) {
        waiting_ = FileSystem::AbsolutePath(FileSystem::ResolvePath(fileName));
        return;
    }
    sound_->Play(fileName);
}

bool QtPlatform::SelectDirectory(QString& directory) {
    return FolderChooser::Select(QApplication::activeWindow(), directory);
}

namespace {

// Room in a title bar beside the title, in lines of its text: the window's icon
// and its buttons, with their gaps.
constexpr int kTitleBarButtons = 8;

// The window that a report belongs to: the window whose handler runs, while it
// takes input; otherwise the active window, if that does. None when neither does:
// the report then stands by itself in the middle of the screen.
QWidget* OwnerWindow() {
    const auto* handler = qobject_cast<const QWidget*>(Platform::Owner());
    QWidget* window = handler != nullptr ? handler->window() : nullptr;
    if (window == nullptr || !window->isVisible() || !window->isEnabled()) {
        window = QApplication::activeWindow();
    }
    return window != nullptr && window->isEnabled() ? window : nullptr;
}

// Makes `box` wide enough for its title in the window manager's bar, shows it and
// gives the keyboard back to `owner` once it is read.
void Exec(QMessageBox& box, const QPointer<QWidget>& owner) {
    // The window manager draws the title in its own bar, beside the bar's icon and
    // buttons: the box is made wide enough for all of them.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int titleBar =
        metrics.horizontalAdvance(box.windowTitle()) + kTitleBarButtons * metrics.height();
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid != nullptr) {
        grid->addItem(new QSpacerItem(titleBar, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    if (owner) {
        owner->activateWindow();
    }
}

// A message box with one Ok button, over the window that the report belongs to.
void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    const QPointer<QWidget> owner = OwnerWindow();
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    Exec(box, owner);
}

}  // namespace

void QtPlatform::ShowFailure(const QString& text) {
    ShowBox(QMessageBox::Critical, QString::fromUtf8(kAppTitle), text);
}

void QtPlatform::ShowWarning(const QString& text) {
    ShowBox(QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void QtPlatform::ShowMessage(const QString& text, const QString& title) {
    ShowBox(QMessageBox::NoIcon, title, text);
}

int QtPlatform::Ask(const QString& text, const QStringList& buttons, const QString& title,
                    int defaultButton) {
    const QPointer<QWidget> owner = OwnerWindow();
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, owner);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons) {
        added.append(box.addButton(caption, QMessageBox::ActionRole));
    }
    if (!added.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(added.value(defaultButton, added.first())));
        box.setEscapeButton(added.last());
    }
    Exec(box, owner);
    const qsizetype pressed = added.indexOf(box.clickedButton());
    return static_cast<int>(pressed >= 0 ? pressed : added.size() - 1);
}

QStringList QtPlatform::OpenFiles(const QString& title, const QString& filter,
                                  const QString& folder, bool many) {
    const QPointer<QWidget> owner = OwnerWindow();
    QStringList chosen;
    if (many) {
        chosen = QFileDialog::getOpenFileNames(owner, title, folder, filter);
    } else if (const QString file = QFileDialog::getOpenFileName(owner, title, folder, filter);
               !file.isEmpty()) {
        chosen.append(file);
    }
    if (owner) {
        owner->activateWindow();
    }
    return chosen;
}

void QtPlatform::OpenUrl(const QUrl& url, std::function<void()> unopened) {
    const auto report = [this, unopened = std::move(unopened)] {
        QMetaObject::invokeMethod(this, unopened, Qt::QueuedConnection);
    };
    // The desktop's opener ends with an error when it finds nothing to open the
    // address with (a desktop without a browser); QDesktopServices only starts it,
    // so the program runs it itself and waits for its answer.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url)) {
            report();
        }
        return;
    }
    auto* process = new QProcess(this);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::finished, this,
            [process, report](int code, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || code != 0) {
                    report();
                }
                process->deleteLater();
            });
    connect(process, &QProcess::errorOccurred, this,
            [process, report](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) {
                    report();
                    process->deleteLater();
                }
            });
    process->start(opener, {QString::fromUtf8(url.toEncoded())});
}

void QtPlatform::ProcessMessages() {
    // Long loops ask after every step; asking the system again within a
    // millisecond finds nothing new and only costs time, so those calls pass.
    if (sinceEvents_.isValid() && sinceEvents_.nsecsElapsed() < 1'000'000) {
        return;
    }
    QApplication::processEvents();
    sinceEvents_.start();
}
