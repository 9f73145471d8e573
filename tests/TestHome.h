#pragma once

#include "TempFolder.h"

#include <QByteArray>

// A home folder of the test's own while it lives, without a music folder until the
// test makes one ("Music").
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    TempFolder folder;

private:
    QByteArray home_;
    QByteArray config_;
    bool hadConfig_;
};
