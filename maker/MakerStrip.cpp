#include "maker/MakerStrip.h"

#include "maker/DraftPicture.h"
#include "maker/StripMark.h"
#include "maker/StripText.h"

#include <QTimer>

namespace {

// A picture of the strip: its thumbnail and room for its name.
const QSize kItemSize(MakerStrip::kThumbnailSize.width() + 110,
                      MakerStrip::kThumbnailSize.height() + 8);

}  // namespace

MakerStrip::MakerStrip(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("ListView1"));
    setToolTip(QStringLiteral("Spelets bilder i den ordning de visas - dra för att flytta"));
    // A row of thumbnails, each with its name beside it, in play order.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setIconSize(kThumbnailSize);
    setSpacing(6);
    setFixedHeight(kThumbnailSize.height() + 64);
    setTextElideMode(Qt::ElideMiddle);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Moving a picture in the strip moves it in the game.
    setDragEnabled(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) {
            emit Chosen();
        }
    });
    // A dragged picture is moved in the strip, or taken out and put in again: the
    // order is read back once the drop is over.
    const auto readBack = [this] {
        if (!filling_) {
            QTimer::singleShot(0, this, &MakerStrip::Dropped);
        }
    };
    connect(model(), &QAbstractItemModel::rowsMoved, this, readBack);
    connect(model(), &QAbstractItemModel::rowsInserted, this, readBack);
}

void MakerStrip::Fill(const GameDraft& draft, int id) {
    draft_ = &draft;
    filling_ = true;
    clear();
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        auto* item = new QListWidgetItem(this);
        item->setData(Qt::UserRole, picture.id);
        item->setSizeHint(kItemSize);
        item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
        item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
        Show(item, picture);
        if (picture.id == id) {
            setCurrentItem(item);
        }
    }
    filling_ = false;
}

void MakerStrip::Show(QListWidgetItem* item, const GameDraft::Picture& picture) {
    item->setText(StripText::Text(picture));
    item->setIcon(StripMark::Icon(thumbnails_.value(picture.id), picture.HasSound(), kThumbnailSize,
                                  devicePixelRatioF()));
    item->setToolTip(StripText::Tip(picture));
    item->setData(Qt::AccessibleTextRole, StripText::Spoken(picture));
}

void MakerStrip::ShowPicture(const GameDraft::Picture& picture) {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(Qt::UserRole).toInt() == picture.id) {
            Show(item(row), picture);
        }
    }
}

void MakerStrip::MakeThumbnail(const GameDraft::Picture& picture) {
    ++making_;
    DraftPicture::Read(this, picture, kThumbnailSize, devicePixelRatioF(),
                       [this, id = picture.id](const QImage& image) {
                           --making_;
                           thumbnails_.insert(id, image);
                           if (const int index = draft_ ? draft_->IndexOf(id) : -1; index >= 0) {
                               ShowPicture(draft_->Pictures()[index]);
                           }
                           doItemsLayout();
                       });
}

void MakerStrip::MakeMissingThumbnails(const GameDraft& draft) {
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        if (thumbnails_.value(picture.id).isNull()) {
            MakeThumbnail(picture);
        }
    }
}

int MakerStrip::ChosenId() const {
    return currentItem() == nullptr ? 0 : currentItem()->data(Qt::UserRole).toInt();
}

std::vector<int> MakerStrip::Order() const {
    std::vector<int> ids;
    for (int row = 0; row < count(); ++row) {
        ids.push_back(item(row)->data(Qt::UserRole).toInt());
    }
    return ids;
}
