#include "settings/IniFile.h"

#include "platform/Failure.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QtEndian>

#include <iconv.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace {

constexpr char kCodePage[] = "WINDOWS-1252";
constexpr qsizetype kMaxValueLength = 2047;
// The byte-order mark of UTF-16 in little-endian order, which makes a
// private-profile file a Unicode one.
constexpr QByteArrayView kUnicodeMark("\xff\xfe", 2);

// QString's own UTF-16, in the byte order of this machine.
const char* Utf16() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// Appends what stands for the first character of `rest`, which the converter could
// not convert, and returns how many bytes of `rest` that character takes; 0 when
// nothing stands for it.
using StandIn = std::function<qsizetype(QByteArrayView rest, QByteArray& output)>;

// Converts `input` with iconv from the encoding `from` to `to`; characters that
// have no counterpart go through `standIn`. Nothing when iconv lacks the encodings
// or a character has no stand-in.
std::optional<QByteArray> Convert(const char* to, const char* from, QByteArrayView input,
                                  const StandIn& standIn) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    QByteArray output;
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = static_cast<size_t>(input.size());
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.append(buffer, out - buffer);
        if (result == static_cast<size_t>(-1) && error != E2BIG) {
            const qsizetype taken = standIn(QByteArrayView(in, inLeft), output);
            if (taken == 0) {
                iconv_close(converter);
                return std::nullopt;
            }
            in += taken;
            inLeft -= static_cast<size_t>(taken);
        }
    }
    iconv_close(converter);
    return output;
}

// The five bytes that Windows-1252 leaves undefined read as the control
// characters of the same code, so that every byte reads as some character and a
// line that the program does not change is written back byte for byte.
bool IsUndefinedByte(char16_t code) {
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

std::optional<QString> DecodeWindows1252(QByteArrayView bytes) {
    const std::optional<QByteArray> utf16 =
        Convert(Utf16(), kCodePage, bytes, [](QByteArrayView rest, QByteArray& output) {
            const char16_t code = static_cast<unsigned char>(rest.front());
            output.append(reinterpret_cast<const char*>(&code), sizeof code);
            return qsizetype{1};
        });
    if (!utf16) {
        return std::nullopt;
    }
    return QString(reinterpret_cast<const QChar*>(utf16->constData()),
                   utf16->size() / qsizetype{sizeof(char16_t)});
}

// Windows-1252 when every character has a byte there; nothing otherwise.
std::optional<QByteArray> EncodeWindows1252(const QString& text) {
    const QByteArrayView utf16(reinterpret_cast<const char*>(text.utf16()),
                               text.size() * qsizetype{sizeof(char16_t)});
    return Convert(kCodePage, Utf16(), utf16, [](QByteArrayView rest, QByteArray& output) {
        char16_t code = 0;
        std::memcpy(&code, rest.data(), qMin(rest.size(), qsizetype{sizeof code}));
        if (!IsUndefinedByte(code)) {
            return qsizetype{0};
        }
        output.append(static_cast<char>(code));
        return qsizetype{sizeof code};
    });
}

// UTF-16 in little-endian order, taken unit by unit, so that any text comes back
// as it was; an odd last byte is no character and is dropped.
QString DecodeUtf16(QByteArrayView bytes) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        text[i] = QChar(qFromLittleEndian<char16_t>(bytes.data() + 2 * i));
    }
    return text;
}

QByteArray EncodeUtf16(const QString& text) {
    QByteArray bytes = kUnicodeMark.toByteArray();
    bytes.resize(bytes.size() + 2 * text.size());
    char* out = bytes.data() + kUnicodeMark.size();
    for (QChar c : text) {
        qToLittleEndian<char16_t>(c.unicode(), out);
        out += 2;
    }
    return bytes;
}

// While it lives, a write over the file size limit fails like any other instead of
// ending the program with SIGXFSZ.
class FileSizeSignalIgnored {
public:
#ifdef Q_OS_UNIX
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~FileSizeSignalIgnored() {
        sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
#endif
};

QString FullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The name of a section header line ("[name]"); nothing for any other line.
std::optional<QString> SectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) {
        return std::nullopt;
    }
    return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
}

// The lines of one section: its header and the first line after its last line.
struct SectionLines {
    qsizetype header;
    qsizetype end;
};

std::optional<SectionLines> FindSection(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = SectionName(lines[i]);
        if (name && name->compare(section, Qt::CaseInsensitive) == 0) {
            qsizetype end = i + 1;
            while (end < lines.size() && !SectionName(lines[end])) {
                ++end;
            }
            return SectionLines{i, end};
        }
    }
    return std::nullopt;
}

// The position of "=" in a key line; -1 for a line that holds no key.
qsizetype EqualsSign(const QString& line) {
    return line.indexOf(QLatin1Char('='));
}

QString KeyName(const QString& line) {
    return line.left(EqualsSign(line)).trimmed();
}

// The line of `key` within the section; -1 when the section lacks it.
qsizetype FindKey(const QStringList& lines, SectionLines section, const QString& key) {
    for (qsizetype i = section.header + 1; i < section.end; ++i) {
        if (EqualsSign(lines[i]) >= 0 && KeyName(lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString Unquoted(const QString& value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray bytes = file.readAll();
    unicode_ = bytes.startsWith(kUnicodeMark);
    const std::optional<QString> text =
        unicode_ ? DecodeUtf16(QByteArrayView(bytes).sliced(2)) : DecodeWindows1252(bytes);
    if (!text) {
        throw Failure(QStringLiteral("Unable to read %1").arg(FullPath(path_)));
    }
    lines_ = text->split(QLatin1Char('\n'));
    if (lines_.back().isEmpty()) {
        lines_.removeLast();
    }
    for (QString& line : lines_) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const std::optional<SectionLines> lines = FindSection(lines_, section);
    const qsizetype keyLine = lines ? FindKey(lines_, *lines, key) : -1;
    if (keyLine < 0) {
        return defaultValue;
    }
    const QString& line = lines_[keyLine];
    return Unquoted(line.mid(EqualsSign(line) + 1).trimmed()).left(kMaxValueLength);
}

bool IniFile::HasSection(const QString& section) const {
    return FindSection(lines_, section).has_value();
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))) {
        throw Failure(QStringLiteral("Unable to save %1 to %2: the value holds a line break")
                          .arg(key, FullPath(path_)));
    }
    const std::optional<SectionLines> lines = FindSection(lines_, section);
    if (!lines) {
        lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines_.append(key + QLatin1Char('=') + value);
        return;
    }
    const qsizetype keyLine = FindKey(lines_, *lines, key);
    if (keyLine >= 0) {
        lines_[keyLine] = KeyName(lines_[keyLine]) + QLatin1Char('=') + value;
        return;
    }
    qsizetype after = lines->header;
    for (qsizetype i = lines->header + 1; i < lines->end; ++i) {
        if (EqualsSign(lines_[i]) >= 0) {
            after = i;
        }
    }
    lines_.insert(after + 1, key + QLatin1Char('=') + value);
}

void IniFile::UpdateFile() const {
    const Failure failure(QStringLiteral("Unable to write to %1").arg(FullPath(path_)));
    const QFileInfo info(path_);
    if (info.exists() && !info.isWritable()) {
        throw failure;
    }
    QString text;
    for (const QString& line : lines_) {
        text += line + QLatin1String("\r\n");
    }
    std::optional<QByteArray> bytes;
    if (!unicode_) {
        bytes = EncodeWindows1252(text);
    }
    if (!bytes) {
        bytes = EncodeUtf16(text);
    }
    const FileSizeSignalIgnored ignored;
    // Unbuffered, so that a write cut short (a full disk) shows in write()'s count;
    // a buffered file would lose the error in commit()'s flush and rename a
    // truncated file over the old one.
    QSaveFile file(path_);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(*bytes) == bytes->size() && file.commit();
    if (!written) {
        throw failure;
    }
}
