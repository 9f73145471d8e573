#include "app/frmManual.h"

#include "app/ManualLink.h"
#include "platform/KeyCodes.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"
#include "platform/ShowModal.h"
#include "platform/WindowKeys.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

TFormManual::TFormManual(const QUrl& manual, QWidget* owner) : QWidget(owner, Qt::Dialog) {
    SetUpForm(*this, QStringLiteral("Pomilos manual"), QSize(760, 560));
    Manual1 = new QTextBrowser(this);
    Manual1->setObjectName(QStringLiteral("Manual1"));
    Manual1->setAccessibleName(QStringLiteral("Pomilos manual"));
    // The manual is written for a reader's own font, not the windows' small one.
    Manual1->setFont(QFont());
    Manual1->setOpenLinks(false);
    Manual1->setSource(manual);
    connect(Manual1, &QTextBrowser::anchorClicked, this, &TFormManual::Manual1AnchorClicked);
    auto* BitBtn1 = new PictureButton(QStringLiteral("BitBtn1"), QStringLiteral("Stäng"),
                                      QStringLiteral("tick"), this);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Manual1);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    Manual1->setFocus();
}

void TFormManual::Open(const ManualLink& link, QWidget* owner) {
    link.Open(owner, [owner = QPointer<QWidget>(owner)](const QUrl& manual) {
        TFormManual form(manual, owner);
        ShowModal(form);
    });
}

void TFormManual::keyPressEvent(QKeyEvent* event) {
    if (!WindowKeys::Handle(KeyCodes::FromQtKey(event->key(), event->modifiers()),
                            {[this] { close(); }, nullptr})) {
        QWidget::keyPressEvent(event);
    }
}

void TFormManual::Manual1AnchorClicked(const QUrl& link) {
    const QUrl target = Manual1->source().resolved(link);
    if (target.isLocalFile()) {
        Manual1->setSource(target);
        return;
    }
    Platform::Get().OpenUrl(target, this,
                            QStringLiteral("Kunde inte öppna %1: ingen webbläsare startade")
                                .arg(target.toDisplayString()));
}
