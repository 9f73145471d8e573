#include "check/frmKontroll.h"

#include "check/CheckReport.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPromise>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>
#include <vector>

TfrmKontroll* FormKontroll = nullptr;

namespace {

using Severity = CheckFinding::Severity;

QString SeverityText(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QStringLiteral("Fel");
        case Severity::Warning:
            return QStringLiteral("Varning");
        case Severity::Info:
            return QStringLiteral("Upplysning");
    }
    return QString();
}

// "2 fel, 1 varning, 3 upplysningar"
QString CountText(const std::vector<CheckFinding>& findings) {
    int counts[3] = {0, 0, 0};
    for (const CheckFinding& finding : findings) {
        ++counts[static_cast<int>(finding.severity)];
    }
    return QStringLiteral("%1, %2, %3")
        .arg(CheckReport::Counted(counts[0], "fel", "fel"),
             CheckReport::Counted(counts[1], "varning", "varningar"),
             CheckReport::Counted(counts[2], "upplysning", "upplysningar"));
}

// The check on a worker thread, which hands its progress and result over; it
// stops between files once the window no longer wants it.
void RunCheck(QPromise<LibraryCheck::Result>& promise, const QString& folder) {
    try {
        const LibraryCheck::Result result =
            LibraryCheck(folder).Run([&promise] { return promise.isCanceled(); },
                                     [&promise](int done, int total) {
                                         promise.setProgressRange(0, total);
                                         promise.setProgressValue(done);
                                     });
        promise.addResult(result);
    } catch (const Failure& failure) {
        promise.setException(std::make_exception_ptr(failure));
    }
}

}  // namespace

TfrmKontroll::TfrmKontroll(const QString& folder, QWidget* owner)
    : QWidget(owner, Qt::Dialog), folder_(folder) {
    FormKontroll = this;
    SetUpForm(*this, QStringLiteral("Kontrollera spel"), QSize(600, 440));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Kontrollerar spelen i %1 ...").arg(folder), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0);
    layout->addWidget(ProgressBar1);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderLabels(
        {QStringLiteral("Mapp och fil"), QStringLiteral("Vad spelet visar")});
    TreeView1->setWordWrap(true);
    TreeView1->setUniformRowHeights(false);
    TreeView1->header()->setStretchLastSection(true);
    TreeView1->setColumnWidth(0, 220);
    TreeView1->hide();
    layout->addWidget(TreeView1, 1);
    // The whole explanation of the finding that the tree's cursor is on.
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setMinimumHeight(3 * Label2->fontMetrics().lineSpacing());
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->hide();
    layout->addWidget(Label2);
    layout->addStretch(0);
    auto* buttons = new QHBoxLayout();
    // Pictures and sounds in formats that play passes by are what the game maker
    // converts: such a finding offers it on its folder.
    BitBtn2 = new PictureButton(QStringLiteral("BitBtn2"), QString::fromUtf8("Ändra spel..."),
                                QString(), this);
    BitBtn2->setToolTip(QString::fromUtf8(
        "Öppna spelet i \"Skapa spel\", som gör om bilder och ljud till format som spelas"));
    BitBtn2->hide();
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    BitBtn1 = new PictureButton(QStringLiteral("BitBtn1"), QStringLiteral("Avbryt"),
                                QStringLiteral("cross"), this);
    BitBtn1->setFixedSize(90, 25);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const bool finding = item != nullptr && item->parent() != nullptr;
        Label2->setText(finding ? item->text(1) : QString());
        BitBtn2->setVisible(finding && ChangeGame && item->data(0, Qt::UserRole).toBool());
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        const QTreeWidgetItem* item = TreeView1->currentItem();
        if (item != nullptr && item->parent() != nullptr && ChangeGame) {
            const QString folder = item->parent()->data(0, Qt::UserRole).toString();
            Platform::Guard(this, [this, folder] { ChangeGame(folder); });
        }
    });
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    connect(&watcher_, &QFutureWatcherBase::progressRangeChanged, ProgressBar1,
            &QProgressBar::setRange);
    connect(&watcher_, &QFutureWatcherBase::progressValueChanged, ProgressBar1,
            &QProgressBar::setValue);
    // A failure ends the check as a stop does: with no result and the failure held.
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        try {
            ShowResult(watcher_.result());
        } catch (const Failure& failure) {
            ShowFailure(failure.Message());
        }
    });
    watcher_.setFuture(QtConcurrent::run(&RunCheck, folder));
}

TfrmKontroll::~TfrmKontroll() {
    watcher_.cancel();
    if (FormKontroll == this) {
        FormKontroll = nullptr;
    }
}

void TfrmKontroll::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmKontroll::ShowResult(const LibraryCheck::Result& result) {
    done_ = true;
    ProgressBar1->hide();
    BitBtn1->setText(QStringLiteral("Stäng"));
    BitBtn1->setIcon(QIcon(QStringLiteral(":/assets/tick.png")));
    const bool clean =
        std::none_of(result.findings.begin(), result.findings.end(),
                     [](const CheckFinding& f) { return f.severity != Severity::Info; });
    Label1->setText(QStringLiteral("%1 och %2 i %3: %4.%5")
                        .arg(CheckReport::Counted(result.folders, "mapp", "mappar"),
                             CheckReport::Counted(result.files, "fil", "filer"), folder_,
                             CountText(result.findings),
                             clean ? QStringLiteral(" Spelen är redo att spelas.") : QString()));
    // The folders with findings, the worst first; the findings of a folder come worst
    // first already.
    QMap<QString, std::vector<const CheckFinding*>> byFolder;
    for (const CheckFinding& finding : result.findings) {
        byFolder[finding.folder].push_back(&finding);
    }
    std::vector<std::pair<Severity, QString>> order;
    for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it) {
        order.emplace_back(it.value().front()->severity, it.key());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const QDir root(folder_);
    for (const auto& [worst, folder] : order) {
        const QString relative = root.relativeFilePath(folder);
        auto* folderItem = new QTreeWidgetItem(
            TreeView1, {relative == QLatin1String(".") ? folder : relative, QString()});
        folderItem->setData(0, Qt::UserRole, folder);
        std::vector<CheckFinding> own;
        for (const CheckFinding* finding : byFolder[folder]) {
            own.push_back(*finding);
            const QString name = finding->path == folder
                                     ? QStringLiteral("(mappen)")
                                     : QDir(folder).relativeFilePath(finding->path);
            auto* item = new QTreeWidgetItem(
                folderItem, {QStringLiteral("%1: %2").arg(SeverityText(finding->severity), name),
                             finding->explanation});
            item->setToolTip(0, finding->message);
            item->setData(0, Qt::UserRole,
                          finding->code == QLatin1String("unlisted-picture-format") ||
                              finding->code == QLatin1String("unpaired-sound-format"));
            item->setToolTip(1, finding->explanation);
        }
        folderItem->setText(1, CountText(own));
        folderItem->setExpanded(true);
    }
    TreeView1->show();
    Label2->show();
    if (TreeView1->topLevelItemCount() > 0) {
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0)->child(0));
    }
}

void TfrmKontroll::ShowFailure(const QString& message) {
    done_ = true;
    ProgressBar1->hide();
    BitBtn1->setText(QStringLiteral("Stäng"));
    Label1->setText(
        QStringLiteral("Spelen i %1 gick inte att kontrollera: %2").arg(folder_, message));
}
