#pragma once

#include <QString>
#include <QStringList>

// A Windows private-profile (INI) file in the Windows-1252 code page with CR LF
// lines. Section and key names match without regard to case; blanks around names
// and values are ignored; a value in one pair of double or single quotation marks
// is read without them; values are read at most 2047 characters long. Writing
// changes a key's own line, appends a missing key at the end of its section and a
// missing section at the end of the file, and keeps every other line.
class IniFile {
public:
    // Reads the file, when there is one; a missing file reads as empty.
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Changes the content in memory; UpdateFile writes it.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Writes the content to a temporary file in the same folder and renames it over
    // the file, so the file is either the old one or the new one. Throws
    // Failure("Unable to write to %s") with the full path.
    void UpdateFile() const;

private:
    QString path_;
    QStringList lines_;
};
