#include "maker/frmSkapaSpel.h"

#include "maker/LargeView.h"
#include "maker/MakerButton.h"
#include "maker/MakerControls.h"
#include "maker/MakerDraft.h"
#include "maker/MakerStrip.h"
#include "maker/PicturePanel.h"
#include "maker/SaveConflict.h"
#include "maker/SoundInput.h"
#include "maker/SoundPanel.h"
#include "maker/StripChoice.h"
#include "platform/AccessibleText.h"
#include "platform/Failure.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"
#include "platform/SoundModule.h"
#include "platform/WindowKeys.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QVBoxLayout>

TfrmSkapaSpel* FormSkapaSpel = nullptr;

TfrmSkapaSpel::TfrmSkapaSpel(const QString& library, const QString& game,
                             std::unique_ptr<SoundInput> input, TryOut tryOut, QWidget* owner,
                             std::shared_ptr<SoundDecoder> sounds)
    : QWidget(owner, Qt::Dialog),
      tryOut_(std::move(tryOut)),
      draft_(new MakerDraft(library, game, this)) {
    FormSkapaSpel = this;
    // "Lyssna" plays through the program's sound player.
    Platform::Get().PrepareSound();
    BuildControls(std::move(input), sounds ? std::move(sounds) : SoundModule::Get().decoder());
    ConnectParts();
    const GameDraft& draft = draft_->Draft();
    EditNamn->setText(draft.SavedName());
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        ListView1->MakeThumbnail(picture);
    }
    Refill(draft.Pictures().empty() ? 0 : draft.Pictures().front().id);
}

TfrmSkapaSpel::~TfrmSkapaSpel() {
    if (Sound->Recording()) {
        Sound->StopRecording(false);
    }
    if (FormSkapaSpel == this) {
        FormSkapaSpel = nullptr;
    }
}

void TfrmSkapaSpel::BuildControls(std::unique_ptr<SoundInput> input,
                                  std::shared_ptr<SoundDecoder> sounds) {
    SetUpForm(*this, QStringLiteral("Skapa spel"), QSize(860, 600));
    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout();
    auto* nameLabel = new QLabel(QStringLiteral("Spelets namn:"), this);
    EditNamn = new QLineEdit(this);
    EditNamn->setObjectName(QStringLiteral("EditNamn"));
    EditNamn->setToolTip(QStringLiteral("Spelets namn är namnet på dess mapp"));
    nameLabel->setBuddy(EditNamn);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(EditNamn, 1);
    layout->addLayout(nameRow);

    ListView1 = new MakerStrip(this);
    AccessibleText::Name(*ListView1, QStringLiteral("Spelets bilder"),
                         QStringLiteral("Bilderna i den ordning spelet visar dem"));
    layout->addWidget(ListView1);

    auto* middle = new QHBoxLayout();
    Image1 = new LargeView(this);
    AccessibleText::Name(*Image1, QStringLiteral("Den valda bilden"));
    middle->addWidget(Image1, 1);
    // The side panel keeps its width whatever its captions and messages say.
    auto* sidePanel = new QWidget(this);
    auto* side = new QVBoxLayout(sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    Picture = new PicturePanel(*draft_, *ListView1, sidePanel);
    side->addWidget(Picture);
    side->addSpacing(12);
    Sound = new SoundPanel(*draft_, *ListView1, std::move(input), std::move(sounds), sidePanel);
    side->addWidget(Sound);
    side->addStretch(1);
    int sideWidth = fontMetrics().averageCharWidth() * 30;
    for (const QWidget* control : sidePanel->findChildren<QPushButton*>()) {
        sideWidth = qMax(sideWidth, control->sizeHint().width());
    }
    sidePanel->setFixedWidth(sideWidth);
    middle->addWidget(sidePanel);
    layout->addLayout(middle, 1);

    // The status line keeps its height, room for two lines, with text or without,
    // so the large view above it does not move.
    auto* statusPanel = new QWidget(this);
    auto* statusRow = new QHBoxLayout(statusPanel);
    statusRow->setContentsMargins(0, 0, 0, 0);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setWordWrap(true);
    statusRow->addWidget(LabelStatus, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    AccessibleText::Name(*ProgressBar1, QStringLiteral("Hur långt arbetet har kommit"));
    ProgressBar1->hide();
    statusRow->addWidget(ProgressBar1);
    statusPanel->setFixedHeight(
        qMax(2 * LabelStatus->fontMetrics().lineSpacing(), ProgressBar1->sizeHint().height()));
    layout->addWidget(statusPanel);

    auto* buttons = new QHBoxLayout();
    BitBtnProvspela = MakerButton::Make(this, "BitBtnProvspela", "Provspela", "book");
    BitBtnProvspela->setToolTip(
        QStringLiteral("Spela spelet som bildspel, som det ser ut nu, från den valda bilden"));
    BitBtnAngra = MakerButton::Make(this, "BitBtnAngra", "Ångra");
    BitBtnAngra->setToolTip(
        QStringLiteral("Ta tillbaka den senaste ändringen av bilderna (Ctrl+Z)"));
    BitBtnSpara = MakerButton::Make(this, "BitBtnSpara", "Spara", "tick");
    BitBtnSpara->setToolTip(QStringLiteral("Spara spelet i biblioteket"));
    BitBtnStang = MakerButton::Make(this, "BitBtnStang", "Stäng", "cross");
    buttons->addWidget(BitBtnProvspela);
    buttons->addWidget(BitBtnAngra);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnSpara);
    buttons->addWidget(BitBtnStang);
    layout->addLayout(buttons);
    EditNamn->setFocus();
}

void TfrmSkapaSpel::ConnectParts() {
    connect(BitBtnProvspela, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &TfrmSkapaSpel::BitBtnProvspelaClick));
    connect(BitBtnSpara, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &TfrmSkapaSpel::BitBtnSparaClick));
    connect(BitBtnAngra, &QPushButton::clicked, this,
            MakerButton::Guarded(this, &TfrmSkapaSpel::BitBtnAngraClick));
    // A line being typed in takes Ctrl+Z back itself.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
            MakerButton::Guarded(this, &TfrmSkapaSpel::BitBtnAngraClick));
    connect(BitBtnStang, &QPushButton::clicked, this, &QWidget::close);
    connect(EditNamn, &QLineEdit::textChanged, this, &TfrmSkapaSpel::UpdateControls);
    connect(ListView1, &MakerStrip::Chosen, this, &TfrmSkapaSpel::ShowCurrent);
    connect(ListView1, &MakerStrip::Dropped, this, [this] {
        Platform::Guard(this,
                        [this] { draft_->TakeOrder(ListView1->Order(), ListView1->ChosenId()); });
    });
    connect(Image1, &LargeView::Ready, this, &TfrmSkapaSpel::ShowCurrent);
    connect(Sound, &SoundPanel::StateChanged, this, &TfrmSkapaSpel::UpdateControls);
    connect(draft_, &MakerDraft::StateChanged, this, &TfrmSkapaSpel::UpdateControls);
    connect(draft_, &MakerDraft::Refilled, this, &TfrmSkapaSpel::Refill);
    connect(draft_, &MakerDraft::PictureChanged, this, [this](int id) {
        if (const int index = draft_->Draft().IndexOf(id); index >= 0) {
            ListView1->ShowPicture(draft_->Draft().Pictures()[index]);
        }
    });
    connect(draft_, &MakerDraft::PictureAdded, this, [this](int id) {
        const int index = draft_->Draft().IndexOf(id);
        ListView1->MakeThumbnail(draft_->Draft().Pictures()[index]);
        if (index == Current()) {
            ShowCurrent();
        }
    });
    connect(draft_, &MakerDraft::Status, this, [this](const QString& text, int done, int total) {
        if (total > 0) {
            ProgressBar1->setRange(0, total);
            ProgressBar1->setValue(done);
            ProgressBar1->show();
        } else {
            ProgressBar1->hide();
        }
        LabelStatus->setText(text);
    });
    connect(draft_, &MakerDraft::ConversionOver, this, [this] {
        if (focused_) {
            focused_->setFocus();
        }
    });
}

bool TfrmSkapaSpel::Busy() const {
    return draft_->Adding() || draft_->Converting() || ListView1->Busy() || Image1->Busy() ||
           Sound->Busy();
}

int TfrmSkapaSpel::Current() const {
    return draft_->Draft().IndexOf(ListView1->ChosenId());
}

void TfrmSkapaSpel::Refill(int chosen) {
    if (chosen == MakerDraft::kKeepChosen) {
        chosen = Current() >= 0 ? ListView1->ChosenId() : 0;
    }
    ListView1->Fill(draft_->Draft(), chosen);
    ShowCurrent();
}

void TfrmSkapaSpel::ShowCurrent() {
    const int index = Current();
    const GameDraft::Picture* picture = index >= 0 ? &draft_->Draft().Pictures()[index] : nullptr;
    Image1->Show(picture, draft_->Draft());
    Picture->ShowName(picture != nullptr ? &picture->title : nullptr);
    UpdateControls();
}

void TfrmSkapaSpel::UpdateControls() {
    const GameDraft& draft = draft_->Draft();
    MakerControls::State state;
    state.chosen = Current();
    state.pictures = static_cast<int>(draft.Pictures().size());
    state.sound = state.chosen >= 0 && draft.Pictures()[state.chosen].HasSound();
    Sound->Tell(state);
    state.adding = draft.Converting();
    state.converting = draft_->Converting();
    state.undo = draft_->CanUndo();
    const MakerControls::Enabled enabled = MakerControls::Of(state);
    Picture->Enable(enabled);
    Sound->Enable(enabled, state);
    BitBtnProvspela->setEnabled(enabled.tryOut);
    BitBtnSpara->setEnabled(enabled.save);
    BitBtnAngra->setEnabled(enabled.undo);
}

void TfrmSkapaSpel::BitBtnAngraClick() {
    if (!draft_->CanUndo() || Sound->Recording()) {
        return;
    }
    const int index = Current();
    Picture->ClearName();
    draft_->Undo(index >= 0 ? ListView1->ChosenId() : 0, index);
}

void TfrmSkapaSpel::BitBtnProvspelaClick() {
    if (draft_->Draft().Converting() || draft_->Draft().Pictures().empty() || !tryOut_) {
        return;
    }
    ConvertThen([this] {
        // The game as it is now, saved in a folder of its own for the show.
        QTemporaryDir trial;
        if (!trial.isValid()) {
            throw Failure(
                QStringLiteral("Spelet kunde inte provspelas: %1").arg(trial.errorString()));
        }
        const QString name = QStringLiteral("Provspel");
        const std::vector<GameSave::File> files = draft_->Draft().Files();
        GameSave::Save(trial.path(), QString(), name, {files, {}, {}});
        // The show starts at the chosen picture.
        tryOut_(QDir(trial.path()).filePath(name), GameDraft::PictureFile(files, Current()));
    });
}

void TfrmSkapaSpel::BitBtnSparaClick() {
    Save();
}

void TfrmSkapaSpel::ConvertThen(const std::function<void()>& next) {
    // The buttons are off meanwhile; the focus comes back where it was.
    if (!draft_->Converting()) {
        focused_ = focusWidget();
    }
    draft_->ConvertThen(next);
}

bool TfrmSkapaSpel::Save(bool closing) {
    Picture->EditBildEdited();
    const QString name = EditNamn->text().trimmed();
    const std::optional<bool> replace =
        SaveConflict::Settle(draft_->Draft().Library(), name, draft_->Draft().SavedName());
    if (!replace) {
        EditNamn->setFocus();
        return false;
    }
    if (draft_->Draft().Unconverted()) {
        ConvertThen([this, name, replace = *replace, closing] {
            Store(name, replace);
            if (closing) {
                close();
            }
        });
        return false;
    }
    Store(name, *replace);
    return true;
}

void TfrmSkapaSpel::Store(const QString& name, bool replace) {
    const int index = Current();
    const int chosen = ListView1->ChosenId();
    const QStringList notes = draft_->Save(name, replace);
    savedFolder_ = QDir(draft_->Draft().Library()).filePath(name);
    EditNamn->setText(draft_->Draft().SavedName());
    // The saved game holds the same pictures under the same ids, and those that came
    // into its folder meanwhile, which need their thumbnails.
    ListView1->MakeMissingThumbnails(draft_->Draft());
    Refill(index < 0 ? 0 : StripChoice::Kept(draft_->Draft(), chosen, index));
    // The names that changed are told, with why.
    LabelStatus->setText(
        (QStringList{QStringLiteral("Spelet sparades i %1.").arg(savedFolder_)} + notes)
            .join(QLatin1Char(' ')));
}

void TfrmSkapaSpel::closeEvent(QCloseEvent* event) {
    if (Sound->Recording()) {
        Sound->StopRecording(false);
    }
    if (draft_->Draft().Unsaved(Current(), Picture->TypedName(), EditNamn->text())) {
        const int answer = Platform::Get().Ask(
            QStringLiteral("Spelet är inte sparat. Vill du spara det innan fönstret stängs?"),
            {QStringLiteral("Spara"), QStringLiteral("Spara inte"), QStringLiteral("Avbryt")},
            SaveConflict::Title(), 0);
        bool saved = false;
        if (answer == 0) {
            Platform::Guard(this, [this, &saved] { saved = Save(true); });
        }
        if (answer == 2 || (answer == 0 && !saved)) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

void TfrmSkapaSpel::keyPressEvent(QKeyEvent* event) {
    if (!WindowKeys::Handle(KeyCodes::FromQtKey(event->key(), event->modifiers()),
                            {[this] { close(); }, {}})) {
        QWidget::keyPressEvent(event);
    }
}

void TfrmSkapaSpel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ShowCurrent();
}
