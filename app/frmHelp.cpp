#include "app/frmHelp.h"

#include "app/frmManual.h"
#include "platform/PictureButton.h"
#include "platform/SetUpForm.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>

TFormHelp* FormHelp = nullptr;

namespace {

// The help text, one line each; the link follows as its last line.
const char* const kHelpLines[] = {
    "\"Karta över alla\"",
    "Klicka på denna för att visa en översiktsbild med miniatyrbilder för varje",
    "\"spel\" som finns. Genom att klicka på en bild så startar du det \"spelet\"",
    "(Bildspel startas, men har du valt Bildval så kommer det att startas).",
    "",
    "\"Spel (bibliotek)\"",
    "Här väljer du genom att klicka från vilket bibliotek programmet skall",
    "läsa bild och  ljudfilerna ifrån.",
    "- bild och ljud filen skall ha samma namn.",
    "",
    "Med pil knapparna till höger om \"Spel (bibliotek)\" förflyttar du dig bland",
    "spelen och med gröna bocken så startar du eller går djupare ner bland",
    "\"spelen\".",
    "",
    "\"Bildval\"",
    "Starta bildval.",
    "- du byter bild genom att klicka på någon knapp eller",
    "  genom att klicka på pil bilden.",
    "- du spelar upp ljudet till bilden genom att trycka på SPACE",
    "  eller klicka på bilden.",
    "  ESC - avsluta.",
    "  F2 - inställningar",
    "",
    "\"Bildspel\"",
    "Starta bildspelet.",
    "- du byter bild genom att klicka på någon knapp.",
    "  ESC - avsluta.",
    "  F2 - inställningar",
    "",
    "\"MP3 spelare\"",
    "Startar musik spelare.",
    "- du byter låt (*.wav, *.mp3, m.m.) genom att klicka på",
    "  någon knapp  eller genom att klicka på pil bilden.",
    "- du spelar upp ljudet till bilden genom att trycka på SPACE",
    "  eller klicka på play/pause.",
    "  ESC - avsluta.",
    "  F2 - inställningar",
    "",
    "\"Avsluta\"",
    "Slå av programmet.",
    "",
    "Tryck F2",
    "För att öppna fönstret Inställningar, där kan du ställa in hur du vill att",
    "programmet skall fungera.",
    "",
    "",
    "En utförligare manual hittar du på internet:",
};

QString HelpText(const ManualLink& link) {
    QStringList lines;
    for (const char* line : kHelpLines) {
        lines.append(QString::fromUtf8(line));
    }
    lines.append(link.Text());
    return lines.join(QLatin1Char('\n'));
}

// Makes the last line of the text a link to `link`, drawn as links are; it is no
// step that undo takes back.
void MarkLink(QPlainTextEdit& memo, const ManualLink& link) {
    QTextDocument& text = *memo.document();
    QTextCursor line(text.lastBlock());
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(link.Url().toString());
    format.setForeground(memo.palette().link());
    format.setFontUnderline(true);
    line.mergeCharFormat(format);
    text.clearUndoRedoStacks();
}

}  // namespace

TFormHelp::TFormHelp(QWidget* owner) : QWidget(owner, Qt::Dialog), link_(ManualLink::OfProgram()) {
    SetUpForm(*this, QStringLiteral("Hjälp"), QSize(451, 581));
    Memo1 = new QPlainTextEdit(HelpText(link_), this);
    MarkLink(*Memo1, link_);
    Memo1->viewport()->installEventFilter(this);
    Memo1->viewport()->setMouseTracking(true);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(32, 16, 385, 513);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    auto* BitBtn1 = new PictureButton(QStringLiteral("BitBtn1"), QStringLiteral("Ok"),
                                      QStringLiteral("tick"), this);
    BitBtn1->setGeometry(184, 544, 75, 25);
    QWidget::setTabOrder(BitBtn1, Memo1);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

bool TFormHelp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const bool overLink =
                !Memo1->anchorAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isEmpty();
            Memo1->viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A click, not the end of a selection made by dragging over the text.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && !Memo1->textCursor().hasSelection() &&
                !Memo1->anchorAt(mouse->position().toPoint()).isEmpty()) {
                TFormManual::Open(link_, this);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

TFormHelp::~TFormHelp() {
    if (FormHelp == this) {
        FormHelp = nullptr;
    }
}
