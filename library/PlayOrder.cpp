#include "library/PlayOrder.h"

#include "library/GameFiles.h"
#include "platform/CursorList.h"
#include "platform/FileSystem.h"

QStringList PlayOrder::Pictures(const QString& folder) {
    CursorList pictures(true);
    const QString prefix = folder + FileSystem::Separator();
    for (const QString& pattern : GameFiles::PicturePatterns()) {
        for (const SearchRec& entry : FileSystem::FindAll(prefix + pattern, faAnyFile)) {
            if ((entry.Attr & faDirectory) == 0) {
                pictures.Add(entry.Name);
            }
        }
    }
    return pictures.Items();
}
