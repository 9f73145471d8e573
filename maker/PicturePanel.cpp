#include "maker/PicturePanel.h"

#include "library/GameFiles.h"
#include "maker/FileFolders.h"
#include "maker/MakerButton.h"
#include "maker/MakerDraft.h"
#include "maker/MakerStrip.h"
#include "platform/Failure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PicturePanel::PicturePanel(MakerDraft& draft, const MakerStrip& strip, QWidget* parent)
    : QWidget(parent), draft_(draft), strip_(strip) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BitBtnLaggTill = MakerButton::Make(this, "BitBtnLaggTill", "Lägg till bilder...", "book");
    BitBtnLaggTill->setToolTip(QStringLiteral(
        "Lägg till foton och bilder (JPEG, PNG, HEIC, WebP, GIF, BMP, TIFF) sist i spelet"));
    layout->addWidget(BitBtnLaggTill);
    LabelBild = new QLabel(QStringLiteral("Bildens namn:"), this);
    layout->addWidget(LabelBild);
    EditBild = new QLineEdit(this);
    EditBild->setObjectName(QStringLiteral("EditBild"));
    EditBild->setToolTip(QStringLiteral("Namnet på den valda bilden"));
    LabelBild->setBuddy(EditBild);
    layout->addWidget(EditBild);
    auto* moveRow = new QHBoxLayout();
    BitBtnVanster = MakerButton::Make(this, "BitBtnVanster", "< Flytta");
    BitBtnVanster->setToolTip(QStringLiteral("Visa bilden ett steg tidigare"));
    BitBtnHoger = MakerButton::Make(this, "BitBtnHoger", "Flytta >");
    BitBtnHoger->setToolTip(QStringLiteral("Visa bilden ett steg senare"));
    moveRow->addWidget(BitBtnVanster);
    moveRow->addWidget(BitBtnHoger);
    layout->addLayout(moveRow);
    BitBtnTaBort = MakerButton::Make(this, "BitBtnTaBort", "Ta bort bild", "cross");
    BitBtnTaBort->setToolTip(QStringLiteral("Ta bort den valda bilden och dess ljud ur spelet"));
    layout->addWidget(BitBtnTaBort);

    connect(BitBtnLaggTill, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &PicturePanel::BitBtnLaggTillClick));
    connect(BitBtnVanster, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &PicturePanel::BitBtnVansterClick));
    connect(BitBtnHoger, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &PicturePanel::BitBtnHogerClick));
    connect(BitBtnTaBort, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &PicturePanel::BitBtnTaBortClick));
    connect(EditBild, &QLineEdit::editingFinished, this,
            MakerButton::Guarded(this, &PicturePanel::EditBildEdited));
}

int PicturePanel::Chosen() const {
    return draft_.Draft().IndexOf(strip_.ChosenId());
}

QString PicturePanel::TypedName() const {
    return EditBild->text();
}

void PicturePanel::ShowName(const QString* title) {
    if (title == nullptr) {
        EditBild->clear();
    } else if (!EditBild->hasFocus() || EditBild->text().isEmpty()) {
        EditBild->setText(*title);
    }
}

void PicturePanel::ClearName() {
    EditBild->clear();
}

void PicturePanel::Enable(const MakerControls::Enabled& enabled) {
    EditBild->setEnabled(enabled.pictureName);
    BitBtnVanster->setEnabled(enabled.left);
    BitBtnHoger->setEnabled(enabled.right);
    BitBtnTaBort->setEnabled(enabled.remove);
    BitBtnLaggTill->setEnabled(enabled.add);
}

void PicturePanel::BitBtnLaggTillClick() {
    const QStringList files =
        Platform::Get().OpenFiles(QStringLiteral("Lägg till bilder"), GameFiles::PictureFilter(),
                                  FileFolders::OfRun().Pictures(), true);
    if (!files.isEmpty()) {
        FileFolders::OfRun().PicturesFrom(files.front());
        const int index = Chosen();
        draft_.AddPictures(files, index >= 0 ? draft_.Draft().Pictures()[index].id : 0);
    }
}

void PicturePanel::BitBtnVansterClick() {
    if (const int index = Chosen(); index > 0) {
        draft_.Move(index, index - 1);
    }
}

void PicturePanel::BitBtnHogerClick() {
    if (const int index = Chosen();
        index >= 0 && index + 1 < static_cast<int>(draft_.Draft().Pictures().size())) {
        draft_.Move(index, index + 1);
    }
}

void PicturePanel::BitBtnTaBortClick() {
    if (const int index = Chosen(); index >= 0) {
        draft_.Remove(index);
    }
}

void PicturePanel::EditBildEdited() {
    const int index = Chosen();
    if (index < 0 || EditBild->text() == draft_.Draft().Pictures()[index].title) {
        return;
    }
    try {
        draft_.Rename(index, EditBild->text());
    } catch (const Failure&) {
        EditBild->setText(draft_.Draft().Pictures()[index].title);
        throw;
    }
}
