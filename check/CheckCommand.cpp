#include "check/CheckCommand.h"

#include "check/CheckReport.h"
#include "check/FullDecode.h"
#include "check/LibraryCheck.h"
#include "platform/Failure.h"

#include <QTextStream>

namespace {

const auto kCheck = QStringLiteral("--check");

}  // namespace

bool CheckCommand::Wanted(const QStringList& arguments) {
    return arguments.mid(1).contains(kCheck);
}

int CheckCommand::Run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QString folder;
    bool json = false;
    bool deep = false;
    bool usable = true;
    const QStringList given = arguments.mid(1);
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (given[i] == kCheck && i + 1 < given.size() && folder.isEmpty()) {
            folder = given[++i];
        } else if (given[i] == QLatin1String("--json")) {
            json = true;
        } else if (given[i] == QLatin1String("--deep")) {
            deep = true;
        } else {
            usable = false;
        }
    }
    if (!usable || folder.isEmpty()) {
        err << "usage: pomilo --check DIR [--json] [--deep]\n";
        return 2;
    }
    try {
        const LibraryCheck check(folder, deep ? LibraryCheck::DecodePicture(&FullDecode::Picture)
                                              : LibraryCheck::DecodePicture());
        CheckReport report(out, json ? CheckReport::Format::Json : CheckReport::Format::Text);
        const LibraryCheck::Result result =
            check.Run([&report](std::vector<CheckFinding>&& findings) { report.Add(findings); });
        report.Finish(result);
        out.flush();
        return report.ExitCode();
    } catch (const Failure& failure) {
        err << "pomilo: " << failure.Message() << '\n';
        return 2;
    }
}
