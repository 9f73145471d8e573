#pragma once

#include <QString>

class CursorList;

// The walk over the game folders below a start folder, for the overview map.
class FolderWalk {
public:
    // Adds the full path of every folder below `folder`, at any depth, to the sorted
    // `list`: the path of the folder that holds it, a separator (none after a root)
    // and its name. Only a folder whose attributes are exactly faDirectory counts, so
    // hidden folders and links are neither listed nor entered. A folder that cannot
    // be entered shows the warning "Error occurred by trying to change directory"
    // once; it stays listed, while nothing below it is. Pending events are handled
    // after every entry of a listing.
    //
    // The folders are read ahead on a thread of their own, by full paths; the
    // process's current folder moves only at the end, to the parent of `folder` (a
    // root stays current). When `folder` itself cannot be entered, the current
    // folder is left as it was. A failure of that last step throws Failure with the
    // system's input/output message.
    static void ListDir(const QString& folder, CursorList& list);

    // The 1-based position at which the last occurrence of `part` begins in `text`;
    // 0 when it does not occur or `part` is empty.
    static int LastPos(const QString& part, const QString& text);
};
