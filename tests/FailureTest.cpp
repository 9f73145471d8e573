#include "platform/Failure.h"
#include "platform/Platform.h"
#include "RecordingPlatform.h"

#include <gtest/gtest.h>

TEST(FailureReport, AppendsDotOnlyAfterCharactersAboveDot) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"List index out of bounds (3)", "List index out of bounds (3)"},
        {"'lila' is not a valid integer value", "'lila' is not a valid integer value."},
        {"Unable to create directory", "Unable to create directory."},
        {"Ends with a dot.", "Ends with a dot."},
        {"Ends with a dash -", "Ends with a dash -"},
        {"JPEG error #53", "JPEG error #53."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Failure::ReportText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown))
            << c.message;
    }
}

TEST(FailureReport, GuardShowsTheFailureAndEndsTheBody) {
    RecordingPlatform platform;
    bool after = false;
    EXPECT_FALSE(Platform::Guard([&] {
        throw Failure(QStringLiteral("Unable to write to /x/Pomilo.ini"));
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(platform.failures.size(), 1);
    EXPECT_EQ(platform.failures[0], QStringLiteral("Unable to write to /x/Pomilo.ini."));
    EXPECT_TRUE(Platform::Guard([] {}));
    EXPECT_EQ(platform.failures.size(), 1);
}
