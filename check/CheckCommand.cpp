#include "check/CheckCommand.h"

#include "check/CheckReport.h"
#include "check/FullDecode.h"
#include "check/LibraryCheck.h"
#include "platform/Failure.h"

#include <QTextStream>

int CheckCommand::Run(const QString& folder, bool json, bool deep, QTextStream& out,
                      QTextStream& err) {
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
