#pragma once

#include <QString>
#include <QStringList>

// A Windows private-profile (INI) file with CR LF lines: in the Windows-1252 code
// page, or, when it holds a character that Windows-1252 lacks, in UTF-16 in
// little-endian order after its byte-order mark (a Unicode file). Section and key
// names match without regard to case; blanks around names and values are ignored;
// a value in one pair of double or single quotation marks is read without them;
// values are read at most 2047 characters long. Writing changes a key's own line,
// appends a missing key at the end of its section and a missing section at the end
// of the file, and keeps every other line.
class IniFile {
public:
    // Reads the file, when there is one; a missing file reads as empty. A file that
    // begins with the byte-order mark of UTF-16 in little-endian order reads as
    // Unicode, any other as Windows-1252. Every byte of a Windows-1252 file reads as
    // a character (the five bytes that Windows-1252 leaves undefined as the control
    // characters of the same code), so lines that are not changed are written back
    // as they were. Throws Failure("Unable to read %s") only when the system has no
    // Windows-1252 converter.
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Whether the file has a section of that name.
    bool HasSection(const QString& section) const;
    // Changes the content in memory; UpdateFile writes it. A value with a line break
    // cannot be stored in the file: it throws Failure("Unable to save %key to %s:
    // the value holds a line break") with the full path and changes nothing.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Writes the content, every line ending with CR LF, to a temporary file in the
    // same folder and renames it over the file, so the file is either the old one or
    // the new one. A Windows-1252 file stays one while every character fits; a
    // Unicode file, or content with a character that Windows-1252 lacks, is written
    // as Unicode. Throws Failure("Unable to write to %s") with the full path.
    void UpdateFile() const;

private:
    QString path_;
    QStringList lines_;
    bool unicode_ = false;
};
