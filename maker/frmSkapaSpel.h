#pragma once

#include "maker/DraftHistory.h"
#include "maker/GameDraft.h"

#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class DraftConversion;
class PictureConverter;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class SoundDecoder;
class SoundImport;
class SoundInput;

// "Skapa spel": makes a new game or changes one. Pictures of any format are added
// in the background and shown in a strip in play order with a large view of the
// chosen one; each picture gets a recorded or imported sound. Nothing in the
// library changes until "Spara", which saves the game all or nothing.
class TfrmSkapaSpel : public QWidget {
    Q_OBJECT

public:
    // Plays the game in a folder as a picture show over this window, starting at
    // the picture file `first` of it.
    using TryOut = std::function<void(const QString& folder, const QString& first)>;

    // A new game in the folder `library` when `game` is empty, else the game in
    // the folder `game` (which need not have been made by the maker). Sound files
    // are read with `sounds` (Qt's decoder when none is given).
    TfrmSkapaSpel(const QString& library, const QString& game, std::unique_ptr<SoundInput> input,
                  TryOut tryOut, QWidget* owner, std::shared_ptr<SoundDecoder> sounds = {});
    ~TfrmSkapaSpel() override;

    // The game's folder once it has been saved; empty while it has not.
    const QString& SavedFolder() const { return savedFolder_; }
    // Whether pictures are being added or a sound or picture is being read.
    bool Busy() const;
    // How long a sound file is read before its progress and "Avbryt" show.
    static constexpr int kSlowSoundMs = 300;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BitBtnLaggTillClick();
    void BitBtnSpelaInClick();
    void BitBtnLjudfilClick();
    void BitBtnLyssnaClick();
    void BitBtnTaBortLjudClick();
    void BitBtnVansterClick();
    void BitBtnHogerClick();
    void BitBtnTaBortClick();
    void BitBtnProvspelaClick();
    void BitBtnSparaClick();
    void BitBtnAngraClick();
    void EditBildEdited();
    // The sound file read for the picture `id`: its sound, or why there is none.
    void SoundRead(int id, const QByteArray& wav, const QString& problem);
    // Ends the reading of a sound file, which changes nothing.
    void EndSoundImport();
    // Remembers the draft as it is before a change of the strip, for "Ångra".
    void Remember(const GameDraft& before);
    // Whether the game was saved (or there was nothing to save). A game with
    // pictures or sounds to convert is saved once they are; with `closing` the
    // window closes then.
    bool Save(bool closing = false);
    // Saves the game as `name`, its conversions done.
    void Store(const QString& name, bool replace);
    // Runs `next` once the pictures and sounds that the save converts are
    // converted, at once when there are none; none of it when one cannot be.
    void ConvertThen(const std::function<void()>& next);

    // Takes the converted pictures that are ready.
    void TakeConverted();
    void ShowLevel();
    void StopRecording(bool keep);
    // Reads `picture` fitted into `size` points on a thread of the pool and hands it
    // to `done` here, unless the window is gone by then.
    void ReadPicture(const GameDraft::Picture& picture, QSize size,
                     const std::function<void(int id, const QImage&)>& done);
    // Starts making the strip's thumbnail of `picture` in the background.
    void MakeThumbnail(const GameDraft::Picture& picture);
    // Starts making the large view of `picture` in the background; shown when it is
    // still the chosen picture once it is ready.
    void MakeLarge(const GameDraft::Picture& picture);
    // The strip from the draft, with `id` chosen.
    void FillStrip(int id);
    // Shows the picture of the strip's `item`: name, thumbnail, whether it has a sound.
    void ShowItem(QListWidgetItem* item, const GameDraft::Picture& picture);
    // Shows the picture `id` in its item of the strip again.
    void ShowItemOf(int id);
    // The draft's order from the strip, after a picture was dragged.
    void TakeStripOrder();
    int Current() const;
    void ShowCurrent();
    void UpdateControls();
    bool Changed() const;

    GameDraft draft_;
    DraftHistory history_;
    std::unique_ptr<SoundInput> input_;
    std::shared_ptr<SoundDecoder> sounds_;
    QString microphoneMissing_;  // why nothing can be recorded; empty when it can
    TryOut tryOut_;
    QString savedFolder_;

    QLineEdit* EditNamn;
    QListWidget* ListView1;
    QLabel* Image1;
    QLabel* LabelBild;
    QLineEdit* EditBild;
    QPushButton* BitBtnLaggTill;
    QPushButton* BitBtnVanster;
    QPushButton* BitBtnHoger;
    QPushButton* BitBtnTaBort;
    QLabel* LabelLjud;
    QPushButton* BitBtnSpelaIn;
    QLabel* LabelMikrofon;
    QProgressBar* ProgressBarNiva;
    QPushButton* BitBtnLjudfil;
    QProgressBar* ProgressBarLjud;
    QPushButton* BitBtnLyssna;
    QPushButton* BitBtnTaBortLjud;
    QProgressBar* ProgressBar1;
    QLabel* LabelStatus;
    QPushButton* BitBtnProvspela;
    QPushButton* BitBtnAngra;
    QPushButton* BitBtnSpara;
    QPushButton* BitBtnStang;

    // Batches of pictures being converted, each with the draft ids of its pictures.
    struct Batch {
        std::unique_ptr<PictureConverter> converter;
        std::vector<int> ids;
    };
    std::vector<Batch> batches_;
    int added_ = 0;         // pictures of the running batches handed over so far
    int adding_ = 0;        // pictures of the running batches
    QStringList problems_;  // of the running batches
    QTimer poll_;
    QMap<int, QImage> thumbnails_;
    // The large view of one picture, and the picture whose large view is on its way.
    struct Large {
        int id = 0;
        QImage image;
    };
    Large large_;
    int largeWanted_ = 0;
    std::unique_ptr<DraftConversion> conversion_;  // what the save converts, while it runs
    int reading_ = 0;      // sounds and pictures being read in the background
    int recordingId_ = 0;  // the picture a recording is for; 0 when none runs
    QTimer level_;
    SoundImport* soundImport_ = nullptr;  // the sound file being read, if any
    QTimer soundSlow_;                    // shows its progress once it takes a while
    QTemporaryDir scratch_;               // sounds to listen to before they are saved
    bool filling_ = false;
};

// The game maker's window while it is open.
extern TfrmSkapaSpel* FormSkapaSpel;
