#include "music/MusicPlayer.h"

#include "music/MediaDevice.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

namespace {

const char* const kFileProblem = "Problem att läsa musikfilen...!!!";
const QString kPlay = QStringLiteral("play");

void ShowFileProblem() {
    Platform::Get().ShowMessage(QString::fromUtf8(kFileProblem));
}

}  // namespace

MusicPlayer::MusicPlayer(const Settings& settings, MediaDevice& device,
                         std::function<void()> changeBack, QObject* parent)
    : QObject(parent),
      settings_(settings),
      device_(device),
      changeBack_(std::move(changeBack)),
      caption_(QStringLiteral("MP3 spelare")) {}

void MusicPlayer::FormCreate() {
    ReadFiles();
    KeyReady = 1;
}

void MusicPlayer::ReadFiles() {
    // The folder text is taken as it is: one that ends with a separator gives two in
    // a row, which the listing accepts.
    const QString pattern =
        settings_.Text(Setting::EditDir) + FileSystem::Separator() + QStringLiteral("*.*");
    for (const SearchRec& entry : FileSystem::FindAll(pattern, faAnyFile)) {
        if ((entry.Attr & faDirectory) == 0) {
            lboxFiles.Add(entry.Name);
        }
    }
    lboxFiles.SetItemIndex(0);
}

void MusicPlayer::FormShow() {
    if (!lboxFiles.IsEmpty()) {
        SetCaption(QStringLiteral("MP3 spelare - låt: ") + lboxFiles.Item(0));
    }
    device_.SetDeviceType(MPDeviceType::dtAutoSelect);
    if (!lboxFiles.IsEmpty()) {
        device_.SetFileName(PathOf(0));
        try {
            device_.Open();
        } catch (const Failure&) {
            ShowFileProblem();
        }
    }
    PlayState = QStringLiteral("stop");
}

void MusicPlayer::Image1Click() {
    if (lboxFiles.IsEmpty()) {
        return;
    }
    // With no file open the command fails, and the state stays as it was.
    try {
        if (PlayState != kPlay) {
            device_.Play();
            PlayState = kPlay;
        } else {
            device_.Pause();
            PlayState = QStringLiteral("pause");
        }
    } catch (const Failure&) {
    }
}

void MusicPlayer::Image2Click() {
    if (!lboxFiles.IsEmpty()) {
        device_.Close();
        int i = lboxFiles.ItemIndex() + 1;
        if (i >= lboxFiles.Count()) {
            i = 0;
        }
        device_.SetFileName(PathOf(i));
        SetCaption(QStringLiteral("MP3 spelare - Låt: ") + lboxFiles.Item(i));
        try {
            device_.Open();
            if (PlayState == kPlay) {
                device_.Play();
            }
        } catch (const Failure&) {
            ShowFileProblem();
        }
        lboxFiles.SetItemIndex(i);
    }
    if (settings_.Checked(Setting::CheckBoxColor)) {
        changeBack_();
    }
}

void MusicPlayer::FormKeyDown(const QString& keyName) {
    if (KeyReady != 1) {
        return;
    }
    KeyReady = 0;
    if (settings_.SelectedEntry(Setting::ComboBoxLjudKey) == keyName) {
        Image1Click();
    } else if (settings_.SelectedIndex(Setting::ComboBoxBildKey) == 0 ||
               settings_.SelectedEntry(Setting::ComboBoxBildKey) == keyName) {
        Image2Click();
    }
}

void MusicPlayer::FormKeyUp() {
    KeyReady = 1;
}

void MusicPlayer::FormClose() {
    device_.Close();
}

int MusicPlayer::HalfWidth(int outerWidth) {
    const int half = outerWidth / 2;
    return outerWidth % 2 != 0 && half % 2 != 0 ? half + 1 : half;
}

QString MusicPlayer::PathOf(int index) const {
    return settings_.Text(Setting::EditDir) + FileSystem::Separator() + lboxFiles.Item(index);
}

void MusicPlayer::SetCaption(const QString& caption) {
    caption_ = caption;
    emit CaptionChanged(caption_);
}
