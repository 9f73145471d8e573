#pragma once

#include "maker/MakerControls.h"
#include "maker/SoundDecoder.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

class MakerDraft;
class MakerStrip;
class QLabel;
class QProgressBar;
class QPushButton;
class SoundImport;
class SoundInput;

// The maker's controls of the chosen picture's sound, below the picture's in the
// side panel: the recorder ("Spela in", "Stoppa", with a level meter), a sound
// taken from a file (read in the background, with its progress and "Avbryt" once
// it takes a while), "Lyssna" and "Ta bort ljud". Their handlers give the draft
// its sounds.
class SoundPanel : public QWidget {
    Q_OBJECT

public:
    // How long a sound file is read before its progress and "Avbryt" show.
    static constexpr int kSlowSoundMs = 300;

    // Records from `input`; reads sound files with `sounds`.
    SoundPanel(MakerDraft& draft, const MakerStrip& strip, std::unique_ptr<SoundInput> input,
               std::shared_ptr<SoundDecoder> sounds, QWidget* parent);
    ~SoundPanel() override;

    bool Recording() const { return recordingId_ != 0; }
    // Whether a sound file is read, for the picture or to be heard.
    bool Busy() const { return import_ != nullptr || reading_ > 0; }
    // Ends a recording that runs; with `keep` the picture gets its sound.
    void StopRecording(bool keep);
    // Shows what the controls can do in `state`.
    void Enable(const MakerControls::Enabled& enabled, MakerControls::State state);
    // The state of the controls as far as the sound's part tells it.
    void Tell(MakerControls::State& state) const;

signals:
    // A recording or a reading started or ended.
    void StateChanged();

private:
    void BitBtnSpelaInClick();
    void BitBtnLjudfilClick();
    void BitBtnLyssnaClick();
    void BitBtnTaBortLjudClick();
    void ShowLevel();
    void ShowSlowReading();
    // The sound file read for the picture `id`: its sound, or why there is none.
    void SoundRead(int id, const QByteArray& wav, const QString& problem);
    // Ends the reading of a sound file, which changes nothing.
    void EndSoundImport();
    int Chosen() const;

    MakerDraft& draft_;
    const MakerStrip& strip_;
    std::unique_ptr<SoundInput> input_;
    std::shared_ptr<SoundDecoder> sounds_;
    QString microphoneMissing_;  // why nothing can be recorded; empty when it can
    QLabel* LabelLjud;
    QPushButton* BitBtnSpelaIn;
    QProgressBar* ProgressBarNiva;
    QPushButton* BitBtnLjudfil;
    QProgressBar* ProgressBarLjud;
    QPushButton* BitBtnLyssna;
    QPushButton* BitBtnTaBortLjud;
    QLabel* LabelMikrofon;
    int recordingId_ = 0;  // the picture a recording is for; 0 when none runs
    QTimer level_;
    SoundImport* import_ = nullptr;  // the sound file being read, if any
    QTimer slow_;                    // shows its progress once it takes a while
    int reading_ = 0;                // sounds being converted to be heard
    QTemporaryDir scratch_;          // sounds to listen to before they are saved
};
