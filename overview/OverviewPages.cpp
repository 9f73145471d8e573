#include "overview/OverviewPages.h"

#include "library/FolderWalk.h"
#include "library/PlayOrder.h"
#include "overview/TilePictures.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"

namespace {

// A full page and the first folder of the next one, whose picture is loaded before
// the page counts as full.
constexpr int kPicturesPerFill = OverviewPages::kTileCount + 1;

// The cover of a game folder: the full path of the picture that the game starts
// with, for a folder that holds a ".jpg" file; empty for any other folder, which
// gets no tile.
QString FirstPicture(const QString& folder) {
    const QStringList pictures = PlayOrder::Pictures(folder);
    for (const QString& picture : pictures) {
        if (picture.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
            return folder + FileSystem::Separator() + pictures.first();
        }
    }
    return QString();
}

}  // namespace

OverviewPages::OverviewPages(const Settings& settings, TilePictures& pictures, QObject* parent)
    : QObject(parent), settings_(settings), pictures_(pictures) {}

void OverviewPages::SetStartEnabled(bool enabled) {
    startEnabled_ = enabled;
    emit ButtonsChanged();
}

void OverviewPages::SetNextEnabled(bool enabled) {
    nextEnabled_ = enabled;
    emit ButtonsChanged();
}

QStringList OverviewPages::PagePictures() const {
    QStringList files;
    for (int k = ListBoxDir.ItemIndex(); k >= 0 && k < ListBoxDir.Count(); ++k) {
        const QString picture = FirstPicture(ListBoxDir.Item(k));
        if (!picture.isEmpty()) {
            files.append(picture);
            if (files.size() == kPicturesPerFill) {
                break;
            }
        }
    }
    return files;
}

void OverviewPages::LoadFile() {
    int placed = 0;
    if (ListBoxDir.IsEmpty()) {
        return;
    }
    pictures_.Prepare(PagePictures());
    const int last = ListBoxDir.Count() - 1;
    for (int k = ListBoxDir.ItemIndex(); k <= last; ++k) {
        ListBoxDir.SetItemIndex(k);
        const QString folder = ListBoxDir.Item(k);
        const QString picture = FirstPicture(folder);
        if (!picture.isEmpty()) {
            try {
                pictures_.LoadStaging(picture);
                if (placed == kTileCount) {
                    SetNextEnabled(true);
                    return;
                }
                Place(++placed, folder);
            } catch (...) {
                // The fill ends at this folder, and the next page starts here again.
                SetNextEnabled(k != last);
                throw;
            }
        }
        SetNextEnabled(k != last);
    }
}

void OverviewPages::Place(int tile, const QString& folder) {
    pictures_.CopyStaging(tile);
    Tile& placed = tiles_[tile - 1];
    placed.Hint = folder;
    placed.Color = ColorNames::StringToColor(settings_.Text(Setting::ComboBoxTextColor));
    placed.Caption =
        folder.right(folder.size() - FolderWalk::LastPos(FileSystem::Separator(), folder));
    emit TileChanged(tile);
}

void OverviewPages::BitBtn1Click() {
    for (int tile = 1; tile <= kTileCount; ++tile) {
        pictures_.Clear(tile);
        tiles_[tile - 1].Hint.clear();
        tiles_[tile - 1].Caption.clear();
        emit TileChanged(tile);
    }
    SetStartEnabled(true);
    LoadFile();
}

void OverviewPages::BitBtn2Click() {
    SetStartEnabled(false);
    ListBoxDir.SetItemIndex(StartIndex);
    LoadFile();
}
