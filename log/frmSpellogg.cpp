#include "log/frmSpellogg.h"

#include "log/ChartsModule.h"
#include "log/LogChartsView.h"
#include "log/LogCsv.h"
#include "log/LogReport.h"
#include "log/Timeline.h"
#include "log/TimelineView.h"
#include "platform/Failure.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"
#include "platform/WindowKeys.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kNoName = QStringLiteral("(utan namn)");

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

TfrmSpellogg::TfrmSpellogg(const QString& logFile, QWidget* owner)
    : QWidget(owner, Qt::Dialog), logFile_(logFile) {
    SetUpForm(*this, QStringLiteral("Spellogg"),
              QSize(900, 680).boundedTo(screen()->availableSize() - QSize(16, 48)));
    BuildControls();
    store_ = std::make_unique<LogStore>(logFile_);
    const LogStore::Opening opened = store_->OpenForReading();
    if (opened.state == LogStore::State::Missing) {
        LabelNotice->setText(QStringLiteral(
            "Ingen spellogg finns ännu. Slå på \"Spara en logg över spelandet\" i \"Anpassa\"."));
    } else if (opened.state != LogStore::State::Ready) {
        LabelNotice->setText(opened.notice);
    }
    LabelNotice->setVisible(!LabelNotice->text().isEmpty());
    if (opened.state == LogStore::State::Ready) {
        LoadPlayers();
    }
    ComboBoxPlayerChange();
}

TfrmSpellogg::~TfrmSpellogg() = default;

void TfrmSpellogg::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    LabelNotice = new QLabel(this);
    LabelNotice->setObjectName(QStringLiteral("LabelNotice"));
    LabelNotice->setWordWrap(true);
    layout->addWidget(LabelNotice);

    auto* choice = new QHBoxLayout();
    ComboBoxPlayer = new QComboBox(this);
    ComboBoxPlayer->setObjectName(QStringLiteral("ComboBoxPlayer"));
    ComboBoxPlayer->setMinimumContentsLength(16);
    DateFrom = new QDateEdit(this);
    DateFrom->setObjectName(QStringLiteral("DateFrom"));
    DateTo = new QDateEdit(this);
    DateTo->setObjectName(QStringLiteral("DateTo"));
    for (QDateEdit* date : {DateFrom, DateTo}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* shown = new QLabel(text, this);
        shown->setBuddy(buddy);
        return shown;
    };
    choice->addWidget(label(QStringLiteral("&Spelare:"), ComboBoxPlayer));
    choice->addWidget(ComboBoxPlayer);
    choice->addSpacing(16);
    choice->addWidget(label(QStringLiteral("&Från:"), DateFrom));
    choice->addWidget(DateFrom);
    choice->addWidget(label(QStringLiteral("&Till:"), DateTo));
    choice->addWidget(DateTo);
    choice->addStretch(1);
    layout->addLayout(choice);

    auto* split = new QSplitter(Qt::Vertical, this);
    GridSessions = new QTableWidget(0, LogReport::Headings().size(), split);
    GridSessions->setObjectName(QStringLiteral("GridSessions"));
    GridSessions->setHorizontalHeaderLabels(LogReport::Headings());
    GridSessions->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSessions->setSelectionMode(QAbstractItemView::SingleSelection);
    GridSessions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSessions->verticalHeader()->hide();
    // Tab goes on to the charts and the timeline, not from cell to cell.
    GridSessions->setTabKeyNavigation(false);
    GridSessions->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridSessions->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Tabs = new QTabWidget(split);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Charts = ChartsModule::Get().charts(Tabs);
    Timeline1 = new TimelineView(Tabs);
    Timeline1->setObjectName(QStringLiteral("Timeline1"));
    Tabs->addTab(Charts, QStringLiteral("Diagram"));
    Tabs->addTab(Timeline1, QStringLiteral("Tidslinje"));
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);

    auto* buttons = new QHBoxLayout();
    BitBtnExport = MakeButton(this, "BitBtnExport", QStringLiteral("Exportera..."));
    BitBtnPrint = MakeButton(this, "BitBtnPrint", QStringLiteral("Skriv ut..."));
    BitBtnDelete = MakeButton(this, "BitBtnDelete", QStringLiteral("Radera..."));
    BitBtnClose = MakeButton(this, "BitBtnClose", QStringLiteral("Stäng"));
    for (QPushButton* button : {BitBtnExport, BitBtnPrint, BitBtnDelete}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->addWidget(BitBtnClose);
    layout->addLayout(buttons);

    const auto guarded = [this](void (TfrmSpellogg::*handler)()) {
        return [this, handler] { Platform::Guard(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(ComboBoxPlayer, &QComboBox::currentIndexChanged, this,
            guarded(&TfrmSpellogg::ComboBoxPlayerChange));
    connect(DateFrom, &QDateEdit::dateChanged, this, guarded(&TfrmSpellogg::PeriodChange));
    connect(DateTo, &QDateEdit::dateChanged, this, guarded(&TfrmSpellogg::PeriodChange));
    connect(GridSessions, &QTableWidget::itemSelectionChanged, this,
            guarded(&TfrmSpellogg::GridSessionsSelect));
    connect(BitBtnExport, &QPushButton::clicked, this, [this] {
        Platform::Guard(this, [this] {
            Export(AskFile(QStringLiteral("Exportera spellogg"), QStringLiteral(".csv"),
                           QStringLiteral("CSV-filer (*.csv)")));
        });
    });
    connect(BitBtnPrint, &QPushButton::clicked, this, [this] {
        Platform::Guard(this, [this] {
            Print(AskFile(QStringLiteral("Skriv ut rapport"), QStringLiteral(".pdf"),
                          QStringLiteral("PDF-filer (*.pdf)")));
        });
    });
    connect(BitBtnDelete, &QPushButton::clicked, this, guarded(&TfrmSpellogg::Delete));
    connect(BitBtnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmSpellogg::LoadPlayers() {
    const QSignalBlocker quiet(ComboBoxPlayer);
    const QString was = Player();
    ComboBoxPlayer->clear();
    for (const QString& player : store_->Players()) {
        // The name as typed, on one line in the list.
        QString shown = player.isEmpty() ? kNoName : player;
        shown.replace(QLatin1Char('\n'), QChar(0x21b5));
        ComboBoxPlayer->addItem(shown, player);
    }
    const int at = ComboBoxPlayer->findData(was);
    ComboBoxPlayer->setCurrentIndex(at >= 0 ? at : 0);
}

QString TfrmSpellogg::Player() const {
    return ComboBoxPlayer->currentData().toString();
}

LogStore::Filter TfrmSpellogg::Chosen() const {
    return {Player(), DateFrom->date(), DateTo->date()};
}

void TfrmSpellogg::ComboBoxPlayerChange() {
    // The period of all the player's sessions, to today.
    QDate first = QDate::currentDate();
    if (ComboBoxPlayer->count() > 0) {
        const std::vector<SessionSummary> all = store_->Sessions({Player(), {}, {}});
        if (!all.empty()) {
            first = std::min(first, all.front().started.date());
        }
    }
    {
        const QSignalBlocker quietFrom(DateFrom);
        const QSignalBlocker quietTo(DateTo);
        DateFrom->setDate(first);
        DateTo->setDate(std::max(first, QDate::currentDate()));
    }
    PeriodChange();
}

void TfrmSpellogg::PeriodChange() {
    sessions_ =
        ComboBoxPlayer->count() > 0 ? store_->Sessions(Chosen()) : std::vector<SessionSummary>();
    const QSignalBlocker quiet(GridSessions);
    GridSessions->setRowCount(static_cast<int>(sessions_.size()));
    for (int r = 0; r < GridSessions->rowCount(); ++r) {
        const QStringList cells = LogReport::Cells(sessions_[r]);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 3) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            GridSessions->setItem(r, c, item);
        }
        GridSessions->item(r, 1)->setToolTip(sessions_[r].game);
    }
    Charts->Show(sessions_);
    const bool any = !sessions_.empty();
    BitBtnExport->setEnabled(any);
    BitBtnPrint->setEnabled(any);
    BitBtnDelete->setEnabled(ComboBoxPlayer->count() > 0);
    if (any) {
        GridSessions->selectRow(GridSessions->rowCount() - 1);
    }
    GridSessionsSelect();
}

void TfrmSpellogg::GridSessionsSelect() {
    const int row = GridSessions->currentRow();
    if (row < 0 || row >= static_cast<int>(sessions_.size())) {
        Timeline1->Show({});
        return;
    }
    const SessionSummary& s = sessions_[row];
    Timeline1->Show(Timeline::Of(store_->Events(s.id), s.durationMs));
}

QString TfrmSpellogg::AskFile(const QString& title, const QString& ending, const QString& filter) {
    QString name = Player().isEmpty() ? QStringLiteral("spellogg") : Player();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\n\\r\\t]")),
                 QStringLiteral("_"));
    return QFileDialog::getSaveFileName(this, title, QDir::home().filePath(name + ending), filter);
}

void TfrmSpellogg::Export(const QString& file) {
    if (file.isEmpty()) {
        return;
    }
    QSaveFile csv(file);
    if (!csv.open(QIODevice::WriteOnly) || LogCsv::Write(*store_, Chosen(), csv) < 0 ||
        !csv.commit()) {
        throw Failure(QStringLiteral("Spelloggen kunde inte exporteras till %1: %2")
                          .arg(QDir::toNativeSeparators(file), csv.errorString()));
    }
}

void TfrmSpellogg::Print(const QString& file) {
    if (file.isEmpty()) {
        return;
    }
    const QString player = Player().isEmpty() ? kNoName : Player();
    if (!LogReport::Write(file, player, DateFrom->date(), DateTo->date(), sessions_, *Charts)) {
        throw Failure(QStringLiteral("Rapporten kunde inte skrivas till %1")
                          .arg(QDir::toNativeSeparators(file)));
    }
}

void TfrmSpellogg::Delete() {
    const QString player = ComboBoxPlayer->currentText();
    const QString before = DateFrom->date().toString(Qt::ISODate);
    const int what = Platform::Get().Ask(
        QStringLiteral("Vilka pass ska raderas ur spelloggen?"),
        {QStringLiteral("Alla pass för %1").arg(player),
         QStringLiteral("Alla spelares pass före %1").arg(before), QStringLiteral("Avbryt")},
        QStringLiteral("Radera"), 2);
    if (what != 0 && what != 1) {
        return;
    }
    const LogStore::Filter filter = what == 0
                                        ? LogStore::Filter{Player(), {}, {}}
                                        : LogStore::Filter{{}, {}, DateFrom->date().addDays(-1)};
    const auto count = static_cast<int>(store_->Sessions(filter).size());
    const QString asked = what == 0
                              ? QStringLiteral("Radera %1 pass för %2? Det går inte att ångra.")
                                    .arg(count)
                                    .arg(player)
                              : QStringLiteral("Radera %1 pass före %2? Det går inte att ångra.")
                                    .arg(count)
                                    .arg(before);
    if (count == 0 ||
        Platform::Get().Ask(asked, {QStringLiteral("Radera"), QStringLiteral("Avbryt")},
                            QStringLiteral("Radera"), 1) != 0) {
        return;
    }
    LogStore writing(logFile_);
    const LogStore::Opening opened = writing.OpenForWriting();
    if (opened.state != LogStore::State::Ready || writing.Delete(filter) != count) {
        throw Failure(QStringLiteral("Passen kunde inte raderas ur spelloggen."));
    }
    LoadPlayers();
    ComboBoxPlayerChange();
}

void TfrmSpellogg::keyPressEvent(QKeyEvent* event) {
    if (!WindowKeys::Handle(KeyCodes::FromQtKey(event->key(), event->modifiers()),
                            {[this] { close(); }, {}})) {
        QWidget::keyPressEvent(event);
    }
}
