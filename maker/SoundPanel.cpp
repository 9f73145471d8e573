#include "maker/SoundPanel.h"

#include "library/GameFiles.h"
#include "maker/FileFolders.h"
#include "maker/MakerButton.h"
#include "maker/MakerDraft.h"
#include "maker/MakerStrip.h"
#include "maker/SoundImport.h"
#include "maker/SoundInput.h"
#include "maker/SoundShaper.h"
#include "platform/AccessibleText.h"
#include "platform/Failure.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// How often the level meter shows the microphone's level while a recording runs.
constexpr int kLevelMs = 50;

const QString kSoundFileHint =
    QStringLiteral("Ge bilden ljudet i en ljudfil (WAV, MP3, OGG, FLAC, M4A)");

}  // namespace

SoundPanel::SoundPanel(MakerDraft& draft, const MakerStrip& strip,
                       std::unique_ptr<SoundInput> input, std::shared_ptr<SoundDecoder> sounds,
                       QWidget* parent)
    : QWidget(parent),
      draft_(draft),
      strip_(strip),
      input_(std::move(input)),
      sounds_(std::move(sounds)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelLjud = new QLabel(this);
    LabelLjud->setObjectName(QStringLiteral("LabelLjud"));
    // Room for two lines, so the buttons below stay where they are while a
    // recording runs.
    LabelLjud->setWordWrap(true);
    LabelLjud->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    LabelLjud->setFixedHeight(2 * LabelLjud->fontMetrics().lineSpacing() + 2);
    layout->addWidget(LabelLjud);
    BitBtnSpelaIn = MakerButton::Make(this, "BitBtnSpelaIn", "Spela in");
    layout->addWidget(BitBtnSpelaIn);
    ProgressBarNiva = new QProgressBar(this);
    ProgressBarNiva->setObjectName(QStringLiteral("ProgressBarNiva"));
    ProgressBarNiva->setRange(0, 100);
    ProgressBarNiva->setTextVisible(false);
    ProgressBarNiva->setToolTip(QStringLiteral("Ljudnivån från mikrofonen"));
    AccessibleText::Name(*ProgressBarNiva, QStringLiteral("Ljudnivå"),
                         QStringLiteral("Ljudnivån från mikrofonen"));
    ProgressBarNiva->setMaximumHeight(10);
    // The meters keep their room while hidden, so nothing below them moves.
    QSizePolicy kept = ProgressBarNiva->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    ProgressBarNiva->setSizePolicy(kept);
    ProgressBarNiva->hide();
    layout->addWidget(ProgressBarNiva);
    BitBtnLjudfil = MakerButton::Make(this, "BitBtnLjudfil", "Välj ljudfil...");
    BitBtnLjudfil->setToolTip(kSoundFileHint);
    layout->addWidget(BitBtnLjudfil);
    ProgressBarLjud = new QProgressBar(this);
    ProgressBarLjud->setObjectName(QStringLiteral("ProgressBarLjud"));
    ProgressBarLjud->setToolTip(QStringLiteral("Hur mycket av ljudfilen som är läst"));
    AccessibleText::Name(*ProgressBarLjud, QStringLiteral("Läst av ljudfilen"),
                         QStringLiteral("Hur mycket av ljudfilen som är läst"));
    ProgressBarLjud->setMaximumHeight(ProgressBarNiva->maximumHeight());
    ProgressBarLjud->setTextVisible(false);
    ProgressBarLjud->setSizePolicy(kept);
    ProgressBarLjud->hide();
    layout->addWidget(ProgressBarLjud);
    BitBtnLyssna = MakerButton::Make(this, "BitBtnLyssna", "Lyssna", "cd");
    BitBtnLyssna->setToolTip(QStringLiteral("Spela bildens ljud"));
    layout->addWidget(BitBtnLyssna);
    BitBtnTaBortLjud = MakerButton::Make(this, "BitBtnTaBortLjud", "Ta bort ljud");
    BitBtnTaBortLjud->setToolTip(QStringLiteral("Bilden visas utan ljud"));
    layout->addWidget(BitBtnTaBortLjud);
    // Why nothing can be recorded, in words under the sound's buttons, which stay
    // where they are with a microphone or without.
    LabelMikrofon = new QLabel(this);
    LabelMikrofon->setObjectName(QStringLiteral("LabelMikrofon"));
    LabelMikrofon->setWordWrap(true);
    LabelMikrofon->hide();
    layout->addWidget(LabelMikrofon);

    connect(BitBtnSpelaIn, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &SoundPanel::BitBtnSpelaInClick));
    connect(BitBtnLjudfil, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &SoundPanel::BitBtnLjudfilClick));
    connect(BitBtnLyssna, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &SoundPanel::BitBtnLyssnaClick));
    connect(BitBtnTaBortLjud, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &SoundPanel::BitBtnTaBortLjudClick));
    level_.setInterval(kLevelMs);
    connect(&level_, &QTimer::timeout, this, &SoundPanel::ShowLevel);
    slow_.setSingleShot(true);
    slow_.setInterval(kSlowSoundMs);
    connect(&slow_, &QTimer::timeout, this, &SoundPanel::ShowSlowReading);

    // Asked once: the question goes to the sound server.
    microphoneMissing_ = input_->Missing();
    if (!microphoneMissing_.isEmpty()) {
        BitBtnSpelaIn->setEnabled(false);
        BitBtnSpelaIn->setToolTip(microphoneMissing_);
        LabelMikrofon->setText(microphoneMissing_);
        LabelMikrofon->show();
    } else {
        BitBtnSpelaIn->setToolTip(QStringLiteral("Spela in bildens ljud med mikrofonen"));
    }
}

SoundPanel::~SoundPanel() {
    // The window stops a recording as it closes; this is for one it left running.
    if (Recording()) {
        input_->Stop();
    }
}

int SoundPanel::Chosen() const {
    return draft_.Draft().IndexOf(strip_.ChosenId());
}

void SoundPanel::Tell(MakerControls::State& state) const {
    state.microphone = microphoneMissing_.isEmpty();
    state.recording = Recording();
    state.reading = import_ != nullptr;
}

void SoundPanel::Enable(const MakerControls::Enabled& enabled, MakerControls::State state) {
    BitBtnSpelaIn->setEnabled(enabled.record);
    BitBtnLjudfil->setEnabled(enabled.soundFile);
    BitBtnLyssna->setEnabled(enabled.listen);
    BitBtnTaBortLjud->setEnabled(enabled.removeSound);
    const QString reading = import_ == nullptr ? QString()
                                               : LabelLjud->fontMetrics().elidedText(
                                                     QFileInfo(import_->Path()).fileName(),
                                                     Qt::ElideMiddle, LabelLjud->width() * 3 / 2);
    LabelLjud->setText(MakerControls::SoundLine(state, reading));
}

void SoundPanel::BitBtnSpelaInClick() {
    if (Recording()) {
        StopRecording(true);
        return;
    }
    const int index = Chosen();
    if (index < 0) {
        return;
    }
    input_->Start();
    recordingId_ = draft_.Draft().Pictures()[index].id;
    input_->TakeLevel();
    BitBtnSpelaIn->setText(QStringLiteral("Stoppa"));
    ProgressBarNiva->setValue(0);
    ProgressBarNiva->show();
    level_.start();
    emit StateChanged();
}

void SoundPanel::ShowLevel() {
    ProgressBarNiva->setValue(qRound(qBound(0.0F, input_->TakeLevel(), 1.0F) * 100));
}

void SoundPanel::StopRecording(bool keep) {
    level_.stop();
    const SoundDecoder::Pcm pcm = input_->Stop();
    const int id = std::exchange(recordingId_, 0);
    BitBtnSpelaIn->setText(QStringLiteral("Spela in"));
    ProgressBarNiva->hide();
    emit StateChanged();
    if (!keep || draft_.Draft().IndexOf(id) < 0) {
        return;
    }
    QByteArray wav;
    try {
        wav = SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate);
    } catch (const Failure&) {
        throw Failure(QStringLiteral(
            "Inspelningen var tyst och sparades inte. Kontrollera att mikrofonen är på."));
    }
    draft_.SetSound(id, wav);
}

void SoundPanel::BitBtnLjudfilClick() {
    if (import_ != nullptr) {
        EndSoundImport();  // "Avbryt"
        return;
    }
    const int index = Chosen();
    if (index < 0) {
        return;
    }
    const QStringList files =
        Platform::Get().OpenFiles(QStringLiteral("Välj ljudfil"), GameFiles::SoundFilter(),
                                  FileFolders::OfRun().Sounds(), false);
    if (files.isEmpty()) {
        return;
    }
    FileFolders::OfRun().SoundsFrom(files.front());
    const int id = draft_.Draft().Pictures()[index].id;
    import_ = new SoundImport(sounds_, files.front(), this);
    connect(import_, &SoundImport::Progressed, this, [this](double part) {
        ProgressBarLjud->setRange(0, 1000);
        ProgressBarLjud->setValue(qRound(part * 1000));
    });
    connect(import_, &SoundImport::Done, this,
            [this, id](const QByteArray& wav, const QString& problem) {
                Platform::Guard(this, [&] { SoundRead(id, wav, problem); });
            });
    // Going back and forth until the file tells how long it is.
    ProgressBarLjud->setRange(0, 0);
    slow_.start();
    emit StateChanged();
}

void SoundPanel::ShowSlowReading() {
    BitBtnLjudfil->setText(QStringLiteral("Avbryt"));
    BitBtnLjudfil->setToolTip(QStringLiteral("Sluta läsa ljudfilen; bilden behåller sitt ljud"));
    ProgressBarLjud->show();
    emit StateChanged();
}

void SoundPanel::SoundRead(int id, const QByteArray& wav, const QString& problem) {
    EndSoundImport();
    if (!problem.isEmpty()) {
        throw Failure(problem);
    }
    draft_.SetSound(id, wav);
}

void SoundPanel::EndSoundImport() {
    if (import_ == nullptr) {
        return;
    }
    import_->Stop();
    import_->deleteLater();
    import_ = nullptr;
    slow_.stop();
    ProgressBarLjud->hide();
    BitBtnLjudfil->setText(QStringLiteral("Välj ljudfil..."));
    BitBtnLjudfil->setToolTip(kSoundFileHint);
    emit StateChanged();
}

void SoundPanel::BitBtnLyssnaClick() {
    const int index = Chosen();
    if (index < 0 || !draft_.Draft().Pictures()[index].HasSound()) {
        return;
    }
    const GameDraft::Picture& picture = draft_.Draft().Pictures()[index];
    if (!picture.soundSource.isEmpty()) {
        Platform::Get().PlaySound(picture.soundSource);
        return;
    }
    if (picture.wav.isEmpty()) {
        // A sound in another format is converted to be heard, as the save would.
        ++reading_;
        auto* import = new SoundImport(sounds_, picture.soundOriginal, this);
        connect(import, &SoundImport::Done, this,
                [this, import, id = picture.id](const QByteArray& wav, const QString& problem) {
                    --reading_;
                    import->deleteLater();
                    Platform::Guard(this, [&] {
                        if (!problem.isEmpty()) {
                            throw Failure(problem);
                        }
                        draft_.ConvertedSound(id, wav);
                        BitBtnLyssnaClick();
                    });
                });
        return;
    }
    // A sound not yet saved is played from a file of its own.
    const QString path = scratch_.filePath(QStringLiteral("%1.wav").arg(picture.id));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture.wav) != picture.wav.size() ||
        !file.commit()) {
        throw Failure(QStringLiteral("Ljudet kunde inte spelas: %1").arg(file.errorString()));
    }
    Platform::Get().PlaySound(path);
}

void SoundPanel::BitBtnTaBortLjudClick() {
    if (const int index = Chosen(); index >= 0) {
        draft_.RemoveSound(index);
    }
}
