#include "overview/frmShowAll.h"

#include "library/FolderWalk.h"
#include "library/GameLibrary.h"
#include "overview/MapLayout.h"
#include "overview/WalkProgress.h"
#include "platform/FileSystem.h"
#include "platform/GameWindow.h"
#include "platform/ImageView.h"
#include "platform/KeyCodes.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/QtColors.h"
#include "platform/SetUpForm.h"
#include "platform/WindowKeys.h"
#include "platform/WindowLock.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

namespace {

std::array<ImageView*, OverviewPages::kTileCount> MakeImages(QWidget* window) {
    std::array<ImageView*, OverviewPages::kTileCount> images{};
    for (int n = 0; n < OverviewPages::kTileCount; ++n) {
        images[n] = new ImageView(window);
        images[n]->setObjectName(QStringLiteral("Image%1").arg(n + 1));
        images[n]->resize(MapLayout::kTileSide, MapLayout::kTileSide);
        images[n]->SetStretch(true);
        images[n]->SetCenter(MapLayout::Centred(n));
    }
    return images;
}

// The caption labels, made after the tiles so that each lies over its picture.
std::array<QLabel*, OverviewPages::kTileCount> MakeLabels(QWidget* window) {
    std::array<QLabel*, OverviewPages::kTileCount> labels{};
    QFont bold = InterfaceFont();
    bold.setBold(true);
    for (int n = 0; n < OverviewPages::kTileCount; ++n) {
        labels[n] = new QLabel(window);
        labels[n]->setObjectName(QStringLiteral("Label%1").arg(n + 1));
        labels[n]->setFont(bold);
        labels[n]->setAutoFillBackground(true);
        labels[n]->setBackgroundRole(QPalette::Button);
        labels[n]->setForegroundRole(QPalette::WindowText);
    }
    return labels;
}

QPushButton* MakeButton(QWidget* window, const char* name, const QString& caption,
                        const QString& hint) {
    auto* button = new PictureButton(QLatin1String(name), caption, QString(), window);
    button->resize(MapLayout::ButtonSize());
    button->setToolTip(hint);
    return button;
}

ImageView* MakeStaging(QWidget* window) {
    auto* staging = new ImageView(window);
    staging->setGeometry(MapLayout::StagingDesign());
    staging->SetStretch(true);
    staging->hide();
    return staging;
}

}  // namespace

TFormShowAll::TFormShowAll(GameLibrary& library, const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window),
      library_(library),
      settings_(settings),
      Image0(MakeStaging(this)),
      images_(MakeImages(this)),
      labels_(MakeLabels(this)),
      BitBtn1(MakeButton(this, "BitBtn1", QStringLiteral(">> Next >>"), QStringLiteral("Nästa"))),
      BitBtn2(
          MakeButton(this, "BitBtn2", QStringLiteral("<< Start <<"), QStringLiteral("Från start"))),
      pictures_(*Image0, images_, QSize(MapLayout::kTileSide, MapLayout::kTileSide)),
      pages_(settings, pictures_) {
    setWindowTitle(QStringLiteral("FormShowAll"));
    setFont(InterfaceFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    resize(MapLayout::kDesignSize);

    connect(&pages_, &OverviewPages::TileChanged, this, &TFormShowAll::ShowTile);
    connect(&pages_, &OverviewPages::ButtonsChanged, this, &TFormShowAll::ShowButtons);
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { pages_.BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { pages_.BitBtn2Click(); }); });
    for (int n = 1; n <= OverviewPages::kTileCount; ++n) {
        connect(images_[n - 1], &ImageView::clicked, this,
                [this, n] { Platform::Guard(this, [this, n] { ImageNClick(n); }); });
    }
    for (int n = 1; n <= OverviewPages::kTileCount; ++n) {
        ShowTile(n);
    }
    Platform::Guard(this, [this] { FormCreate(); });
    if (settings_.Adapting().Flag(Adapt::Lock)) {
        // A short Esc is a key like any other, and the map's keys do nothing but
        // those of its buttons.
        lock_ = new WindowLock(*this, settings_.Adapting().Number(Adapt::LockHoldMs),
                               [](Qt::KeyboardModifiers) {});
    }
    session_ = library_.Events.Begin(PlayEvents::Mode::Karta, rootDir_);
}

TFormShowAll::~TFormShowAll() {
    EndSession();
}

void TFormShowAll::EndSession() {
    library_.Events.End(session_, endedBy_);
}

void TFormShowAll::FormCreate() {
    // Where the windowing system places the window, there is no frame to fit.
    fitted_ = GameWindow::AskState(*this, false);
    if (!fitted_) {
        const QRect screen = this->screen()->geometry();
        move(screen.topLeft());
        resize(screen.size());
    }
    rootDir_ = FileSystem::GetCurrentDir();
    {
        WalkProgress progress(pages_.ListBoxDir, parentWidget());
        FolderWalk::ListDir(rootDir_, pages_.ListBoxDir);
    }
    pages_.ListBoxDir.SetItemIndex(0);
    pages_.SetStartEnabled(false);
    pages_.StartIndex = 0;
    LayOut();
    pages_.LoadFile();
}

void TFormShowAll::FormShow() {
    setWindowTitle(QStringLiteral("Show all (") + rootDir_ + QStringLiteral(")"));
    if (settings_.Checked(Setting::CheckBoxCursor)) {
        setCursor(Qt::BlankCursor);
        BitBtn1->setCursor(Qt::ArrowCursor);
        BitBtn2->setCursor(Qt::ArrowCursor);
    }
}

void TFormShowAll::FormClose() {
    // The start window's lists name files of this folder, so it is current again.
    library_.Enter(rootDir_);
}

void TFormShowAll::FormKeyDown(int key) {
    const int code = KeyCodes::FromQtKey(key, Qt::NoModifier);
    // Locked, F2 does not open the settings (the lock takes Esc itself).
    if (lock_ == nullptr && WindowKeys::Handle(code, {[this] {
                                                          endedBy_ = QStringLiteral("esc");
                                                          close();
                                                      },
                                                      [] { frmInstallningar->ShowSettings(); }})) {
        return;
    }
    // Any other key does nothing on the map.
    library_.Events.Input(PlayEvents::Kind::Press, PlayEvents::Device::Keyboard,
                          KeyCodes::KeyName(code, Qt::NoModifier, QString()));
    library_.Events.Settle();
}

void TFormShowAll::ImageNClick(int tile) {
    library_.CurrentDir = pages_.TileAt(tile).Hint;
    library_.Events.Input(PlayEvents::Kind::Click, PlayEvents::Device::Mouse,
                          QStringLiteral("Left"));
    const auto settle = qScopeGuard([this] { library_.Events.Settle(); });
    ImageClick();
}

void TFormShowAll::ImageClick() {
    // A folder that cannot be entered is passed over: the lists follow CurrentDir.
    library_.Enter(library_.CurrentDir);
    library_.Events.StartedGame();
    library_.StartGame();
}

void TFormShowAll::LayOut() {
    const MapLayout::Places places = MapLayout::For(size());
    Image0->move(places.staging);
    for (int n = 0; n < OverviewPages::kTileCount; ++n) {
        images_[n]->move(places.tiles[n]);
        labels_[n]->move(places.labels[n]);
    }
    BitBtn1->move(places.next);
    BitBtn2->move(places.start);
}

void TFormShowAll::ShowTile(int tile) {
    const OverviewPages::Tile& shown = pages_.TileAt(tile);
    QLabel* label = labels_[tile - 1];
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QtColors::ToQColor(shown.Color, palette()));
    label->setPalette(colours);
    label->setText(shown.Caption);
    label->adjustSize();
}

void TFormShowAll::ShowButtons() {
    BitBtn1->setEnabled(pages_.NextEnabled());
    BitBtn2->setEnabled(pages_.StartEnabled());
}

void TFormShowAll::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Platform::Guard(this, [this] { FormShow(); });
    if (BitBtn1->isEnabled()) {
        BitBtn1->setFocus();
    }
}

void TFormShowAll::closeEvent(QCloseEvent* event) {
    Platform::Guard(this, [this] { FormClose(); });
    QWidget::closeEvent(event);
    EndSession();
}

void TFormShowAll::keyPressEvent(QKeyEvent* event) {
    // The buttons leave Esc and F2 to the window, so these keys act whichever of
    // the three has the focus.
    FormKeyDown(event->key());
    QWidget::keyPressEvent(event);
}

void TFormShowAll::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void TFormShowAll::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrame();
}

void TFormShowAll::FitFrame() {
    // The window manager frames the window after it is shown; from then on the
    // frame, title bar included, is what covers the screen. It is fitted once, so
    // the user can still move and resize the window.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (fitted_ || lock_ != nullptr || !isVisible() || frame == client) {
        return;
    }
    fitted_ = true;
    setGeometry(screen()->geometry().adjusted(
        client.left() - frame.left(), client.top() - frame.top(), client.right() - frame.right(),
        client.bottom() - frame.bottom()));
}
