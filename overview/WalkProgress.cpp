#include "overview/WalkProgress.h"

#include "platform/CursorList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kQuietMs = 500;
constexpr int kTickMs = 100;

}  // namespace

WalkProgress::WalkProgress(const CursorList& found, QWidget* parent)
    : QWidget(parent, Qt::Dialog), found_(found), count_(new QLabel(this)) {
    const QString title = QStringLiteral("Letar efter spel...");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(title, this));
    layout->addWidget(count_);
    setMinimumWidth(300);
    connect(&timer_, &QTimer::timeout, this, &WalkProgress::Tick);
    timer_.start(kTickMs);
    clock_.start();
}

void WalkProgress::Tick() {
    if (clock_.elapsed() < kQuietMs) {
        return;
    }
    count_->setText(QStringLiteral("%1 mappar hittade").arg(found_.Count()));
    if (!isVisible()) {
        show();
        raise();
    }
}
