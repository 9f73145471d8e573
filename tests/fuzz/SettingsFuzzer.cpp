// Any bytes as "Pomilo.ini": the INI reader and the settings load take them, then
// settings made from the rest of the input are saved over the file and loaded back.
// It stops (abort) when a value read breaks the reader's limits, a save fails other
// than for a line break in a value, a refused save changed the file, a saved value
// does not come back, the file changes its form without need, or saving the same
// settings twice does not give the same bytes, or a line that is no setting's
// changes.
#include "platform/Failure.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

QString iniPath;
const QByteArray kUnicodeMark("\xff\xfe");
const QString kSection = QStringLiteral("CAPS");

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "settings fuzzer: %s\n", what);
        std::abort();
    }
}

QByteArray Contents() {
    QFile file(iniPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const std::string& bytes) {
    QFile file(iniPath);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    file.write(bytes.data(), qint64(bytes.size()));
}

// A text for a setting: bytes read as Latin-1, or pairs of bytes as UTF-16 code
// units (surrogates alone included).
QString Text(FuzzedDataProvider& input) {
    const bool wide = input.ConsumeBool();
    const std::string raw = input.ConsumeRandomLengthString(input.ConsumeBool() ? 40 : 5000);
    if (!wide) {
        return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
    }
    QString text;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        text.append(QChar(char16_t(uint8_t(raw[i]) | uint8_t(raw[i + 1]) << 8)));
    }
    return text;
}

bool HasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Whether Windows-1252 has a byte for the character; the five bytes it leaves
// undefined stand for the control characters of the same code.
bool FitsWindows1252(QChar c) {
    static const char16_t kHigh[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                     0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                     0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return true;
    }
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) {
        return true;
    }
    return std::find(std::begin(kHigh), std::end(kHigh), u) != std::end(kHigh);
}

// A text that the file gives back exactly: no blank at either end, not enclosed in
// one pair of quotation marks, at most 2047 characters.
bool ComesBack(const QString& text) {
    if (text.size() > 2047) {
        return false;
    }
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace())) {
        return false;
    }
    return !(text.size() >= 2 && text.front() == text.back() &&
             (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\'')));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir folder;
    iniPath = folder.filePath(QStringLiteral("Pomilo.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    Write(input.ConsumeRandomLengthString(8192));

    // Any file reads, within the reader's limits.
    const IniFile file(iniPath);
    for (int i = 0; i < kSavedSettingCount; ++i) {
        const QString value = file.ReadString(kSection, Settings::FileKey(Setting(i)), "1");
        Check(value.size() <= 2047, "a value read is longer than 2047 characters");
    }

    Settings settings;
    SettingsFile::Load(settings, iniPath);
    for (int i = 0; i < kSavedSettingCount && input.remaining_bytes() > 0; ++i) {
        const Setting setting = Setting(i);
        if (Settings::IsCheckBox(setting)) {
            settings.SetChecked(setting, input.ConsumeBool());
        } else if (input.ConsumeBool()) {
            settings.SetText(setting, Text(input));
        }
    }
    bool lineBreak = false;
    bool fits = true;
    for (int i = 0; i < kSavedSettingCount; ++i) {
        const QString text = settings.Text(Setting(i));
        lineBreak = lineBreak || HasLineBreak(text);
        fits = fits && std::all_of(text.begin(), text.end(), FitsWindows1252);
    }

    // What the save must keep: other sections, and keys of its own section that are
    // no setting's.
    const auto others = [] {
        const IniFile file(iniPath);
        QStringList values;
        for (const char* section : {"Other", "Later"}) {
            for (int i = 0; i < kSavedSettingCount; ++i) {
                values.append(file.ReadString(QLatin1String(section), Settings::FileKey(Setting(i)),
                                              "missing"));
            }
        }
        values.append(file.ReadString(kSection, "Extra", "missing"));
        return values;
    };
    const QStringList kept = others();

    const QByteArray before = Contents();
    try {
        SettingsFile::Save(settings, iniPath);
    } catch (const Failure& failure) {
        Check(
            lineBreak && failure.Message().endsWith(QLatin1String("the value holds a line break")),
            "a save failed without a line break in a value");
        Check(Contents() == before, "a refused save changed the file");
        return 0;
    }
    Check(!lineBreak, "a value with a line break was saved");

    const QByteArray saved = Contents();
    Check(others() == kept, "the save changed a line that is no setting's");
    Check(saved.startsWith(kUnicodeMark) == (before.startsWith(kUnicodeMark) || !fits),
          "the file is Unicode without need, or Windows-1252 and lossy");
    Settings loaded;
    SettingsFile::Load(loaded, iniPath);
    for (int i = 0; i < kSavedSettingCount; ++i) {
        const Setting setting = Setting(i);
        if (Settings::IsCheckBox(setting)) {
            Check(loaded.Checked(setting) == settings.Checked(setting), "a check box changed");
        } else if (ComesBack(settings.Text(setting))) {
            Check(loaded.Text(setting) == settings.Text(setting), "a saved text did not come back");
        }
    }

    SettingsFile::Save(settings, iniPath);
    Check(Contents() == saved, "saving the same settings again changed the file");
    return 0;
}
