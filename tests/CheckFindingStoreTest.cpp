#include "check/CheckFindingStore.h"
#include "check/CheckTreeModel.h"

#include <gtest/gtest.h>

namespace {

using Severity = CheckFinding::Severity;

CheckFinding Finding(Severity severity, const QString& folder, const QString& path,
                     const QString& code, const QString& message) {
    return {severity, folder, path, code, message, QStringLiteral("Förklaring av ") + code};
}

TEST(CheckFindingStoreTest, KeepsEveryFindingAsItWasAcrossItsChunks) {
    CheckFindingStore store;
    // Enough to fill several chunks, one text longer than a chunk, names in UTF-8,
    // findings of the folder itself and a folder at the root.
    const QString folder = QStringLiteral("/spel/Äpple");
    std::vector<CheckFinding> many;
    for (int n = 0; n < 40'000; ++n) {
        many.push_back(
            Finding(Severity::Info, folder, folder + QStringLiteral("/bild%1 ö.jpg").arg(n),
                    QStringLiteral("picture-without-sound"),
                    QStringLiteral("picture has no sound of the same name (bild%1.wav)").arg(n)));
    }
    const QString huge(3 << 20, QLatin1Char('x'));
    many.insert(many.begin() + 20'000,
                Finding(Severity::Info, folder, folder, QStringLiteral("no-stop-sound"), huge));
    store.Add(many);
    store.Add({});
    store.Add({Finding(Severity::Error, QStringLiteral("/"), QStringLiteral("/trasig.jpg"),
                       QStringLiteral("picture-damaged"), QStringLiteral("cannot be decoded"))});

    ASSERT_EQ(store.Folders(), 2);
    EXPECT_EQ(store.Folder(0), folder);
    ASSERT_EQ(store.Findings(0), 40'001);
    EXPECT_EQ(store.Count(0, Severity::Info), 40'001);
    EXPECT_EQ(store.Total(Severity::Error), 1);
    for (int n = 0; n < store.Findings(0); ++n) {
        const CheckFinding& kept = many[n];
        ASSERT_EQ(store.Name(0, n), kept.path == folder ? QString() : kept.path.mid(12)) << n;
        ASSERT_EQ(store.Message(0, n), kept.message) << n;
        ASSERT_EQ(store.Code(0, n), kept.code) << n;
        ASSERT_EQ(store.SeverityOf(0, n), Severity::Info) << n;
    }
    EXPECT_EQ(store.Name(1, 0), "trasig.jpg");
    EXPECT_EQ(store.Message(1, 0), "cannot be decoded");
    EXPECT_EQ(store.Explanation(1, 0), QString::fromUtf8("Förklaring av picture-damaged"));
    // One explanation for the findings of a kind.
    EXPECT_EQ(store.Explanation(0, 0).constData(), store.Explanation(0, 39'000).constData());
}

TEST(CheckFindingStoreTest, TheTreeShowsTheFoldersWorstFirstAndTheirFindings) {
    CheckFindingStore store;
    const QString root = QStringLiteral("/bibliotek");
    auto folderOf = [&root](const char* name) { return root + '/' + QString::fromUtf8(name); };
    store.Add({Finding(Severity::Info, folderOf("A"), folderOf("A/a.jpg"),
                       QStringLiteral("picture-without-sound"), QStringLiteral("no sound"))});
    store.Add({Finding(Severity::Warning, folderOf("B"), folderOf("B/b.png"),
                       QStringLiteral("unlisted-picture-format"), QStringLiteral("png")),
               Finding(Severity::Info, folderOf("B"), folderOf("B"),
                       QStringLiteral("no-stop-sound"), QStringLiteral("no none001.wav"))});
    store.Add({Finding(Severity::Info, folderOf("C"), folderOf("C/c.jpg"),
                       QStringLiteral("picture-without-sound"), QStringLiteral("no sound"))});
    store.Add({Finding(Severity::Error, root, folderOf("trasig.jpg"),
                       QStringLiteral("picture-damaged"), QStringLiteral("damaged"))});
    const CheckTreeModel model(store, root, nullptr);
    QStringList lines;
    for (int row = 0; row < model.rowCount(QModelIndex()); ++row) {
        const QModelIndex folder = model.index(row, 0, QModelIndex());
        lines.append(folder.data().toString() + " | " +
                     folder.siblingAtColumn(1).data().toString() + " | " +
                     folder.data(CheckTreeModel::kFolder).toString());
        EXPECT_EQ(model.parent(folder), QModelIndex());
        for (int n = 0; n < model.rowCount(folder); ++n) {
            const QModelIndex finding = model.index(n, 0, folder);
            EXPECT_EQ(model.parent(finding), folder);
            EXPECT_TRUE(model.flags(finding) & Qt::ItemNeverHasChildren);
            EXPECT_EQ(model.rowCount(finding), 0);
            lines.append(
                QStringLiteral("  %1 | %2 | %3 | %4")
                    .arg(finding.data().toString(), finding.data(Qt::ToolTipRole).toString(),
                         finding.siblingAtColumn(1).data().toString(),
                         finding.data(CheckTreeModel::kOffersMaker).toBool() ? "maker" : "-"));
        }
    }
    EXPECT_EQ(lines.join('\n').toStdString(),
              QString::fromUtf8(
                  "/bibliotek | 1 fel, 0 varningar, 0 upplysningar | /bibliotek\n"
                  "  Fel: trasig.jpg | damaged | Förklaring av picture-damaged | -\n"
                  "B | 0 fel, 1 varning, 1 upplysning | /bibliotek/B\n"
                  "  Varning: b.png | png | Förklaring av unlisted-picture-format | maker\n"
                  "  Upplysning: (mappen) | no none001.wav | Förklaring av no-stop-sound | -\n"
                  "A | 0 fel, 0 varningar, 1 upplysning | /bibliotek/A\n"
                  "  Upplysning: a.jpg | no sound | Förklaring av picture-without-sound | -\n"
                  "C | 0 fel, 0 varningar, 1 upplysning | /bibliotek/C\n"
                  "  Upplysning: c.jpg | no sound | Förklaring av picture-without-sound | -")
                  .toStdString());
}

}  // namespace
