/*
 * Pins down how settings text is parsed, changed in memory and written back. The tests put exact
 * bytes in a temporary folder, open an IniFile on them, and compare either the strings it reads or
 * the raw bytes left on disk. Writes go through two steps: WriteString changes only the memory
 * copy, which ReadString sees at once, and UpdateFile puts it on disk. Tests that must prove what
 * reached the disk therefore read the bytes back or open a second IniFile on the same path.
 */
#include "settings/IniFile.h"

#include "TempFolder.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The file is opened without text translation, so a changed line end shows up in a comparison. The
// marker for a failed open keeps a missing file from passing as an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A Unicode settings file: the byte-order mark, then UTF-16 in little-endian order.
QByteArray UnicodeFile(const QString& text) {
    QByteArray bytes("\xff\xfe");
    // Works on UTF-16 units, not whole characters: U+0436 becomes the bytes 36 04, a surrogate
    // pair becomes two units, and a lone surrogate is kept as it is.
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    }
    return bytes;
}

}  // namespace

TEST(IniFile, ReadsByPrivateProfileRules) {
    TempFolder folder;
    // The bytes are raw Windows-1252, where E5 E4 F6 is åäö and 80 is the euro sign. One line ends
    // in a bare line feed among the CRLF ones.
    const QString path = folder.Write(QStringLiteral("Pomilo.ini"),
                                      "; comment\r\n"
                                      "BytBck=before any section\r\n"
                                      "[Other]\r\n"
                                      "BytBck=other\r\n"
                                      "  [ caps ]  \r\n"
                                      "  bytbck  =  T  \r\n"
                                      "Dq=\"quoted value\"\r\n"
                                      "Sq= ' a b ' \r\n"
                                      "One=\"\r\n"
                                      "Mixed=\"a'\r\n"
                                      "Inside=a\"b\"\r\n"
                                      "Empty=\r\n"
                                      "Blanks=   \r\n"
                                      "Twice=a = b\r\n"
                                      "Swedish=\xe5\xe4\xf6 \x80\r\n"
                                      "NoEquals\r\n"
                                      "Lf=unix\n"
                                      "First=1\r\n"
                                      "first=2\r\n"
                                      "[Later]\r\n"
                                      "Later=x\r\n");
    const IniFile file(path);
    struct Case {
        const char* section;
        const char* key;
        QString value;
    };
    // Section and key names match in any letter case, with blanks around them dropped. Blanks
    // around a value go first, then one pair of equal quotes, so the blanks inside ' a b ' survive
    // while a lone or unequal quote stays. Only the first equals sign splits the line, and the
    // first of two equal keys wins. An empty value is returned as empty, but a line without an
    // equals sign counts as no key and gives the default. The search ends at the next header, so
    // Later is not found in CAPS.
    const Case cases[] = {
        {"CAPS", "BytBck", QStringLiteral("T")},
        {"caps", "BYTBCK", QStringLiteral("T")},
        {"Other", "bytbck", QStringLiteral("other")},
        {"CAPS", "Dq", QStringLiteral("quoted value")},
        {"CAPS", "Sq", QStringLiteral(" a b ")},
        {"CAPS", "One", QStringLiteral("\"")},
        {"CAPS", "Mixed", QStringLiteral("\"a'")},
        {"CAPS", "Inside", QStringLiteral("a\"b\"")},
        {"CAPS", "Empty", QString()},
        {"CAPS", "Blanks", QString()},
        {"CAPS", "Twice", QStringLiteral("a = b")},
        {"CAPS", "Swedish", QStringLiteral("åäö €")},
        {"CAPS", "NoEquals", QStringLiteral("default")},
        {"CAPS", "Lf", QStringLiteral("unix")},
        {"CAPS", "First", QStringLiteral("1")},
        {"CAPS", "Later", QStringLiteral("default")},
        {"Later", "later", QStringLiteral("x")},
        {"CAPS", "Missing", QStringLiteral("default")},
        {"Missing", "BytBck", QStringLiteral("default")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                  QStringLiteral("default")),
                  c.value)
            << c.section << "/" << c.key;
    }
}

TEST(IniFile, CutsValuesAt2047Characters) {
    TempFolder folder;
    const QByteArray exact(2047, 'a');
    // The quotes must come off before the cut. Cutting first would keep the opening quote and only
    // 2046 of the letters, because the closing quote would already be gone.
    const QByteArray longer = QByteArray(2047, 'b') + "cut off";
    const QString path =
        folder.Write(QStringLiteral("Pomilo.ini"),
                     "[CAPS]\r\nExact=" + exact + "\r\nLonger=\"" + longer + "\"\r\n");
    const IniFile file(path);
    EXPECT_EQ(file.ReadString("CAPS", "Exact", ""), QString::fromLatin1(exact));
    EXPECT_EQ(file.ReadString("CAPS", "Longer", ""), QString(2047, QLatin1Char('b')));
}

TEST(IniFile, MissingFileOrFolderReadsAsEmpty) {
    TempFolder folder;
    folder.MakeDir(QStringLiteral("Folder.ini"));
    // The second name exists but is a folder, so it cannot be read as a file. In both cases the
    // constructor must not throw, and each lookup falls back to its default.
    for (const char* name : {"Missing.ini", "Folder.ini"}) {
        const IniFile file(folder.PathOf(QString::fromLatin1(name)));
        EXPECT_EQ(file.ReadString("CAPS", "BytBck", "1"), QStringLiteral("1")) << name;
    }
}

TEST(IniFile, WritingChangesOnlyItsKeysAndAppendsMissingOnesInOrder) {
    TempFolder folder;
    // This text mixes line ends, has no line end after its last key, and holds the byte 81, to
    // which Windows-1252 assigns no character. A rewrite has to carry that byte through unchanged.
    const QByteArray old =
        "; kept \xe5\x81\n"
        "[caps]\r\n"
        "  bytbck = F \r\n"
        "; note\r\n"
        "LjudOn =  T\r\n"
        "\r\n"
        "[Empty]\r\n"
        "; nothing here\r\n"
        "[Other]\n"
        "BildKey=VK_END";
    const QString path = folder.Write(QStringLiteral("Pomilo.ini"), old);
    IniFile file(path);
    // A key that exists is replaced in place and keeps its old spelling, but loses the blanks
    // around it: "  bytbck = F " becomes "bytbck=T". Missing keys follow the last key of their
    // section in the order they were written, here after LjudOn and before the blank line. In a
    // section without keys they come right after the header, ahead of its comment.
    file.WriteString("CAPS", "BytBck", "T");
    file.WriteString("CAPS", "SlumpLjud", "F");
    file.WriteString("CAPS", "BildMax", "");
    file.WriteString("Empty", "First", "1");
    file.WriteString("New", "EditDir", QStringLiteral("C:\\Musik\\åäö"));
    // NEW finds the section that the line before created as New, so the file gets one header with
    // both keys under it.
    file.WriteString("NEW", "KeyTime", "100");
    EXPECT_EQ(file.ReadString("CAPS", "SlumpLjud", ""), QStringLiteral("F"));
    EXPECT_EQ(Contents(path), old) << "nothing is written before UpdateFile";
    file.UpdateFile();
    // Line ends all become CRLF, and the last old line gains one, without which [New] would be
    // glued to BildKey. The LjudOn line was not written to, so it keeps the blanks after its
    // equals sign.
    EXPECT_EQ(Contents(path), QByteArray("; kept \xe5\x81\r\n"
                                         "[caps]\r\n"
                                         "bytbck=T\r\n"
                                         "; note\r\n"
                                         "LjudOn =  T\r\n"
                                         "SlumpLjud=F\r\n"
                                         "BildMax=\r\n"
                                         "\r\n"
                                         "[Empty]\r\n"
                                         "First=1\r\n"
                                         "; nothing here\r\n"
                                         "[Other]\r\n"
                                         "BildKey=VK_END\r\n"
                                         "[New]\r\n"
                                         "EditDir=C:\\Musik\\\xe5\xe4\xf6\r\n"
                                         "KeyTime=100\r\n"));
}

TEST(IniFile, WritesWindows1252WhileEveryCharacterFits) {
    TempFolder folder;
    const QString path = folder.PathOf(QStringLiteral("Pomilo.ini"));
    IniFile file(path);
    // No file exists yet, so UpdateFile has to create it. U+0081 counts as fitting although
    // Windows-1252 leaves that byte unassigned: it is written as 81 and read back as the same
    // character.
    file.WriteString("CAPS", "Text", QStringLiteral("åäöÅÄÖ€“” \u0081 x"));
    file.UpdateFile();
    EXPECT_EQ(Contents(path),
              QByteArray("[CAPS]\r\nText=\xe5\xe4\xf6\xc5\xc4\xd6\x80\x93\x94 \x81 x\r\n"));
    EXPECT_EQ(IniFile(path).ReadString("CAPS", "Text", ""), QStringLiteral("åäöÅÄÖ€“” \u0081 x"));
}

TEST(IniFile, ACharacterOutsideWindows1252MakesTheFileUnicodeAndKeepsIt) {
    TempFolder folder;
    const QString path =
        folder.Write(QStringLiteral("Pomilo.ini"), "; kept \xe5\x81\r\n[CAPS]\r\nBytBck=T\r\n");
    // The Cyrillic letters force the change of encoding, the emoji needs a surrogate pair, and the
    // unpaired D800 is a unit that a strict encoder would replace. All of them must come back unit
    // for unit.
    const QString value = QStringLiteral("/home/anna/Музыка ж 😀 ") + QChar(0xD800) + "x";
    IniFile file(path);
    file.WriteString("CAPS", "EditDir", value);
    file.UpdateFile();
    // The old text is converted along with the new value, so the byte 81 in the comment line turns
    // into the character U+0081.
    const QString text = QStringLiteral("; kept å\u0081\r\n[CAPS]\r\nBytBck=T\r\nEditDir=") +
                         value + QStringLiteral("\r\n");
    EXPECT_EQ(Contents(path), UnicodeFile(text));
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first one.
    EXPECT_TRUE(Contents(path).startsWith(QByteArray("\xff\xfe;\0 \0k\0", 8)));
    EXPECT_EQ(IniFile(path).ReadString("CAPS", "EditDir", ""), value);

    // Written again with values that fit Windows-1252, it stays Unicode.
    IniFile again(path);
    again.WriteString("CAPS", "EditDir", "/music");
    again.UpdateFile();
    EXPECT_TRUE(Contents(path).startsWith("\xff\xfe"));
    // Opened afresh, since the object that wrote the values would answer from memory. BytBck shows
    // that keys not written to survive a second pass through Unicode.
    const IniFile reread(path);
    EXPECT_EQ(reread.ReadString("CAPS", "EditDir", ""), QStringLiteral("/music"));
    EXPECT_EQ(reread.ReadString("CAPS", "BytBck", ""), QStringLiteral("T"));
}

TEST(IniFile, ReadsAUnicodeFileByPrivateProfileRules) {
    TempFolder folder;
    // Holds the same traps as the byte version: a bare line feed, blanks around header, key and
    // value, a quoted value, and an empty value that must not give the default.
    const QString text = QStringLiteral(
        "[Other]\nEditDir=other\r\n [ caps ] \r\n  editdir =  \"/home/anna/Музыка\"  \r\n"
        "Swedish=åäö\r\nEmpty=\r\n");
    // An odd last byte is no character.
    const QString path = folder.Write(QStringLiteral("Pomilo.ini"), UnicodeFile(text) + "A");
    const IniFile file(path);
    EXPECT_EQ(file.ReadString("CAPS", "EditDir", ""), QStringLiteral("/home/anna/Музыка"));
    EXPECT_EQ(file.ReadString("CAPS", "Swedish", ""), QStringLiteral("åäö"));
    EXPECT_EQ(file.ReadString("CAPS", "Empty", "1"), QString());
    EXPECT_EQ(file.ReadString("Other", "EditDir", ""), QStringLiteral("other"));
}

TEST(IniFile, RefusesALineBreakInAValueAndChangesNothing) {
    TempFolder folder;
    const QByteArray old = "[CAPS]\r\nEditDir=/music\r\n";
    const QString path = folder.Write(QStringLiteral("Pomilo.ini"), old);
    // Written as it stands, the first value would end its line early, and the next read would find
    // a SpelVal key that nobody set. A lone carriage return and a break at the very end are
    // refused as well.
    for (const char* value : {"/media/usb/Musik\nSpelVal=Bildval", "a\rb", "\r\n", "end\n"}) {
        IniFile file(path);
        try {
            file.WriteString("CAPS", "EditDir", QString::fromLatin1(value));
            ADD_FAILURE() << "no failure for " << value;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(), QStringLiteral("Unable to save EditDir to ") +
                                             QDir::toNativeSeparators(path) +
                                             QStringLiteral(": the value holds a line break"));
        }
        // The refusal must come before anything changes in memory; otherwise the UpdateFile below
        // would save a half-made change.
        EXPECT_EQ(file.ReadString("CAPS", "EditDir", ""), QStringLiteral("/music"));
        file.UpdateFile();
        EXPECT_EQ(Contents(path), old);
    }
}

TEST(IniFile, FailedWriteNamesTheFullPath) {
    TempFolder folder;
    const QString folderInPlace = folder.MakeDir(QStringLiteral("Pomilo.ini"));
    // With a file inside, this folder cannot simply be removed and replaced the way an empty one
    // could.
    folder.Write(QStringLiteral("Folder.ini/inside"), "x");
    const QString regular = folder.Write(QStringLiteral("regular"), "x");
    // Makes the relative path in the table resolve inside the temporary folder. The setting holds
    // for the whole process.
    QDir::setCurrent(folder.Path());
    struct Case {
        QString path;
        QString shown;
    };
    // Four ways to fail: an empty folder where the file should be, a filled folder given by a
    // relative path, a parent that is a regular file, and a parent that does not exist. The
    // message must show the full path even where a relative one was given.
    const Case cases[] = {
        {folderInPlace, folderInPlace},
        {QStringLiteral("Folder.ini"), folder.PathOf(QStringLiteral("Folder.ini"))},
        {regular + QStringLiteral("/Pomilo.ini"), regular + QStringLiteral("/Pomilo.ini")},
        {folder.PathOf(QStringLiteral("missing/Pomilo.ini")),
         folder.PathOf(QStringLiteral("missing/Pomilo.ini"))},
    };
    for (const Case& c : cases) {
        IniFile file(c.path);
        // Stands outside the try block because it touches only memory; the failure has to come
        // from UpdateFile.
        file.WriteString("CAPS", "BytBck", "T");
        try {
            file.UpdateFile();
            ADD_FAILURE() << "no failure for " << c.path.toStdString();
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(),
                      QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(c.shown));
        }
    }
    EXPECT_TRUE(QFileInfo(folderInPlace).isDir());
    EXPECT_EQ(Contents(folder.PathOf(QStringLiteral("Folder.ini/inside"))), QByteArray("x"));
    EXPECT_EQ(Contents(regular), QByteArray("x"));
    // Hidden entries are listed too, so a leftover with a leading dot would be noticed. The list
    // also proves that the missing parent folder was not created.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"Folder.ini", "Pomilo.ini", "regular"}))
        << "no temporary file is left behind";
}
