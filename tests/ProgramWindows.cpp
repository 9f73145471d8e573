/*
 * Builds the program's start and settings windows for a test and drives their controls with
 * simulated input. The constructor settles the settings file before Program receives its path, and
 * the window pointers and the settings reference then lead into that Program. The free functions
 * work on one control at a time through Qt events. WhenOpen has to be called before the code that
 * opens a modal window, because that code does not return until the window closes.
 */
#include "ProgramWindows.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// The settings file's path, written first when there are lines to write.
QString SettingsPath(const TempFolder& folder, const QStringList& ini, const QString& path) {
    if (!ini.isEmpty()) {
        folder.Write("Pomilo.ini", ini.join("\r\n").toLatin1());
    }
    return path.isEmpty() ? folder.PathOf("Pomilo.ini") : path;
}

}  // namespace

// Members are initialised in the order the class declares them: folder before iniPath, iniPath
// before program, and program before the three members that refer into it.
ProgramWindows::ProgramWindows(const QStringList& ini, const QString& path)
    : iniPath(SettingsPath(folder, ini, path)),
      program(iniPath),
      settings(program.LiveSettings()),
      formMain(&program.MainWindow()),
      settingsWindow(&program.SettingsWindow()) {}

void ProgramWindows::ShowStart() {
    settings.SetChecked(Setting::CheckBoxStart, false);
    program.Start();
    EXPECT_TRUE(QTest::qWaitForWindowActive(formMain));
}

void WhenOpen(const std::function<QWidget*()>& reference, const std::function<void(QWidget&)>& act,
              int triesLeft) {
    // The lambda copies both functions, since it runs from the event loop after WhenOpen has
    // returned.
    QTimer::singleShot(10, [reference, act, triesLeft] {
        QWidget* window = reference();
        if (window != nullptr && window->isVisible()) {
            act(*window);
        } else if (triesLeft > 0) {
            WhenOpen(reference, act, triesLeft - 1);
        } else {
            ADD_FAILURE() << "the window did not open";
        }
    });
}

void Pick(QComboBox* box, const QString& entry) {
    box->showPopup();
    // An entry that is not in the list gives row -1 and so an invalid index, and no row becomes
    // current.
    box->view()->setCurrentIndex(box->model()->index(box->findText(entry), 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
}

void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

QString HintOver(QWidget* control) {
    QHelpEvent event(QEvent::ToolTip, control->rect().center(),
                     control->mapToGlobal(control->rect().center()));
    // sendEvent delivers at once, so the control has handled the event before the text is read.
    QApplication::sendEvent(control, &event);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

QString Caption(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        return group->title();
    }
    return QString();
}
