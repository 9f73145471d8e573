#include "app/ManualLink.h"

#include <gtest/gtest.h>

namespace {

TEST(ManualLink, LeadsToTheManualBesideTheProgramUnlessTheBuildNamesAWebAddress) {
    const struct {
        const char* webAddress;
        const char* programDir;
        const char* text;
        const char* url;
    } cases[] = {
        {"", "/usr/lib/pomilo/", "Pomilos manual", "file:///usr/share/pomilo/manual/index.html"},
        {"", "/home/åsa/Mina spel/lib/pomilo/", "Pomilos manual",
         "file:///home/%C3%A5sa/Mina%20spel/share/pomilo/manual/index.html"},
        {"https://www.example.org/pomilo/", "/usr/lib/pomilo/", "https://www.example.org/pomilo/",
         "https://www.example.org/pomilo/"},
        // An address without its scheme is a web address all the same.
        {"www.example.org/pomilo", "/usr/lib/pomilo/", "www.example.org/pomilo",
         "http://www.example.org/pomilo"},
    };
    for (const auto& c : cases) {
        const ManualLink link(QString::fromUtf8(c.webAddress), QString::fromUtf8(c.programDir));
        EXPECT_EQ(link.Text(), QString::fromUtf8(c.text)) << c.webAddress << " " << c.programDir;
        EXPECT_EQ(link.Url().toEncoded(), QByteArray(c.url)) << c.webAddress << " " << c.programDir;
    }
}

TEST(ManualLink, HtmlLinkEscapesItsTextAndAddress) {
    EXPECT_EQ(ManualLink("https://example.org/?a=1&b=2", "/usr/lib/pomilo/").Html(),
              "<a href=\"https://example.org/?a=1&amp;b=2\">https://example.org/?a=1&amp;b=2</a>");
    EXPECT_EQ(ManualLink("", "/tmp/<x>/lib/pomilo/").Html(),
              "<a href=\"file:///tmp/%3Cx%3E/share/pomilo/manual/index.html\">Pomilos manual</a>");
}

}  // namespace
