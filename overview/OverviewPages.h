#pragma once

#include "platform/ColorNames.h"
#include "platform/CursorList.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

class Settings;
class TilePictures;

// The pages of the overview map: nine tiles at a time, one for every folder of the
// folder list that holds a JPEG picture, filled column by column from the list's
// cursor on; ">> Next >>" goes on to the next page and "<< Start <<" back to the
// first.
class OverviewPages : public QObject {
    Q_OBJECT

public:
    static constexpr int kTileCount = 9;

    // What a tile holds besides its picture.
    struct Tile {
        QString Hint;     // the folder's full path; empty for an empty tile
        QString Caption;  // the folder's own name
        ColorValue Color = clWindowText;
    };

    // The caption colour is read from `settings` for every tile placed.
    OverviewPages(const Settings& settings, TilePictures& pictures, QObject* parent = nullptr);

    // The folders, sorted full paths; the cursor is the page cursor.
    CursorList ListBoxDir{true};
    // Where "<< Start <<" returns to.
    int StartIndex = 0;

    // Tile 1 to 9.
    const Tile& TileAt(int tile) const { return tiles_[tile - 1]; }

    // Whether ">> Next >>" and "<< Start <<" can be pressed.
    bool NextEnabled() const { return nextEnabled_; }
    bool StartEnabled() const { return startEnabled_; }
    void SetStartEnabled(bool enabled);

    // Fills the page from the cursor on. A picture that cannot be loaded, or a
    // caption colour that is no colour, ends the fill there and throws its Failure.
    void LoadFile();
    // ">> Next >>": empties the tiles, then fills the next page.
    void BitBtn1Click();
    // "<< Start <<": fills the first page again, over the tiles as they are.
    void BitBtn2Click();

signals:
    // A tile's caption or colour changed.
    void TileChanged(int tile);
    void ButtonsChanged();

private:
    QStringList PagePictures() const;
    void Place(int tile, const QString& folder);
    void SetNextEnabled(bool enabled);

    const Settings& settings_;
    TilePictures& pictures_;
    std::array<Tile, kTileCount> tiles_;
    bool nextEnabled_ = true;
    bool startEnabled_ = true;
};
