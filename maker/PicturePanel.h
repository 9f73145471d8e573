#pragma once

#include "maker/MakerControls.h"

#include <QWidget>

class MakerDraft;
class MakerStrip;
class QLabel;
class QLineEdit;
class QPushButton;

// The maker's controls of the game's pictures, above the sound's in the side
// panel: "Lägg till bilder...", the chosen picture's name, "< Flytta", "Flytta >" and
// "Ta bort bild". Their handlers change the draft.
class PicturePanel : public QWidget {
    Q_OBJECT

public:
    PicturePanel(MakerDraft& draft, const MakerStrip& strip, QWidget* parent);

    // The name of the chosen picture as it is typed.
    QString TypedName() const;
    // Shows the name of the chosen picture unless one is being typed; none for none.
    void ShowName(const QString* title);
    void ClearName();
    // Takes a typed name of the chosen picture.
    void EditBildEdited();
    void Enable(const MakerControls::Enabled& enabled);

private:
    void BitBtnLaggTillClick();
    void BitBtnVansterClick();
    void BitBtnHogerClick();
    void BitBtnTaBortClick();
    int Chosen() const;

    MakerDraft& draft_;
    const MakerStrip& strip_;
    QPushButton* BitBtnLaggTill;
    QLabel* LabelBild;
    QLineEdit* EditBild;
    QPushButton* BitBtnVanster;
    QPushButton* BitBtnHoger;
    QPushButton* BitBtnTaBort;
};
