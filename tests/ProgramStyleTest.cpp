#include "platform/LateIconEngine.h"
#include "platform/ProgramStyle.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <memory>

namespace {

QImage Drawn(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// The late icon is made once, when it is first drawn or measured, not before.
TEST(LateIconEngineTest, MakesTheIconWhenFirstDrawnAndOnlyOnce) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    int made = 0;
    const QIcon icon(new LateIconEngine([&] {
        ++made;
        return QIcon(red);
    }));
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(Drawn(icon, 16), red.toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(copy.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_EQ(made, 1);
}

// Under the program's style every icon looks as under the style it stands for, the
// menu bar's extension button's too, which is made late.
TEST(ProgramStyleTest, IconsAreThoseOfTheStyleItStandsFor) {
    const QString key = QApplication::style()->name();
    ProgramStyle style(key);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(key));
    ASSERT_NE(plain, nullptr);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(icon);
        const QIcon ours = style.standardIcon(icon);
        const QIcon own = plain->standardIcon(icon);
        EXPECT_EQ(ours.availableSizes(), own.availableSizes());
        for (const int size : {16, 32}) {
            EXPECT_TRUE(Drawn(ours, size) == Drawn(own, size));
        }
    }
}
