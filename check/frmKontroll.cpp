#include "check/frmKontroll.h"

#include "check/CheckReport.h"
#include "check/CheckTreeModel.h"
#include "check/WrapDelegate.h"
#include "platform/AccessibleText.h"
#include "platform/BackgroundJob.h"
#include "platform/Failure.h"
#include "platform/KeyCodes.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"
#include "platform/WindowKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

TfrmKontroll* FormKontroll = nullptr;

namespace {

using Severity = CheckFinding::Severity;

// Room left on the screen for the window's frame.
constexpr QSize kFrame{16, 48};

}  // namespace

TfrmKontroll::TfrmKontroll(const QString& folder, QWidget* owner)
    : QWidget(owner, Qt::Dialog),
      folder_(folder),
      findings_(std::make_shared<CheckFindingStore>()) {
    FormKontroll = this;
    SetUpForm(*this, QStringLiteral("Kontrollera spel"),
              kSize.boundedTo(screen()->availableSize() - kFrame));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Kontrollerar spelen i %1 ...").arg(folder), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0);
    AccessibleText::Name(*ProgressBar1, QStringLiteral("Kontrollen pågår"));
    layout->addWidget(ProgressBar1);
    TreeView1 = new QTreeView(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    TreeView1->header()->setStretchLastSection(true);
    new WrapDelegate(*TreeView1, 1);
    AccessibleText::Name(
        *TreeView1, QStringLiteral("Fynd"),
        QStringLiteral("Det som kommer att gå fel när spelen spelas, det värsta först"));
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
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        const QModelIndex current = TreeView1->currentIndex();
        if (current.parent().isValid() && ChangeGame) {
            const QString folder = current.data(CheckTreeModel::kFolder).toString();
            Platform::Guard(this, [this, folder] { ChangeGame(folder); });
        }
    });
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    StartCheck();
}

void TfrmKontroll::StartCheck() {
    // The check keeps its findings in the store and hands its progress and its end
    // over; it stops between files once the window no longer wants it. A failure
    // ends it as a stop does: with no result and the failure told.
    job_ = BackgroundJob::Start(
        LibraryCheck::Pool(), this,
        [this, folder = folder_, findings = findings_](const BackgroundJob::Context& job) {
            try {
                const LibraryCheck::Result result = LibraryCheck(folder).Run(
                    [&findings](std::vector<CheckFinding>&& found) { findings->Add(found); },
                    [&job] { return job.Stopped(); },
                    [this, &job](int done, int total) {
                        job.PostLatest([this, done, total] {
                            ProgressBar1->setRange(0, total);
                            ProgressBar1->setValue(done);
                        });
                    });
                job.Post([this, result] { ShowResult(result); });
            } catch (const Failure& failure) {
                job.Post([this, message = failure.Message()] { ShowFailure(message); });
            }
        });
}

TfrmKontroll::~TfrmKontroll() {
    if (job_) {
        job_->Stop();
    }
    if (FormKontroll == this) {
        FormKontroll = nullptr;
    }
}

void TfrmKontroll::keyPressEvent(QKeyEvent* event) {
    if (!WindowKeys::Handle(KeyCodes::FromQtKey(event->key(), event->modifiers()),
                            {[this] { close(); }, {}})) {
        QWidget::keyPressEvent(event);
    }
}

void TfrmKontroll::ShowCurrent(const QModelIndex& current) {
    const bool finding = current.parent().isValid();
    Label2->setText(finding ? current.siblingAtColumn(1).data().toString() : QString());
    BitBtn2->setVisible(finding && ChangeGame &&
                        current.data(CheckTreeModel::kOffersMaker).toBool());
}

void TfrmKontroll::ShowResult(const LibraryCheck::Result& result) {
    done_ = true;
    ProgressBar1->hide();
    BitBtn1->setText(QStringLiteral("Stäng"));
    BitBtn1->setIcon(QIcon(QStringLiteral(":/assets/tick.png")));
    const CheckFindingStore& findings = *findings_;
    const bool clean =
        findings.Total(Severity::Error) == 0 && findings.Total(Severity::Warning) == 0;
    Label1->setText(QStringLiteral("%1 och %2 i %3: %4.%5")
                        .arg(CheckReport::Counted(result.folders, "mapp", "mappar"),
                             CheckReport::Counted(result.files, "fil", "filer"), folder_,
                             CheckTreeModel::CountText(findings.Total(Severity::Error),
                                                       findings.Total(Severity::Warning),
                                                       findings.Total(Severity::Info)),
                             clean ? QStringLiteral(" Spelen är redo att spelas.") : QString()));
    model_ = new CheckTreeModel(findings, folder_, this);
    TreeView1->setModel(model_);
    TreeView1->setColumnWidth(0, 260);
    // The folders, one by one while the tree has yet to lay itself out: expandAll()
    // would keep an index of every finding.
    for (int row = 0; row < model_->rowCount(QModelIndex()); ++row) {
        TreeView1->expand(model_->index(row, 0, QModelIndex()));
    }
    connect(TreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmKontroll::ShowCurrent);
    TreeView1->show();
    Label2->show();
    if (model_->rowCount(QModelIndex()) > 0) {
        TreeView1->setCurrentIndex(model_->index(0, 0, model_->index(0, 0, QModelIndex())));
    }
}

void TfrmKontroll::ShowFailure(const QString& message) {
    done_ = true;
    ProgressBar1->hide();
    BitBtn1->setText(QStringLiteral("Stäng"));
    Label1->setText(
        QStringLiteral("Spelen i %1 gick inte att kontrollera: %2").arg(folder_, message));
}
