#include "play/PlayRules.h"

#include "library/GameFiles.h"
#include "library/GameLibrary.h"
#include "platform/ColorStep.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/IntText.h"
#include "platform/KeyCodes.h"
#include "platform/PictureView.h"
#include "platform/Platform.h"
#include "platform/WindowKeys.h"

#include <QScopeGuard>

namespace {

// A key time that is not a whole number holds the gate as long as the default.
constexpr qint64 kDefaultKeyTime = 100;

}  // namespace

PlayRules::PlayRules(GameLibrary& library, Settings& settings, PictureView& view, Hooks hooks)
    : library_(library), settings_(settings), view_(view), hooks_(std::move(hooks)) {
    Platform::Get().PrepareSound();
}

bool PlayRules::IsAdvanceKey(const QString& keyName) const {
    return settings_.SelectedIndex(Setting::ComboBoxBildKey) == 0 ||
           settings_.SelectedEntry(Setting::ComboBoxBildKey) == keyName;
}

bool PlayRules::IsSoundKey(const QString& keyName) const {
    return settings_.SelectedEntry(Setting::ComboBoxLjudKey) == keyName;
}

std::optional<QString> PlayRules::KeyDown(int code, Qt::KeyboardModifiers modifiers,
                                          const QString& layoutName) {
    if (WindowKeys::Handle(code, {hooks_.close, hooks_.showSettings}) ||
        KeyCodes::MovesFocus(code, modifiers)) {
        library_.Events.Forget();
        return std::nullopt;
    }
    if (code == KeyCodes::vkLeft) {
        StepBack();
        library_.Events.SteppedBack();
    }
    return KeyCodes::KeyName(code, modifiers, layoutName);
}

void PlayRules::LoadCursorPicture() {
    const CursorList& pictures = library_.lboxFiles;
    const QString name = pictures.Item(pictures.ItemIndex());
    view_.LoadFromFile(name);
    PictureName = name;
    library_.Events.Shown(name);
}

void PlayRules::Start() {
    TimerTicks = 0;
    InputGate = 1;
}

bool PlayRules::PassGate() {
    library_.Events.Gate(InputGate == 1);
    if (InputGate != 1) {
        return false;
    }
    InputGate = 0;
    return true;
}

std::optional<qint32> PlayRules::WholeNumber(Setting setting, std::optional<QString>& reported) {
    const QString text = settings_.Text(setting);
    try {
        const qint32 value = IntText::StrToInt(text);
        reported.reset();
        return value;
    } catch (const Failure& failure) {
        if (reported != text) {
            // Remembered first: the report's message box lets further ticks run.
            reported = text;
            Platform::Get().ShowFailure(Failure::ReportText(failure.Message()));
        }
        return std::nullopt;
    }
}

void PlayRules::Tick(const std::function<void()>& timedAdvance) {
    if (settings_.Checked(Setting::CheckBoxTime)) {
        ++TimerTicks;
        if (settings_.Text(Setting::ComboBoxTime).isEmpty()) {
            settings_.SetText(Setting::ComboBoxTime, QStringLiteral("10"));
        }
        const std::optional<qint32> seconds = WholeNumber(Setting::ComboBoxTime, badTime_);
        if (seconds && 10 * qint64(*seconds) < TimerTicks) {
            TimerTicks = 0;
            library_.Events.Timed();
            const auto settle = qScopeGuard([this] { library_.Events.Settle(); });
            timedAdvance();
        }
    }
    if (settings_.Text(Setting::KeyTime).isEmpty()) {
        settings_.SetText(Setting::KeyTime, QStringLiteral("1000"));
    }
    if (InputGate == 1) {
        return;
    }
    InputGate += 100;
    const qint64 keyTime = WholeNumber(Setting::KeyTime, badKeyTime_).value_or(kDefaultKeyTime);
    if (keyTime + 1 < InputGate) {
        InputGate = 1;
    }
}

void PlayRules::PlayLjud() {
    if (!settings_.Checked(Setting::CheckBoxAnySound)) {
        const QString sound = GameFiles::SoundOf(PictureName);
        if (FileSystem::FileExists(sound)) {
            Platform::Get().PlaySound(sound);
        }
        return;
    }
    CursorList& sounds = library_.LBoxLjudFiles;
    if (sounds.IsEmpty()) {
        return;
    }
    int i = sounds.ItemIndex() + 1;
    if (i >= sounds.Count()) {
        i = 0;
    }
    Platform::Get().PlaySound(sounds.Item(i));
    sounds.SetItemIndex(i);
}

void PlayRules::PlayOpeningSound() {
    if (settings_.Checked(Setting::CheckBoxAnySound)) {
        CursorList& sounds = library_.LBoxLjudFiles;
        sounds.SetItemIndex(sounds.ItemIndex() - 1);
    }
    PlayLjud();
}

void PlayRules::ChangeBack() {
    hooks_.setBackground(ColorStep::Next(library_.LBoxColor));
}

int PlayRules::NextIndex() const {
    const int i = library_.lboxFiles.ItemIndex() + 1;
    return i < library_.lboxFiles.Count() ? i : 0;
}

void PlayRules::ShowNextPicture() {
    CursorList& pictures = library_.lboxFiles;
    const int i = NextIndex();
    view_.Clear();
    const QString name = pictures.Item(i);
    view_.LoadFromFile(name);
    PictureName = name;
    pictures.SetItemIndex(i);
    library_.Events.Shown(name);
}

QString PlayRules::NextPictureName() const {
    return library_.lboxFiles.IsEmpty() ? QString() : library_.lboxFiles.Item(NextIndex());
}

void PlayRules::StepBack() {
    CursorList& pictures = library_.lboxFiles;
    const int c = pictures.ItemIndex();
    if (c >= 2) {
        pictures.SetItemIndex(c - 2);
    } else if (c == 0) {
        pictures.SetItemIndex(pictures.Count() - 2);
    } else {
        pictures.SetItemIndex(pictures.Count() - 1);
    }
}

void PlayRules::StopSound() {
    Platform::Get().PlaySound(QStringLiteral("none001.wav"));
}
