#include "overview/frmShowAll.h"

#include "library/FolderWalk.h"
#include "library/GameLibrary.h"
#include "overview/WalkProgress.h"
#include "platform/FileSystem.h"
#include "platform/ImageView.h"
#include "platform/KeyCodes.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/QtColors.h"
#include "platform/SetUpForm.h"
#include "platform/WindowKeys.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The window as designed: its client area, and where each control stands in it
// with the edges it keeps its distance to.
constexpr int kDesignWidth = 972;
constexpr int kDesignHeight = 668;
constexpr int kTileSide = 150;

enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

struct Design {
    int left;
    int top;
    int width;
    int height;
    int anchors;
};

constexpr std::array<Design, OverviewPages::kTileCount> kImages = {{
    {127, 40, kTileSide, kTileSide, akLeft | akTop},
    {127, 252, kTileSide, kTileSide, akLeft},
    {127, 462, kTileSide, kTileSide, akLeft | akBottom},
    {388, 40, kTileSide, kTileSide, akTop},
    {388, 252, kTileSide, kTileSide, 0},
    {388, 462, kTileSide, kTileSide, akBottom},
    {658, 40, kTileSide, kTileSide, akTop | akRight},
    {658, 252, kTileSide, kTileSide, akRight},
    {658, 462, kTileSide, kTileSide, akRight | akBottom},
}};
constexpr std::array<Design, OverviewPages::kTileCount> kLabels = {{
    {128, 176, 5, 13, akLeft | akTop},
    {128, 381, 5, 13, akLeft},
    {128, 596, 5, 13, akLeft | akBottom},
    {394, 176, 5, 13, akTop},
    {394, 381, 5, 13, 0},
    {394, 596, 5, 13, akBottom},
    {664, 176, 5, 13, akTop | akRight},
    {664, 381, 5, 13, akRight},
    {664, 596, 5, 13, akRight | akBottom},
}};
constexpr Design kImage0 = {10, 8, 97, 97, akLeft | akTop};
constexpr Design kBitBtn1 = {864, 286, 71, 97, akRight};
constexpr Design kBitBtn2 = {26, 286, 71, 97, akLeft};
// The caption labels of the middle column stand this far right of their tile.
constexpr int kMiddleLabelIndent = 4;

// x / d taken to the nearest whole number, halves away from zero.
int RoundDiv(int x, int d) {
    return x >= 0 ? (2 * x + d) / (2 * d) : -((-2 * x + d) / (2 * d));
}

// One coordinate of a control in a client area of `actual` instead of `designed`:
// anchored to the near edge it stays; anchored to the far edge only, it keeps its
// distance to it; anchored to neither, its centre keeps its fraction of the area.
int Place(int start, int size, bool nearEdge, bool farEdge, int designed, int actual) {
    if (nearEdge) {
        return start;
    }
    if (farEdge) {
        return actual - (designed - start);
    }
    return RoundDiv((start + size / 2) * actual, designed) - size / 2;
}

QPoint PlaceOf(const Design& d, QSize client) {
    return {Place(d.left, d.width, d.anchors & akLeft, d.anchors & akRight, kDesignWidth,
                  client.width()),
            Place(d.top, d.height, d.anchors & akTop, d.anchors & akBottom, kDesignHeight,
                  client.height())};
}

std::array<ImageView*, OverviewPages::kTileCount> MakeImages(QWidget* window) {
    std::array<ImageView*, OverviewPages::kTileCount> images{};
    for (int n = 0; n < OverviewPages::kTileCount; ++n) {
        images[n] = new ImageView(window);
        images[n]->setObjectName(QStringLiteral("Image%1").arg(n + 1));
        images[n]->resize(kTileSide, kTileSide);
        images[n]->SetStretch(true);
        images[n]->SetCenter((kImages[n].anchors & (akLeft | akRight)) == 0);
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
    button->resize(kBitBtn1.width, kBitBtn1.height);
    button->setToolTip(hint);
    return button;
}

ImageView* MakeStaging(QWidget* window) {
    auto* staging = new ImageView(window);
    staging->setGeometry(kImage0.left, kImage0.top, kImage0.width, kImage0.height);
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
      pictures_(*Image0, images_, QSize(kTileSide, kTileSide)),
      pages_(settings, pictures_) {
    setWindowTitle(QStringLiteral("FormShowAll"));
    setFont(InterfaceFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    resize(kDesignWidth, kDesignHeight);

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
}

void TFormShowAll::FormCreate() {
    const QRect screen = this->screen()->geometry();
    move(screen.topLeft());
    resize(screen.size());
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
    WindowKeys::Handle(KeyCodes::FromQtKey(key, Qt::NoModifier),
                       {[this] { close(); }, [] { frmInstallningar->ShowSettings(); }});
}

void TFormShowAll::ImageNClick(int tile) {
    library_.CurrentDir = pages_.TileAt(tile).Hint;
    ImageClick();
}

void TFormShowAll::ImageClick() {
    // A folder that cannot be entered is passed over: the lists follow CurrentDir.
    library_.Enter(library_.CurrentDir);
    library_.StartGame();
}

void TFormShowAll::LayOut() {
    const QSize client = size();
    Image0->move(PlaceOf(kImage0, client));
    for (int n = 0; n < OverviewPages::kTileCount; ++n) {
        images_[n]->move(PlaceOf(kImages[n], client));
        QPoint label = PlaceOf(kLabels[n], client);
        if ((kLabels[n].anchors & (akLeft | akRight)) == 0) {
            label.setX(images_[n]->x() + kMiddleLabelIndent);
        }
        labels_[n]->move(label);
    }
    BitBtn1->move(PlaceOf(kBitBtn1, client));
    BitBtn2->move(PlaceOf(kBitBtn2, client));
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
    if (fitted_ || !isVisible() || frame == client) {
        return;
    }
    fitted_ = true;
    setGeometry(screen()->geometry().adjusted(
        client.left() - frame.left(), client.top() - frame.top(), client.right() - frame.right(),
        client.bottom() - frame.bottom()));
}
