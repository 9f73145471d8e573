#include "platform/CursorList.h"
#include "platform/Failure.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(CursorList, CursorRules) {
    CursorList list(false);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.Add("a");
    list.Add("b");
    list.Add("c");
    list.SetItemIndex(2);
    EXPECT_EQ(list.ItemIndex(), 2);
    for (int ignored : {-2, 3, 100, -100}) {
        list.SetItemIndex(ignored);
        EXPECT_EQ(list.ItemIndex(), 2) << ignored;
    }
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(0);
    list.Clear();
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Count(), 0);
    list.SetItemIndex(0);  // an empty list keeps -1
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(CursorList, ReadingAMissingEntryFails) {
    CursorList list(false);
    list.Add("only");
    EXPECT_EQ(list.Item(0), "only");
    for (int index : {-1, 1, 7}) {
        try {
            list.Item(index);
            ADD_FAILURE() << "no failure for " << index;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
    }
}

TEST(CursorList, SortedListComparesWholeNamesWithoutCase) {
    CursorList list(true);
    for (const char* name : {"C.jpg", "b.jpg", "a.bmp", "Zebra", "..", "1abc", "ärta", "apa"}) {
        list.Add(QString::fromUtf8(name));
    }
    EXPECT_EQ(list.Items(), QStringList({"..", "1abc", "a.bmp", "apa", "b.jpg", "C.jpg", "Zebra",
                                         QString::fromUtf8("ärta")}));
}

TEST(CursorList, UnsortedListKeepsInsertionOrder) {
    CursorList list(false);
    for (const char* name : {"clBlack", "clGreen", "clRed"}) {
        list.Add(name);
    }
    EXPECT_EQ(list.Items(), QStringList({"clBlack", "clGreen", "clRed"}));
}

TEST(CursorList, ReportsChangesForViews) {
    CursorList list(true);
    QSignalSpy inserted(&list, &CursorList::Inserted);
    QSignalSpy cursor(&list, &CursorList::CursorChanged);
    QSignalSpy cleared(&list, &CursorList::Cleared);
    list.Add("b");
    list.Add("a");
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[1][0].toInt(), 0);
    list.SetItemIndex(1);
    list.SetItemIndex(5);  // ignored: not reported
    EXPECT_EQ(cursor.size(), 1);
    list.Clear();
    EXPECT_EQ(cleared.size(), 1);
}
