#include "app/Program.h"

#include "app/GamesMenu.h"
#include "app/LogHookup.h"
#include "app/frmMainl.h"
#include "log/LogStore.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "settings/frmInst.h"

Program::Program(const QString& iniPath) {
    formMain_ = std::make_unique<TFormMain>(settings_);
    FormMain = formMain_.get();
    settingsWindow_ = std::make_unique<TfrmInstallningar>(settings_, iniPath);
    frmInstallningar = settingsWindow_.get();
    TFormMain* main = formMain_.get();
    QObject::connect(settingsWindow_.get(), &TfrmInstallningar::DirViewChanged, main,
                     &TFormMain::ShowDirView);
    QObject::connect(settingsWindow_.get(), &TfrmInstallningar::PreviewCleared, main,
                     &TFormMain::ClearPreview);
    QObject::connect(settingsWindow_.get(), &TfrmInstallningar::PlayModeChanged, main,
                     [main](int mode) { main->Library().SetPlayMode(mode); });
    // The settings file is loaded: the log follows its option from here on.
    log_ = std::make_unique<LogHookup>(settings_, main->Library().Events, *main,
                                       LogStore::FileIn(ProgramFolder::Path()));
    main->Games().LoggedPlayers = [this] { return log_->Players(); };
}

Program::~Program() {
    log_.reset();
    settingsWindow_.reset();
    formMain_.reset();
}

void Program::Start() {
    Platform::Guard(formMain_.get(), [this] { formMain_->FormShow(); });
    formMain_->show();
}
