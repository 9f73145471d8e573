#include "overview/WalkProgress.h"

#include "platform/CursorList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kQuietMs = 500;
constexpr int kTickMs = 100;
constexpr int kWidth = 420;

}  // namespace

WalkProgress::WalkProgress(const CursorList& found, QWidget* parent)
    : QWidget(parent, Qt::Dialog),
      found_(found),
      folderLine_(new QLabel(this)),
      count_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Letar efter spel..."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderLine_);
    layout->addWidget(count_);
    setFixedWidth(kWidth);
    // Each folder is listed as the walk comes to it, before what lies below it.
    connect(&found, &CursorList::Inserted, this,
            [this](int, const QString& folder) { folder_ = folder; });
    connect(&timer_, &QTimer::timeout, this, &WalkProgress::Tick);
    timer_.start(kTickMs);
    clock_.start();
}

void WalkProgress::Tick() {
    if (clock_.elapsed() < kQuietMs) {
        return;
    }
    // A long path keeps its beginning and its end.
    const int room = contentsRect().width() - layout()->contentsMargins().left() -
                     layout()->contentsMargins().right();
    folderLine_->setText(folderLine_->fontMetrics().elidedText(folder_, Qt::ElideMiddle, room));
    count_->setText(QStringLiteral("%1 mappar hittade").arg(found_.Count()));
    if (!isVisible()) {
        show();
        raise();
    }
}
