#include "maker/frmSkapaSpel.h"

#include "library/GameFiles.h"
#include "maker/DraftConversion.h"
#include "maker/FileFolders.h"
#include "maker/GameName.h"
#include "maker/PictureConvert.h"
#include "maker/PictureConverter.h"
#include "maker/QtSoundDecoder.h"
#include "maker/SoundImport.h"
#include "maker/SoundInput.h"
#include "maker/SoundShaper.h"
#include "maker/StripMark.h"
#include "platform/Failure.h"
#include "platform/ImageView.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtConcurrent>

TfrmSkapaSpel* FormSkapaSpel = nullptr;

namespace {

constexpr int kPollMs = 50;
// The large view's picture, in points. Only the chosen picture is held at this
// size; the strip holds thumbnails, so a game of thousands of pictures stays small.
const QSize kPreviewSize(640, 360);
const QSize kThumbnailSize(120, 68);
// A picture of the strip: its thumbnail and room for its name.
const QSize kStripItemSize(kThumbnailSize.width() + 110, kThumbnailSize.height() + 8);

const QString kSoundFileHint =
    QStringLiteral("Ge bilden ljudet i en ljudfil (WAV, MP3, OGG, FLAC, M4A)");

// The title of the maker's questions and messages.
const QString kTitle = QStringLiteral("Skapa spel");

// The strip's mark of a picture or sound that the save converts, and what its
// tooltip says of it.
const char* const kUnconverted = "görs om till JPEG";
const char* const kSoundUnconverted = "ljudet görs om";
const char* const kWhen = " när spelet sparas";

// A picture of the game fitted into `size` points: a file of the folder read as the
// player reads it, a new picture's JPEG bytes, or the game picture that the save
// will make of a file in another format.
QImage PreviewOf(const QString& source, const QByteArray& jpeg, const QString& original, QSize size,
                 qreal ratio) {
    if (!source.isEmpty()) {
        return ImageView::DecodeForView(source, size, true, true, ratio).image;
    }
    QBuffer buffer;
    try {
        buffer.setData(jpeg.isEmpty() && !original.isEmpty() ? PictureConvert::ToJpeg(original)
                                                             : jpeg);
    } catch (const Failure&) {
        return QImage();
    }
    QImageReader reader(&buffer, "jpeg");
    const QSize pixels = size * ratio;
    reader.setScaledSize(reader.size().scaled(pixels, Qt::KeepAspectRatio));
    QImage image = reader.read();
    image.setDevicePixelRatio(ratio);
    return image;
}

// Runs `work` on a thread of the pool and hands its result to `done` on the
// window's thread, unless `window` is gone by then.
template <typename Result>
void InBackground(QObject* window, std::function<Result()> work,
                  std::function<void(const Result&)> done) {
    auto* watcher = new QFutureWatcher<Result>(window);
    QObject::connect(watcher, &QFutureWatcherBase::finished, window, [watcher, done] {
        done(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// The text of a picture in the strip: its title, and what the save converts.
QString StripText(const GameDraft::Picture& picture) {
    if (!picture.original.isEmpty() && picture.jpeg.isEmpty()) {
        return picture.title + QLatin1Char('\n') + QString::fromUtf8(kUnconverted);
    }
    if (!picture.soundOriginal.isEmpty() && picture.wav.isEmpty()) {
        return picture.title + QLatin1Char('\n') + QString::fromUtf8(kSoundUnconverted);
    }
    return picture.title;
}

// The tooltip of a picture in the strip: its title, and what the save converts when.
QString StripTip(const GameDraft::Picture& picture) {
    const QString text = StripText(picture);
    return text == picture.title ? text
                                 : QString(text).replace(QLatin1Char('\n'), QStringLiteral(": ")) +
                                       QString::fromUtf8(kWhen);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                        const char* picture = "") {
    return new PictureButton(QString::fromUtf8(name), QString::fromUtf8(caption),
                             QString::fromUtf8(picture), parent);
}

}  // namespace

TfrmSkapaSpel::TfrmSkapaSpel(const QString& library, const QString& game,
                             std::unique_ptr<SoundInput> input, TryOut tryOut, QWidget* owner,
                             std::shared_ptr<SoundDecoder> sounds)
    : QWidget(owner, Qt::Dialog),
      draft_(game.isEmpty() ? GameDraft(library) : GameDraft::Open(game)),
      input_(std::move(input)),
      sounds_(sounds ? std::move(sounds) : std::make_shared<QtSoundDecoder>()),
      tryOut_(std::move(tryOut)) {
    FormSkapaSpel = this;
    BuildControls();
    EditNamn->setText(draft_.SavedName());
    for (const GameDraft::Picture& picture : draft_.Pictures()) {
        MakeThumbnail(picture);
    }
    FillStrip(draft_.Pictures().empty() ? 0 : draft_.Pictures().front().id);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this,
            [this] { Platform::Guard(this, [this] { TakeConverted(); }); });
    level_.setInterval(kPollMs);
    connect(&level_, &QTimer::timeout, this, &TfrmSkapaSpel::ShowLevel);
    soundSlow_.setSingleShot(true);
    soundSlow_.setInterval(kSlowSoundMs);
    connect(&soundSlow_, &QTimer::timeout, this, [this] {
        BitBtnLjudfil->setText(QStringLiteral("Avbryt"));
        BitBtnLjudfil->setToolTip(
            QStringLiteral("Sluta läsa ljudfilen; bilden behåller sitt ljud"));
        ProgressBarLjud->show();
        UpdateControls();
    });
}

TfrmSkapaSpel::~TfrmSkapaSpel() {
    if (recordingId_ != 0) {
        StopRecording(false);
    }
    if (FormSkapaSpel == this) {
        FormSkapaSpel = nullptr;
    }
}

void TfrmSkapaSpel::BuildControls() {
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

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setToolTip(
        QStringLiteral("Spelets bilder i den ordning de visas - dra för att flytta"));
    // A row of thumbnails, each with its name beside it, in play order; dragging
    // moves a picture to another place of the row.
    ListView1->setViewMode(QListView::ListMode);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setWrapping(false);
    ListView1->setIconSize(kThumbnailSize);
    ListView1->setSpacing(6);
    ListView1->setFixedHeight(kThumbnailSize.height() + 64);
    ListView1->setTextElideMode(Qt::ElideMiddle);
    ListView1->setWordWrap(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Moving a picture in the strip moves it in the game.
    ListView1->setDragEnabled(true);
    ListView1->viewport()->setAcceptDrops(true);
    ListView1->setDropIndicatorShown(true);
    ListView1->setDragDropMode(QAbstractItemView::InternalMove);
    ListView1->setDefaultDropAction(Qt::MoveAction);
    layout->addWidget(ListView1);

    auto* middle = new QHBoxLayout();
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(kPreviewSize / 2);
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Image1->setStyleSheet(QStringLiteral("background: black; color: white;"));
    middle->addWidget(Image1, 1);

    // The side panel keeps its width whatever its captions and messages say.
    auto* sidePanel = new QWidget(this);
    auto* side = new QVBoxLayout(sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    BitBtnLaggTill = MakeButton(this, "BitBtnLaggTill", "Lägg till bilder...", "book");
    BitBtnLaggTill->setToolTip(QStringLiteral(
        "Lägg till foton och bilder (JPEG, PNG, HEIC, WebP, GIF, BMP, TIFF) sist i spelet"));
    side->addWidget(BitBtnLaggTill);
    LabelBild = new QLabel(QStringLiteral("Bildens namn:"), this);
    side->addWidget(LabelBild);
    EditBild = new QLineEdit(this);
    EditBild->setObjectName(QStringLiteral("EditBild"));
    EditBild->setToolTip(QStringLiteral("Namnet på den valda bilden"));
    LabelBild->setBuddy(EditBild);
    side->addWidget(EditBild);
    auto* moveRow = new QHBoxLayout();
    BitBtnVanster = MakeButton(this, "BitBtnVanster", "< Flytta");
    BitBtnVanster->setToolTip(QStringLiteral("Visa bilden ett steg tidigare"));
    BitBtnHoger = MakeButton(this, "BitBtnHoger", "Flytta >");
    BitBtnHoger->setToolTip(QStringLiteral("Visa bilden ett steg senare"));
    moveRow->addWidget(BitBtnVanster);
    moveRow->addWidget(BitBtnHoger);
    side->addLayout(moveRow);
    BitBtnTaBort = MakeButton(this, "BitBtnTaBort", "Ta bort bild", "cross");
    BitBtnTaBort->setToolTip(QStringLiteral("Ta bort den valda bilden och dess ljud ur spelet"));
    side->addWidget(BitBtnTaBort);
    side->addSpacing(12);
    LabelLjud = new QLabel(this);
    LabelLjud->setObjectName(QStringLiteral("LabelLjud"));
    // Room for two lines, so the buttons below stay where they are while a
    // recording runs.
    LabelLjud->setWordWrap(true);
    LabelLjud->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    LabelLjud->setFixedHeight(2 * LabelLjud->fontMetrics().lineSpacing() + 2);
    side->addWidget(LabelLjud);
    BitBtnSpelaIn = MakeButton(this, "BitBtnSpelaIn", "Spela in");
    side->addWidget(BitBtnSpelaIn);
    ProgressBarNiva = new QProgressBar(this);
    ProgressBarNiva->setObjectName(QStringLiteral("ProgressBarNiva"));
    ProgressBarNiva->setRange(0, 100);
    ProgressBarNiva->setTextVisible(false);
    ProgressBarNiva->setToolTip(QStringLiteral("Ljudnivån från mikrofonen"));
    ProgressBarNiva->setMaximumHeight(10);
    // The meters keep their room while hidden, so nothing below them moves.
    QSizePolicy kept = ProgressBarNiva->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    ProgressBarNiva->setSizePolicy(kept);
    ProgressBarNiva->hide();
    side->addWidget(ProgressBarNiva);
    BitBtnLjudfil = MakeButton(this, "BitBtnLjudfil", "Välj ljudfil...");
    BitBtnLjudfil->setToolTip(kSoundFileHint);
    side->addWidget(BitBtnLjudfil);
    ProgressBarLjud = new QProgressBar(this);
    ProgressBarLjud->setObjectName(QStringLiteral("ProgressBarLjud"));
    ProgressBarLjud->setToolTip(QStringLiteral("Hur mycket av ljudfilen som är läst"));
    ProgressBarLjud->setMaximumHeight(ProgressBarNiva->maximumHeight());
    ProgressBarLjud->setTextVisible(false);
    ProgressBarLjud->setSizePolicy(kept);
    ProgressBarLjud->hide();
    side->addWidget(ProgressBarLjud);
    BitBtnLyssna = MakeButton(this, "BitBtnLyssna", "Lyssna", "cd");
    BitBtnLyssna->setToolTip(QStringLiteral("Spela bildens ljud"));
    side->addWidget(BitBtnLyssna);
    BitBtnTaBortLjud = MakeButton(this, "BitBtnTaBortLjud", "Ta bort ljud");
    BitBtnTaBortLjud->setToolTip(QStringLiteral("Bilden visas utan ljud"));
    side->addWidget(BitBtnTaBortLjud);
    // Why nothing can be recorded, in words under the sound's buttons, which stay
    // where they are with a microphone or without.
    LabelMikrofon = new QLabel(this);
    LabelMikrofon->setObjectName(QStringLiteral("LabelMikrofon"));
    LabelMikrofon->setWordWrap(true);
    LabelMikrofon->hide();
    side->addWidget(LabelMikrofon);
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
    ProgressBar1->hide();
    statusRow->addWidget(ProgressBar1);
    statusPanel->setFixedHeight(
        qMax(2 * LabelStatus->fontMetrics().lineSpacing(), ProgressBar1->sizeHint().height()));
    layout->addWidget(statusPanel);

    auto* buttons = new QHBoxLayout();
    BitBtnProvspela = MakeButton(this, "BitBtnProvspela", "Provspela", "book");
    BitBtnProvspela->setToolTip(
        QStringLiteral("Spela spelet som bildspel, som det ser ut nu, från den valda bilden"));
    BitBtnAngra = MakeButton(this, "BitBtnAngra", "Ångra");
    BitBtnAngra->setToolTip(
        QStringLiteral("Ta tillbaka den senaste ändringen av bilderna (Ctrl+Z)"));
    BitBtnSpara = MakeButton(this, "BitBtnSpara", "Spara", "tick");
    BitBtnSpara->setToolTip(QStringLiteral("Spara spelet i biblioteket"));
    BitBtnStang = MakeButton(this, "BitBtnStang", "Stäng", "cross");
    buttons->addWidget(BitBtnProvspela);
    buttons->addWidget(BitBtnAngra);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnSpara);
    buttons->addWidget(BitBtnStang);
    layout->addLayout(buttons);

    const auto guarded = [this](void (TfrmSkapaSpel::*handler)()) {
        return [this, handler] { Platform::Guard(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(BitBtnLaggTill, &QPushButton::clicked, this,
            guarded(&TfrmSkapaSpel::BitBtnLaggTillClick));
    connect(BitBtnSpelaIn, &QPushButton::clicked, this,
            guarded(&TfrmSkapaSpel::BitBtnSpelaInClick));
    connect(BitBtnLjudfil, &QPushButton::clicked, this,
            guarded(&TfrmSkapaSpel::BitBtnLjudfilClick));
    connect(BitBtnLyssna, &QPushButton::clicked, this, guarded(&TfrmSkapaSpel::BitBtnLyssnaClick));
    connect(BitBtnTaBortLjud, &QPushButton::clicked, this,
            guarded(&TfrmSkapaSpel::BitBtnTaBortLjudClick));
    connect(BitBtnVanster, &QPushButton::clicked, this,
            guarded(&TfrmSkapaSpel::BitBtnVansterClick));
    connect(BitBtnHoger, &QPushButton::clicked, this, guarded(&TfrmSkapaSpel::BitBtnHogerClick));
    connect(BitBtnTaBort, &QPushButton::clicked, this, guarded(&TfrmSkapaSpel::BitBtnTaBortClick));
    connect(BitBtnProvspela, &QPushButton::clicked, this,
            guarded(&TfrmSkapaSpel::BitBtnProvspelaClick));
    connect(BitBtnSpara, &QPushButton::clicked, this, guarded(&TfrmSkapaSpel::BitBtnSparaClick));
    connect(BitBtnAngra, &QPushButton::clicked, this, guarded(&TfrmSkapaSpel::BitBtnAngraClick));
    // A line being typed in takes Ctrl+Z back itself.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
            guarded(&TfrmSkapaSpel::BitBtnAngraClick));
    connect(BitBtnStang, &QPushButton::clicked, this, &QWidget::close);
    connect(EditBild, &QLineEdit::editingFinished, this, guarded(&TfrmSkapaSpel::EditBildEdited));
    connect(EditNamn, &QLineEdit::textChanged, this, &TfrmSkapaSpel::UpdateControls);
    connect(ListView1, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) {
            ShowCurrent();
        }
    });
    // A dragged picture is moved in the strip, or taken out and put in again: the
    // order is read back once the drop is over.
    const auto readBack = [this] {
        if (!filling_) {
            QTimer::singleShot(0, this,
                               [this] { Platform::Guard(this, [this] { TakeStripOrder(); }); });
        }
    };
    connect(ListView1->model(), &QAbstractItemModel::rowsMoved, this, readBack);
    connect(ListView1->model(), &QAbstractItemModel::rowsInserted, this, readBack);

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
    EditNamn->setFocus();
}

bool TfrmSkapaSpel::Busy() const {
    return !batches_.empty() || reading_ > 0 || conversion_ != nullptr || soundImport_ != nullptr;
}

bool TfrmSkapaSpel::Changed() const {
    // A picture's name counts from the first key typed, before it is taken.
    const int index = Current();
    const bool typed = index >= 0 && EditBild->text().trimmed() != draft_.Pictures()[index].title;
    return draft_.Modified() || typed ||
           (!draft_.Pictures().empty() && EditNamn->text().trimmed() != draft_.SavedName());
}

void TfrmSkapaSpel::Remember(const GameDraft& before) {
    history_.Remember(before);
    UpdateControls();
}

int TfrmSkapaSpel::Current() const {
    const QListWidgetItem* item = ListView1->currentItem();
    return item == nullptr ? -1 : draft_.IndexOf(item->data(Qt::UserRole).toInt());
}

void TfrmSkapaSpel::ReadPicture(const GameDraft::Picture& picture, QSize size,
                                const std::function<void(int id, const QImage&)>& done) {
    ++reading_;
    const qreal ratio = devicePixelRatioF();
    const int id = picture.id;
    InBackground<QImage>(
        this,
        [source = picture.source, jpeg = picture.jpeg, original = picture.original, size, ratio] {
            return PreviewOf(source, jpeg, original, size, ratio);
        },
        [this, id, done](const QImage& image) {
            --reading_;
            done(id, image);
            UpdateControls();
        });
}

void TfrmSkapaSpel::MakeThumbnail(const GameDraft::Picture& picture) {
    ReadPicture(picture, kThumbnailSize, [this](int id, const QImage& image) {
        thumbnails_.insert(id, image);
        ShowItemOf(id);
        ListView1->doItemsLayout();
    });
}

void TfrmSkapaSpel::ShowItem(QListWidgetItem* item, const GameDraft::Picture& picture) {
    const bool sound = picture.HasSound();
    item->setText(StripText(picture));
    item->setIcon(
        StripMark::Icon(thumbnails_.value(picture.id), sound, kThumbnailSize, devicePixelRatioF()));
    const QString said = sound ? QStringLiteral("har ett ljud") : QStringLiteral("inget ljud");
    item->setToolTip(QStringLiteral("%1 (%2)").arg(StripTip(picture), said));
    item->setData(Qt::AccessibleTextRole, QStringLiteral("%1, %2").arg(StripTip(picture), said));
}

void TfrmSkapaSpel::ShowItemOf(int id) {
    const int index = draft_.IndexOf(id);
    for (int row = 0; index >= 0 && row < ListView1->count(); ++row) {
        QListWidgetItem* item = ListView1->item(row);
        if (item->data(Qt::UserRole).toInt() == id) {
            ShowItem(item, draft_.Pictures()[index]);
        }
    }
}

void TfrmSkapaSpel::MakeLarge(const GameDraft::Picture& picture) {
    largeWanted_ = picture.id;
    ReadPicture(picture, kPreviewSize, [this](int id, const QImage& image) {
        // A picture chosen meanwhile has its own on the way.
        if (largeWanted_ == id) {
            large_ = {id, image};
            ShowCurrent();
        }
    });
}

void TfrmSkapaSpel::FillStrip(int id) {
    filling_ = true;
    ListView1->clear();
    const auto& pictures = draft_.Pictures();
    for (const GameDraft::Picture& picture : pictures) {
        auto* item = new QListWidgetItem(ListView1);
        item->setData(Qt::UserRole, picture.id);
        item->setSizeHint(kStripItemSize);
        item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
        item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
        ShowItem(item, picture);
        if (picture.id == id) {
            ListView1->setCurrentItem(item);
        }
    }
    filling_ = false;
    ShowCurrent();
}

void TfrmSkapaSpel::TakeStripOrder() {
    if (ListView1->count() != static_cast<int>(draft_.Pictures().size())) {
        return;
    }
    const int chosen = ListView1->currentItem() != nullptr
                           ? ListView1->currentItem()->data(Qt::UserRole).toInt()
                           : 0;
    const GameDraft before = draft_;
    bool moved = false;
    for (int row = 0; row < ListView1->count(); ++row) {
        const int at = draft_.IndexOf(ListView1->item(row)->data(Qt::UserRole).toInt());
        if (at >= 0 && at != row) {
            draft_.Move(at, row);
            moved = true;
        }
    }
    if (moved) {
        Remember(before);
    }
    FillStrip(chosen);
}

void TfrmSkapaSpel::ShowCurrent() {
    const int index = Current();
    if (index < 0) {
        Image1->setPixmap(QPixmap());
        Image1->setText(draft_.Pictures().empty()
                            ? QStringLiteral("Tryck på \"Lägg till bilder...\" för att börja.")
                            : QString());
    } else {
        const GameDraft::Picture& picture = draft_.Pictures()[index];
        const QImage image = large_.id == picture.id ? large_.image : QImage();
        if (image.isNull()) {
            Image1->setPixmap(QPixmap());
            // A picture of the folder that the player cannot show either.
            Image1->setText(picture.converting        ? QStringLiteral("Bilden läggs till...")
                            : large_.id == picture.id ? QStringLiteral("Bilden går inte att visa.")
                                                      : QString());
            if (!picture.converting && large_.id != picture.id && largeWanted_ != picture.id) {
                MakeLarge(picture);
            }
        } else {
            const QSize room = Image1->size() * image.devicePixelRatio();
            QImage fitted =
                image.size().width() > room.width() || image.size().height() > room.height()
                    ? image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    : image;
            fitted.setDevicePixelRatio(image.devicePixelRatio());
            Image1->setPixmap(QPixmap::fromImage(fitted));
        }
        if (!EditBild->hasFocus() || EditBild->text().isEmpty()) {
            EditBild->setText(picture.title);
        }
    }
    if (index < 0) {
        EditBild->clear();
    }
    UpdateControls();
}

void TfrmSkapaSpel::UpdateControls() {
    const int index = Current();
    const auto& pictures = draft_.Pictures();
    const bool chosen = index >= 0;
    const bool recording = recordingId_ != 0;
    const bool importing = soundImport_ != nullptr;
    const bool sound = chosen && pictures[index].HasSound();
    EditBild->setEnabled(chosen && !recording);
    BitBtnVanster->setEnabled(chosen && index > 0 && !recording);
    BitBtnHoger->setEnabled(chosen && index + 1 < static_cast<int>(pictures.size()) && !recording);
    BitBtnTaBort->setEnabled(chosen && !recording);
    BitBtnSpelaIn->setEnabled(microphoneMissing_.isEmpty() && (chosen || recording) && !importing);
    // While a sound file is read, the button stops it ("Avbryt" once that shows).
    BitBtnLjudfil->setEnabled(importing || (chosen && !recording));
    BitBtnLyssna->setEnabled(sound && !recording);
    BitBtnTaBortLjud->setEnabled(sound && !recording);
    BitBtnLaggTill->setEnabled(!recording);
    BitBtnProvspela->setEnabled(!pictures.empty() && !draft_.Converting() && !recording &&
                                !conversion_);
    BitBtnSpara->setEnabled(!recording && !conversion_);
    BitBtnAngra->setEnabled(!history_.Empty() && !recording && !conversion_);
    if (recording) {
        LabelLjud->setText(QStringLiteral("Spelar in... tryck på \"Stoppa\" när du är klar."));
    } else if (importing) {
        const QString name = QFileInfo(soundImport_->Path()).fileName();
        LabelLjud->setText(QStringLiteral("Läser %1 ...")
                               .arg(LabelLjud->fontMetrics().elidedText(
                                   name, Qt::ElideMiddle, LabelLjud->width() * 3 / 2)));
    } else if (!chosen) {
        LabelLjud->setText(QString());
    } else {
        LabelLjud->setText(sound ? QStringLiteral("Bilden har ett ljud.")
                                 : QStringLiteral("Bilden har inget ljud."));
    }
}

void TfrmSkapaSpel::BitBtnLaggTillClick() {
    const QStringList files =
        Platform::Get().OpenFiles(QStringLiteral("Lägg till bilder"), GameFiles::PictureFilter(),
                                  FileFolders::OfRun().Pictures(), true);
    if (files.isEmpty()) {
        return;
    }
    FileFolders::OfRun().PicturesFrom(files.front());
    Remember(draft_);
    Batch batch;
    for (const QString& file : files) {
        batch.ids.push_back(draft_.AddConverting(file));
    }
    batch.converter = std::make_unique<PictureConverter>(files);
    adding_ += static_cast<int>(files.size());
    batches_.push_back(std::move(batch));
    ProgressBar1->setRange(0, adding_);
    ProgressBar1->setValue(added_);
    ProgressBar1->show();
    LabelStatus->setText(QStringLiteral("Lägger till bilder: %1 av %2").arg(added_).arg(adding_));
    poll_.start();
    const int chosen =
        Current() >= 0 ? draft_.Pictures()[Current()].id : batches_.back().ids.front();
    FillStrip(chosen);
}

void TfrmSkapaSpel::TakeConverted() {
    for (Batch& batch : batches_) {
        for (PictureConverter::Result& result : batch.converter->TakeReady()) {
            const int id = batch.ids[result.index];
            ++added_;
            if (result.jpeg.isEmpty()) {
                problems_.append(result.problem);
                const int chosen = Current() >= 0 ? draft_.Pictures()[Current()].id : 0;
                draft_.Failed(id);
                history_.Failed(id);
                FillStrip(chosen);
                continue;
            }
            draft_.Converted(id, result.jpeg);
            history_.Converted(id, result.jpeg);
            if (const int index = draft_.IndexOf(id); index >= 0) {
                MakeThumbnail(draft_.Pictures()[index]);
                if (index == Current()) {
                    ShowCurrent();
                }
            }
        }
    }
    // A batch is over once none of its pictures is converting, nor would be after
    // "Ångra".
    std::erase_if(batches_, [this](const Batch& batch) {
        return std::none_of(batch.ids.begin(), batch.ids.end(), [this](int id) {
            const int index = draft_.IndexOf(id);
            return (index >= 0 && draft_.Pictures()[index].converting) || history_.Converting(id);
        });
    });
    ProgressBar1->setValue(added_);
    LabelStatus->setText(QStringLiteral("Lägger till bilder: %1 av %2").arg(added_).arg(adding_));
    UpdateControls();
    if (!batches_.empty()) {
        return;
    }
    poll_.stop();
    ProgressBar1->hide();
    const qsizetype count = added_ - problems_.size();
    LabelStatus->setText(count == 1 ? QStringLiteral("1 bild lades till.")
                                    : QStringLiteral("%1 bilder lades till.").arg(count));
    const QStringList problems = std::exchange(problems_, {});
    added_ = 0;
    adding_ = 0;
    if (!problems.isEmpty()) {
        Platform::Get().ShowMessage(QStringLiteral("De här bilderna kunde inte läggas till:\n\n%1")
                                        .arg(problems.join('\n')),
                                    kTitle);
    }
}

void TfrmSkapaSpel::BitBtnSpelaInClick() {
    if (recordingId_ != 0) {
        StopRecording(true);
        return;
    }
    const int index = Current();
    if (index < 0) {
        return;
    }
    input_->Start();
    recordingId_ = draft_.Pictures()[index].id;
    input_->TakeLevel();
    BitBtnSpelaIn->setText(QStringLiteral("Stoppa"));
    ProgressBarNiva->setValue(0);
    ProgressBarNiva->show();
    level_.start();
    UpdateControls();
}

void TfrmSkapaSpel::ShowLevel() {
    ProgressBarNiva->setValue(qRound(qBound(0.0F, input_->TakeLevel(), 1.0F) * 100));
}

void TfrmSkapaSpel::StopRecording(bool keep) {
    level_.stop();
    const SoundDecoder::Pcm pcm = input_->Stop();
    const int id = std::exchange(recordingId_, 0);
    BitBtnSpelaIn->setText(QStringLiteral("Spela in"));
    ProgressBarNiva->hide();
    UpdateControls();
    if (!keep) {
        return;
    }
    const int index = draft_.IndexOf(id);
    if (index >= 0) {
        QByteArray wav;
        try {
            wav = SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate);
        } catch (const Failure&) {
            throw Failure(QStringLiteral(
                "Inspelningen var tyst och sparades inte. Kontrollera att mikrofonen är på."));
        }
        Remember(draft_);
        draft_.SetSound(index, wav);
        ShowItemOf(id);
    }
    UpdateControls();
}

void TfrmSkapaSpel::BitBtnLjudfilClick() {
    if (soundImport_ != nullptr) {
        EndSoundImport();  // "Avbryt"
        return;
    }
    const int index = Current();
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
    const int id = draft_.Pictures()[index].id;
    soundImport_ = new SoundImport(sounds_, files.front(), this);
    connect(soundImport_, &SoundImport::Progressed, this, [this](double part) {
        ProgressBarLjud->setRange(0, 1000);
        ProgressBarLjud->setValue(qRound(part * 1000));
    });
    connect(soundImport_, &SoundImport::Done, this,
            [this, id](const QByteArray& wav, const QString& problem) {
                Platform::Guard(this, [&] { SoundRead(id, wav, problem); });
            });
    // Going back and forth until the file tells how long it is.
    ProgressBarLjud->setRange(0, 0);
    soundSlow_.start();
    UpdateControls();
}

void TfrmSkapaSpel::SoundRead(int id, const QByteArray& wav, const QString& problem) {
    EndSoundImport();
    if (!problem.isEmpty()) {
        throw Failure(problem);
    }
    if (const int at = draft_.IndexOf(id); at >= 0) {
        Remember(draft_);
        draft_.SetSound(at, wav);
        ShowItemOf(id);
    }
    UpdateControls();
}

void TfrmSkapaSpel::EndSoundImport() {
    if (soundImport_ == nullptr) {
        return;
    }
    soundImport_->Stop();
    soundImport_->deleteLater();
    soundImport_ = nullptr;
    soundSlow_.stop();
    ProgressBarLjud->hide();
    BitBtnLjudfil->setText(QStringLiteral("Välj ljudfil..."));
    BitBtnLjudfil->setToolTip(kSoundFileHint);
    UpdateControls();
}

void TfrmSkapaSpel::BitBtnLyssnaClick() {
    const int index = Current();
    if (index < 0 || !draft_.Pictures()[index].HasSound()) {
        return;
    }
    const GameDraft::Picture& picture = draft_.Pictures()[index];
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
                        FillStrip(id);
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

void TfrmSkapaSpel::BitBtnTaBortLjudClick() {
    if (const int index = Current(); index >= 0 && draft_.Pictures()[index].HasSound()) {
        Remember(draft_);
        draft_.RemoveSound(index);
        ShowItemOf(draft_.Pictures()[index].id);
        UpdateControls();
    }
}

void TfrmSkapaSpel::BitBtnVansterClick() {
    if (const int index = Current(); index > 0) {
        Remember(draft_);
        draft_.Move(index, index - 1);
        FillStrip(draft_.Pictures()[index - 1].id);
    }
}

void TfrmSkapaSpel::BitBtnHogerClick() {
    if (const int index = Current();
        index >= 0 && index + 1 < static_cast<int>(draft_.Pictures().size())) {
        Remember(draft_);
        draft_.Move(index, index + 1);
        FillStrip(draft_.Pictures()[index + 1].id);
    }
}

void TfrmSkapaSpel::BitBtnTaBortClick() {
    const int index = Current();
    if (index < 0) {
        return;
    }
    Remember(draft_);
    draft_.Remove(index);
    const auto& pictures = draft_.Pictures();
    const int next =
        pictures.empty() ? 0 : pictures[qMin(index, static_cast<int>(pictures.size()) - 1)].id;
    FillStrip(next);
}

void TfrmSkapaSpel::EditBildEdited() {
    const int index = Current();
    if (index < 0 || EditBild->text() == draft_.Pictures()[index].title) {
        return;
    }
    const GameDraft before = draft_;
    try {
        draft_.Rename(index, EditBild->text());
    } catch (const Failure&) {
        EditBild->setText(draft_.Pictures()[index].title);
        throw;
    }
    if (draft_.Pictures()[index].title != before.Pictures()[index].title) {
        Remember(before);
    }
    ShowItem(ListView1->currentItem(), draft_.Pictures()[index]);
}

void TfrmSkapaSpel::BitBtnAngraClick() {
    if (history_.Empty() || recordingId_ != 0) {
        return;
    }
    const int index = Current();
    const int chosen = index >= 0 ? draft_.Pictures()[index].id : 0;
    std::vector<int> before;
    for (const GameDraft::Picture& picture : draft_.Pictures()) {
        before.push_back(picture.id);
    }
    history_.Undo(draft_);
    // A picture that comes back is chosen; otherwise the chosen one stays, or the
    // one now in its place.
    int show = 0;
    for (const GameDraft::Picture& picture : draft_.Pictures()) {
        if (std::find(before.begin(), before.end(), picture.id) == before.end()) {
            show = picture.id;
            break;
        }
    }
    const auto& pictures = draft_.Pictures();
    if (show == 0 && !pictures.empty()) {
        show = draft_.IndexOf(chosen) >= 0
                   ? chosen
                   : pictures[qBound(0, index, static_cast<int>(pictures.size()) - 1)].id;
    }
    EditBild->clear();
    FillStrip(show);
}

void TfrmSkapaSpel::BitBtnProvspelaClick() {
    if (draft_.Converting() || draft_.Pictures().empty() || !tryOut_) {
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
        const std::vector<GameSave::File> files = draft_.Files();
        GameSave::Save(trial.path(), QString(), name, {files, {}, {}});
        // The show starts at the chosen picture: the how-manieth picture of the files.
        QString first;
        const int chosen = Current();
        for (int pictures = 0; const GameSave::File& file : files) {
            if (GameFiles::KindOf(file.name) != GameFiles::Kind::Sound && pictures++ == chosen) {
                first = file.name;
            }
        }
        tryOut_(QDir(trial.path()).filePath(name), first);
    });
}

void TfrmSkapaSpel::BitBtnSparaClick() {
    Save();
}

void TfrmSkapaSpel::ConvertThen(const std::function<void()>& next) {
    if (conversion_) {
        return;
    }
    if (!draft_.Unconverted()) {
        next();
        return;
    }
    conversion_ = std::make_unique<DraftConversion>(draft_);
    const auto show = [this](int done, int total) {
        ProgressBar1->setRange(0, total);
        ProgressBar1->setValue(done);
        LabelStatus->setText(
            QStringLiteral("Gör om bilder och ljud för spelet: %1 av %2").arg(done).arg(total));
    };
    show(0, conversion_->Total());
    ProgressBar1->show();
    connect(conversion_.get(), &DraftConversion::Progress, this, show);
    // The buttons are off meanwhile; the focus comes back where it was.
    QPointer<QWidget> focused = focusWidget();
    connect(conversion_.get(), &DraftConversion::Finished, this, [this, next, focused] {
        const QStringList problems = conversion_->Apply(draft_);
        conversion_.release()->deleteLater();
        ProgressBar1->hide();
        LabelStatus->clear();
        FillStrip(Current() >= 0 ? draft_.Pictures()[Current()].id : 0);
        if (focused) {
            focused->setFocus();
        }
        Platform::Guard(this, [&] {
            if (!problems.isEmpty()) {
                throw Failure(QStringLiteral("Spelet sparades inte: de här filerna kunde inte "
                                             "göras om.\n\n%1\n\nTa bort bilden ur spelet eller "
                                             "byt ut filen, och försök igen")
                                  .arg(problems.join('\n')));
            }
            next();
        });
    });
    UpdateControls();
}

bool TfrmSkapaSpel::Save(bool closing) {
    EditBildEdited();
    const QString name = EditNamn->text().trimmed();
    if (const QString problem = GameName::Problem(name); !problem.isEmpty()) {
        Platform::Get().ShowMessage(problem, kTitle);
        EditNamn->setFocus();
        return false;
    }
    bool replace = false;
    const QFileInfo target(QDir(draft_.Library()).filePath(name));
    if (name != draft_.SavedName() && (target.exists() || target.isSymLink())) {
        if (!target.isDir() || target.isSymLink()) {
            Platform::Get().ShowMessage(
                QStringLiteral("Det finns redan en fil som heter \"%1\". Välj ett annat namn.")
                    .arg(name),
                kTitle);
            EditNamn->setFocus();
            return false;
        }
        replace =
            Platform::Get().Ask(
                QStringLiteral("Det finns redan ett spel som heter \"%1\".\n\nVill du ersätta "
                               "dess bilder och ljud med det här spelets? Andra filer i "
                               "mappen behålls.")
                    .arg(name),
                {QStringLiteral("Ersätt"), QStringLiteral("Avbryt")}, kTitle, 1) == 0;
        if (!replace) {
            EditNamn->setFocus();
            return false;
        }
    }
    if (draft_.Unconverted()) {
        ConvertThen([this, name, replace, closing] {
            Store(name, replace);
            if (closing) {
                close();
            }
        });
        return false;
    }
    Store(name, replace);
    return true;
}

void TfrmSkapaSpel::Store(const QString& name, bool replace) {
    const int index = Current();
    const int chosen = index >= 0 ? draft_.Pictures()[index].id : 0;
    const QStringList notes = draft_.Save(name, replace);
    history_.Clear();
    savedFolder_ = QDir(draft_.Library()).filePath(name);
    EditNamn->setText(draft_.SavedName());
    // The saved game holds the same pictures under the same ids, and those that came
    // into its folder meanwhile, which need their thumbnails.
    for (const GameDraft::Picture& picture : draft_.Pictures()) {
        if (thumbnails_.value(picture.id).isNull()) {
            MakeThumbnail(picture);
        }
    }
    const auto& pictures = draft_.Pictures();
    FillStrip(draft_.IndexOf(chosen) >= 0                               ? chosen
              : index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[index].id
                                                                        : 0);
    // The names that changed are told, with why.
    LabelStatus->setText(
        (QStringList{QStringLiteral("Spelet sparades i %1.").arg(savedFolder_)} + notes)
            .join(QLatin1Char(' ')));
}

void TfrmSkapaSpel::closeEvent(QCloseEvent* event) {
    if (recordingId_ != 0) {
        StopRecording(false);
    }
    if (Changed()) {
        const int answer = Platform::Get().Ask(
            QStringLiteral("Spelet är inte sparat. Vill du spara det innan fönstret stängs?"),
            {QStringLiteral("Spara"), QStringLiteral("Spara inte"), QStringLiteral("Avbryt")},
            kTitle, 0);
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
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmSkapaSpel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ShowCurrent();
}
