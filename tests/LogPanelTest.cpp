#include "settings/Adaptation.h"
#include "settings/LogPanel.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class LogPanelTest : public testing::Test {
protected:
    LogPanelTest() : panel(adaptation, {QStringLiteral("Ada"), QStringLiteral("Bo \"B\"")}) {
        panel.show();
        log = panel.findChild<QCheckBox*>(QStringLiteral("CheckBoxLog"));
        player = panel.findChild<QComboBox*>(QStringLiteral("ComboBoxPlayer"));
    }

    Adaptation adaptation;
    LogPanel panel;
    QCheckBox* log = nullptr;
    QComboBox* player = nullptr;
};

TEST_F(LogPanelTest, TheLogIsSwitchedOnAndAPlayerChosenOrTypedAsIs) {
    ASSERT_NE(log, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(log->text(), QStringLiteral("Spara en logg över spelandet"));
    EXPECT_FALSE(log->isChecked());
    EXPECT_FALSE(player->isEnabled()) << "without a log there is no player to name";

    QTest::mouseClick(log, Qt::LeftButton);
    EXPECT_TRUE(adaptation.Flag(Adapt::Log));
    ASSERT_TRUE(player->isEnabled());
    ASSERT_EQ(player->count(), 2);

    player->setCurrentIndex(1);
    EXPECT_EQ(adaptation.Text(Adapt::Player), QStringLiteral("Bo \"B\""));

    // A new name, typed: an initial that another name begins with is not completed.
    player->lineEdit()->clear();
    QTest::keyClicks(player->lineEdit(), QStringLiteral("A"));
    EXPECT_EQ(adaptation.Text(Adapt::Player), QStringLiteral("A"));
    QTest::keyClicks(player->lineEdit(), QStringLiteral("; --"));
    player->lineEdit()->insert(QStringLiteral(" 🦊"));  // as an input method gives it
    QTest::keyClick(player->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(adaptation.Text(Adapt::Player), QStringLiteral("A; -- 🦊"));
    EXPECT_EQ(player->count(), 2) << "the list holds the logged names only";
}

TEST_F(LogPanelTest, ShowsTheModelAsItChanges) {
    adaptation.SetFlag(Adapt::Log, true);
    adaptation.SetText(Adapt::Player, QStringLiteral("Cilla"));
    EXPECT_TRUE(log->isChecked());
    EXPECT_EQ(player->currentText(), QStringLiteral("Cilla"));
    panel.SetPlayers({QStringLiteral("Cilla"), QStringLiteral("Dan")});
    EXPECT_EQ(player->currentText(), QStringLiteral("Cilla"));
    EXPECT_EQ(player->count(), 2);
    adaptation.Reset();
    EXPECT_FALSE(log->isChecked());
    EXPECT_TRUE(player->currentText().isEmpty());
}

}  // namespace
