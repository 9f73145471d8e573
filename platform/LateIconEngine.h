#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>
#include <optional>

// An icon that is made when it is first drawn or measured: for the icons that a
// window makes but seldom shows, whose making would load Qt's image plugins.
class LateIconEngine : public QIconEngine {
public:
    explicit LateIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    // Never null: it stands for an icon that is there.
    bool isNull() override { return false; }
    QString key() const override;
    QIconEngine* clone() const override;

private:
    QIcon& Made();

    std::function<QIcon()> make_;
    std::optional<QIcon> made_;
};
