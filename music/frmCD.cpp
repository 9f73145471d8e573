#include "music/frmCD.h"

#include "music/MediaDevice.h"
#include "platform/CloseMark.h"
#include "platform/ColorStep.h"
#include "platform/CursorList.h"
#include "platform/GameWindow.h"
#include "platform/ImageView.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPress.h"
#include "platform/Platform.h"
#include "platform/QtColors.h"
#include "platform/WindowKeys.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

TFormCD* FormCD = nullptr;

TFormCD::TFormCD(const Settings& settings, CursorList& colors, std::unique_ptr<MediaDevice> device,
                 QWidget* owner)
    : QWidget(owner, Qt::Window),
      settings_(settings),
      colors_(colors),
      device_(std::move(device)),
      player_(settings, *device_, [this] { ChangeBack(); }),
      Image1(new ImageView(this)),
      Image2(new ImageView(this)),
      Label1(new CloseMark(this)),
      Label2(new QLabel(this)) {
    BuildControls();
    connect(&player_, &MusicPlayer::CaptionChanged, this, &QWidget::setWindowTitle);
    Platform::Guard(this, [this] { FormCreate(); });
}

TFormCD::~TFormCD() {
    if (FormCD == this) {
        FormCD = nullptr;
    }
}

void TFormCD::BuildControls() {
    setWindowTitle(player_.Caption());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    // The arrow's hint is never shown: the window shows no hints.
    Image2->setAccessibleDescription(QStringLiteral("Nästa bild..."));
    for (ImageView* view : {Image1, Image2}) {
        view->SetProportional(true);
        view->SetCenter(true);
    }
    connect(Image1, &ImageView::clicked, this,
            [this] { Platform::Guard(this, [this] { player_.Image1Click(); }); });
    connect(Image2, &ImageView::clicked, this,
            [this] { Platform::Guard(this, [this] { player_.Image2Click(); }); });

    connect(Label1, &CloseMark::Click, this, &TFormCD::Label1Click);

    // Dark on white like the pictures, whatever colour the background steps to.
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->setAutoFillBackground(true);
    QPalette note = Label2->palette();
    note.setColor(QPalette::Window, Qt::white);
    note.setColor(QPalette::WindowText, Qt::black);
    Label2->setPalette(note);
    QFont big = Label2->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    Label2->setFont(big);
    Label2->hide();
}

void TFormCD::FormCreate() {
    // Over the whole work area, keeping the title bar.
    if (!GameWindow::AskState(*this, false)) {
        setGeometry(screen()->availableGeometry());
        setWindowState(Qt::WindowMaximized);
    }
    if (settings_.Checked(Setting::CheckBoxAvsluta)) {
        Label1->show();
    }
    Image1->LoadFromFile(QStringLiteral(":/assets/playpause.jpg"));
    Image2->LoadFromFile(QStringLiteral(":/assets/arrow.jpg"));
    player_.FormCreate();
    if (player_.lboxFiles.IsEmpty()) {
        Label2->setText(QStringLiteral("Ingen musik i mappen \"%1\". Tryck F2 för att byta mapp.")
                            .arg(settings_.Text(Setting::EditDir)));
        Label2->show();
    }
}

void TFormCD::setVisible(bool visible) {
    if (visible && !isVisible()) {
        Platform::Guard(this, [this] { FormShow(); });
    }
    QWidget::setVisible(visible);
}

void TFormCD::FormShow() {
    FormResize();
    player_.FormShow();
}

void TFormCD::FormResize() {
    const int half = MusicPlayer::HalfWidth(frameGeometry().width());
    Image1->setGeometry(0, 0, half, height());
    Image2->setGeometry(width() - (half - 8), 0, half - 8, height());
}

void TFormCD::Label1Click() {
    close();
}

void TFormCD::ChangeBack() {
    QtColors::SetBackground(*this, ColorStep::Next(colors_));
}

void TFormCD::keyPressEvent(QKeyEvent* event) {
    // Only a real release opens the key gate again, not one of a held key's repeats.
    if (heldKey_.Pressed(event->key(), event->timestamp())) {
        player_.FormKeyUp();
    }
    if (KeyCodes::MovesFocus(KeyCodes::FromQtKey(event->key(), event->modifiers()),
                             event->modifiers())) {
        return;
    }
    Platform::Guard(this, [this, event] {
        if (!WindowKeys::Handle(KeyCodes::FromQtKey(event->key(), event->modifiers()),
                                {[this] { close(); }, [] { frmInstallningar->ShowSettings(); }})) {
            player_.FormKeyDown(KeyPress::Name(*event));
        }
    });
}

void TFormCD::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) {
        heldKey_.Released(event->key(), event->timestamp());
    }
}

void TFormCD::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Label1->Place();
    PlaceNote();
    FormResize();
}

void TFormCD::PlaceNote() {
    const int margin = Label2->fontMetrics().height();
    const int width = this->width() - 2 * margin;
    const int height = Label2->heightForWidth(width);
    Label2->setGeometry(margin, this->height() - height - margin, width, height);
}

void TFormCD::closeEvent(QCloseEvent* event) {
    player_.FormClose();
    QWidget::closeEvent(event);
}
