#pragma once

#include <QImage>
#include <QSize>

// The memory of the large pictures a picture show decodes. Each picture the show
// moves past gives its memory back for the next one of about its size, which is
// already in place: no new memory is faulted in for it, and the program's heap
// does not grow in pieces that later pictures of another size cannot use. Memory
// is kept only while a show is open (a `User` lives), and then no more of it than
// one picture's; small pictures are plain images. A picture takes three bytes a
// pixel, which a painter draws on the screen as fast as four.
class PictureMemory {
public:
    // While one lives, a picture's memory given back is kept for the next.
    class User {
    public:
        User();
        ~User();
        User(const User&) = delete;
        User& operator=(const User&) = delete;
    };

    // Pictures of fewer bytes than this are plain images.
    static constexpr qsizetype kLarge = 4 * 1024 * 1024;

    // A picture of `size` in 24-bit RGB, its pixels not yet set; a null image when
    // there is no memory for it. Safe on any thread.
    static QImage Image(QSize size);

    // The bytes kept for pictures to come (for the tests).
    static qsizetype KeptBytes();
};
