#include "platform/AssetIcon.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>

namespace {

QImage Drawn(const QIcon& icon, int size, QIcon::Mode mode) {
    return icon.pixmap(QSize(size, size), qApp->devicePixelRatio(), mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// The program's icons are the pictures as Qt reads them by their names, the
// disabled picture for the disabled state and the double size on a high-density
// screen (the suite runs at two pixels to a point too).
TEST(AssetIconTest, AreThePicturesAsQtReadsThem) {
    const struct {
        const char* name;
        const char* disabled;
    } cases[] = {{"tick", "tick_disabled"}, {"book", "book_disabled"}, {"pomilo", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QIcon byName(QStringLiteral(":/assets/%1.png").arg(name));
        QIcon ours = AssetIcon::Of(name);
        if (c.disabled != nullptr) {
            const QString disabled = QString::fromLatin1(c.disabled);
            byName.addFile(QStringLiteral(":/assets/%1.png").arg(disabled), QSize(),
                           QIcon::Disabled);
            ours = AssetIcon::Of(name, disabled);
        }
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            for (const int size : {16, 32, 48}) {
                SCOPED_TRACE(size);
                const QImage expected = Drawn(byName, size, mode);
                const QImage drawn = Drawn(ours, size, mode);
                ASSERT_FALSE(drawn.isNull());
                EXPECT_EQ(drawn.size(), expected.size());
                EXPECT_EQ(drawn.devicePixelRatio(), expected.devicePixelRatio());
                EXPECT_TRUE(drawn == expected);
            }
        }
    }
}
