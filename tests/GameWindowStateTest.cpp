#include "platform/GameWindowState.h"

#include <gtest/gtest.h>

TEST(GameWindowState, PlacedOnX11MaximisedOnWaylandFullScreenWhenLocked) {
    struct Case {
        const char* platform;
        bool locked;
        Qt::WindowState state;
    };
    const Case cases[] = {
        {"xcb", false, Qt::WindowNoState},
        {"xcb", true, Qt::WindowFullScreen},
        {"wayland", false, Qt::WindowMaximized},
        {"wayland", true, Qt::WindowFullScreen},
        {"wayland-egl", false, Qt::WindowMaximized},
        {"wayland-xcomposite-glx", false, Qt::WindowMaximized},
        {"wayland-egl", true, Qt::WindowFullScreen},
        {"offscreen", false, Qt::WindowNoState},
        {"offscreen", true, Qt::WindowFullScreen},
        {"windows", false, Qt::WindowNoState},
        // Only a name that begins with it is a Wayland plugin.
        {"eglfs-wayland", false, Qt::WindowNoState},
        {"", false, Qt::WindowNoState},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameWindowState::For(QString::fromLatin1(c.platform), c.locked), c.state)
            << c.platform << (c.locked ? " locked" : "");
    }
}

TEST(GameWindowState, OnWaylandAWindowThatAsksForAStateGoesOverItsOpener) {
    EXPECT_TRUE(GameWindowState::OverOpener(QStringLiteral("wayland")));
    EXPECT_TRUE(GameWindowState::OverOpener(QStringLiteral("wayland-egl")));
    EXPECT_FALSE(GameWindowState::OverOpener(QStringLiteral("xcb")));
    EXPECT_FALSE(GameWindowState::OverOpener(QStringLiteral("offscreen")));
}
