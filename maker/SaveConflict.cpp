#include "maker/SaveConflict.h"

#include "maker/GameName.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

QString SaveConflict::Title() {
    return QStringLiteral("Skapa spel");
}

SaveConflict::Found SaveConflict::At(const QString& library, const QString& name) {
    const QFileInfo target(QDir(library).filePath(name));
    if (!target.exists() && !target.isSymLink()) {
        return Found::Nothing;
    }
    return target.isDir() && !target.isSymLink() ? Found::Folder : Found::Other;
}

SaveConflict::Verdict SaveConflict::Of(const QString& name, const QString& savedName, Found found) {
    Verdict verdict;
    if (const QString problem = GameName::Problem(name); !problem.isEmpty()) {
        verdict.kind = Verdict::Refused;
        verdict.text = problem;
    } else if (name == savedName || found == Found::Nothing) {
        verdict.kind = Verdict::Free;
    } else if (found == Found::Other) {
        verdict.kind = Verdict::Refused;
        verdict.text =
            QStringLiteral("Det finns redan en fil som heter \"%1\". Välj ett annat namn.")
                .arg(name);
    } else {
        verdict.kind = Verdict::Ask;
        verdict.text = QStringLiteral(
                           "Det finns redan ett spel som heter \"%1\".\n\nVill du ersätta dess "
                           "bilder och ljud med det här spelets? Andra filer i mappen behålls.")
                           .arg(name);
        verdict.buttons = {QStringLiteral("Ersätt"), QStringLiteral("Avbryt")};
        verdict.defaultButton = 1;
        verdict.replace = 0;
    }
    return verdict;
}

std::optional<bool> SaveConflict::Settle(const QString& library, const QString& name,
                                         const QString& savedName) {
    const Verdict verdict = Of(name, savedName, At(library, name));
    switch (verdict.kind) {
        case Verdict::Free:
            return false;
        case Verdict::Refused:
            Platform::Get().ShowMessage(verdict.text, Title());
            return std::nullopt;
        case Verdict::Ask:
            if (Platform::Get().Ask(verdict.text, verdict.buttons, Title(),
                                    verdict.defaultButton) == verdict.replace) {
                return true;
            }
            return std::nullopt;
    }
    return std::nullopt;
}
