#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class LargeView;
class MakerDraft;
class MakerStrip;
class PicturePanel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SoundDecoder;
class SoundInput;
class SoundPanel;

// "Skapa spel": makes a new game or changes one. Pictures of any format are added
// in the background and shown in a strip in play order with a large view of the
// chosen one; each picture gets a recorded or imported sound. Nothing in the
// library changes until "Spara", which saves the game all or nothing. The window
// puts its parts together: the strip, the large view, the picture's and the
// sound's panels, and the draft with its save.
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

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls(std::unique_ptr<SoundInput> input, std::shared_ptr<SoundDecoder> sounds);
    void ConnectParts();
    void BitBtnProvspelaClick();
    void BitBtnSparaClick();
    void BitBtnAngraClick();
    // Whether the game was saved (or there was nothing to save). A game with
    // pictures or sounds to convert is saved once they are; with `closing` the
    // window closes then.
    bool Save(bool closing = false);
    // Saves the game as `name`, its conversions done.
    void Store(const QString& name, bool replace);
    // Runs `next` once the save's conversions are done; the focus comes back where
    // it was meanwhile.
    void ConvertThen(const std::function<void()>& next);
    // The strip from the draft, with the picture `chosen` chosen.
    void Refill(int chosen);
    // The place of the chosen picture; -1 for none.
    int Current() const;
    void ShowCurrent();
    void UpdateControls();

    TryOut tryOut_;
    QString savedFolder_;
    MakerDraft* draft_;
    QPointer<QWidget> focused_;  // what had the focus when the save's conversions began

    QLineEdit* EditNamn;
    MakerStrip* ListView1;
    LargeView* Image1;
    PicturePanel* Picture;
    SoundPanel* Sound;
    QProgressBar* ProgressBar1;
    QLabel* LabelStatus;
    QPushButton* BitBtnProvspela;
    QPushButton* BitBtnAngra;
    QPushButton* BitBtnSpara;
    QPushButton* BitBtnStang;
};

// The game maker's window while it is open.
extern TfrmSkapaSpel* FormSkapaSpel;
