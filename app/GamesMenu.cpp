#include "app/GamesMenu.h"

#include "check/frmKontroll.h"
#include "library/GameLibrary.h"
#include "log/LogStore.h"
#include "log/frmSpellogg.h"
#include "maker/SoundInput.h"
#include "maker/frmSkapaSpel.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/ImageView.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/ShowModal.h"
#include "platform/SoundModule.h"
#include "settings/LogPanel.h"
#include "settings/ScanPanel.h"
#include "settings/Settings.h"
#include "settings/SwitchPanel.h"
#include "settings/frmAnpassa.h"
#include "settings/frmInst.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QUrl>

GamesMenu::GamesMenu(QMenuBar& bar, GameLibrary& library, Settings& settings,
                     std::function<void(GameLibrary&)> playShow, QWidget& window)
    : QObject(&window),
      library_(library),
      settings_(settings),
      playShow_(std::move(playShow)),
      window_(window) {
    QMenu* games = bar.addMenu(QStringLiteral("Spel"));
    games->setObjectName(QStringLiteral("Spel1"));
    // The game maker's items come before the check.
    const struct {
        const char* name;
        const char* caption;
        void (GamesMenu::*handler)();
    } items[] = {
        {"NyttSpel1", "Nytt spel...", &GamesMenu::NyttSpel1Click},
        {"AndraSpel1", "Ändra spel...", &GamesMenu::AndraSpel1Click},
        {"KontrolleraSpel1", "Kontrollera spel...", &GamesMenu::KontrolleraSpel1Click},
        {"VisaSpelmappen1", "Visa spelmappen", &GamesMenu::VisaSpelmappen1Click},
        {"Anpassa1", "Anpassa...", &GamesMenu::Anpassa1Click},
        {"Spellogg1", "Spellogg...", &GamesMenu::Spellogg1Click},
    };
    for (const auto& i : items) {
        QAction* item = games->addAction(QString::fromUtf8(i.caption));
        item->setObjectName(QString::fromUtf8(i.name));
        connect(item, &QAction::triggered, this, [this, handler = i.handler] {
            Platform::Guard(&window_, [this, handler] { (this->*handler)(); });
        });
        if (i.handler == &GamesMenu::AndraSpel1Click) {
            AndraSpel1 = item;
        }
    }
    SetGameShown(false);
}

void GamesMenu::SetGameShown(bool shown) {
    AndraSpel1->setEnabled(shown);
}

void GamesMenu::NyttSpel1Click() {
    OpenMaker(QString());
}

void GamesMenu::AndraSpel1Click() {
    OpenMaker(library_.CurrentDir);
}

void GamesMenu::KontrolleraSpel1Click() {
    TfrmKontroll form(library_.CurrentDir, &window_);
    form.ChangeGame = [this](const QString& folder) { OpenMaker(folder); };
    ShowModal(form);
}

void GamesMenu::VisaSpelmappen1Click() {
    const QString folder = library_.CurrentDir;
    Platform::Get().OpenUrl(
        QUrl::fromLocalFile(folder), &window_,
        QStringLiteral("Mappen %1 kunde inte visas: ingen filhanterare öppnade den").arg(folder));
}

void GamesMenu::Anpassa1Click() {
    TfrmAnpassa form(
        settings_, [] { frmInstallningar->BitBtn1Click(); }, &window_);
    form.AddPanel(new SwitchPanel(settings_.Adapting()));
    form.AddPanel(new ScanPanel(settings_));
    form.AddPanel(
        new LogPanel(settings_.Adapting(), LoggedPlayers ? LoggedPlayers() : QStringList()));
    ShowModal(form);
}

void GamesMenu::Spellogg1Click() {
    TfrmSpellogg form(LogStore::FileIn(ProgramFolder::Path()), &window_);
    ShowModal(form);
}

void GamesMenu::OpenMaker(const QString& game) {
    TfrmSkapaSpel form(
        game.isEmpty() ? library_.CurrentDir : QFileInfo(game).absolutePath(), game,
        SoundModule::Get().input(),
        [this](const QString& folder, const QString& first) { TryOutGame(folder, first); },
        &window_);
    ShowModal(form);
    if (!form.SavedFolder().isEmpty()) {
        library_.ShowSaved(game, form.SavedFolder());
    }
}

void GamesMenu::TryOutGame(const QString& folder, const QString& first) {
    const QString shown = FileSystem::GetCurrentDir();
    ImageView preview;
    GameLibrary trial(settings_, preview);
    trial.CurrentDir = folder;
    trial.OpenPlayWindow = [this, &trial](int) { playShow_(trial); };
    const auto back = qScopeGuard([&shown] { FileSystem::SetCurrentDir(shown); });
    if (!FileSystem::SetCurrentDir(folder)) {
        throw Failure(QStringLiteral("Spelet kunde inte provspelas: mappen %1 gick inte att öppna.")
                          .arg(folder));
    }
    trial.LoadFiles();
    if (const int at = static_cast<int>(trial.lboxFiles.Items().indexOf(first)); at >= 0) {
        trial.lboxFiles.SetItemIndex(at);
    }
    trial.BitBtn1Click();
}
