#pragma once

#include "maker/GameDraft.h"

#include <QImage>
#include <QListWidget>
#include <QMap>
#include <vector>

// The maker's strip: the game's pictures in play order, each a thumbnail with its
// name beside it, marked when it has a sound or when the save converts it. Dragging
// a picture moves it to another place of the strip; the window then takes the new
// order. The thumbnails are made in the background and kept while the window is
// open, by the pictures' ids.
class MakerStrip : public QListWidget {
    Q_OBJECT

public:
    static constexpr QSize kThumbnailSize{120, 68};

    explicit MakerStrip(QWidget* parent);

    // The strip of the pictures of `draft`, with the picture `id` chosen.
    void Fill(const GameDraft& draft, int id);
    // Shows the picture in its item again.
    void ShowPicture(const GameDraft::Picture& picture);
    // Starts making the thumbnail of `picture`; its item shows it once it is ready.
    void MakeThumbnail(const GameDraft::Picture& picture);
    // Makes the thumbnails that the pictures of `draft` lack.
    void MakeMissingThumbnails(const GameDraft& draft);
    // The id of the chosen picture; 0 for none.
    int ChosenId() const;
    // The ids of the pictures in the strip's order.
    std::vector<int> Order() const;
    // Whether thumbnails are being made.
    bool Busy() const { return making_ > 0; }

signals:
    // Another picture was chosen.
    void Chosen();
    // A picture was dropped at another place of the strip.
    void Dropped();

private:
    void Show(QListWidgetItem* item, const GameDraft::Picture& picture);

    QMap<int, QImage> thumbnails_;
    const GameDraft* draft_ = nullptr;  // the draft the strip shows
    int making_ = 0;                    // thumbnails being made
    bool filling_ = false;
};
