#include "ProgramWindows.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

ProgramWindows::ProgramWindows(const QStringList& ini, const QString& path)
    : iniPath(path.isEmpty() ? folder.PathOf("Pomilo.ini") : path) {
    if (!ini.isEmpty()) {
        folder.Write("Pomilo.ini", ini.join("\r\n").toLatin1());
    }
    formMain = std::make_unique<TFormMain>(settings);
    FormMain = formMain.get();
    settingsWindow = std::make_unique<TfrmInstallningar>(settings, iniPath);
    frmInstallningar = settingsWindow.get();
}

ProgramWindows::~ProgramWindows() {
    settingsWindow.reset();
    formMain.reset();
}

void ProgramWindows::ShowStart() {
    settings.SetChecked(Setting::CheckBoxStart, false);
    formMain->FormShow();
    formMain->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(formMain.get()));
}

void WhenOpen(const std::function<QWidget*()>& reference, const std::function<void(QWidget&)>& act,
              int triesLeft) {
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
    box->view()->setCurrentIndex(box->model()->index(box->findText(entry), 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
}

void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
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
