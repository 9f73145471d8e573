#include "app/CommandModes.h"

#include "check/CheckCommand.h"
#include "log/ExportLogCommand.h"
#include "maker/MakeGameCommand.h"
#include "maker/SoundDecoder.h"
#include "platform/SoundModule.h"

namespace {

int RunCheck(const CommandCall& call) {
    return CheckCommand::Run(call.operands.first(), call.Has("json"), call.Has("deep"), call.out,
                             call.err);
}

int RunMakeGame(const CommandCall& call) {
    const std::shared_ptr<SoundDecoder> sounds = SoundModule::Get().decoder();
    return MakeGameCommand::Run(call.operands.first(), call.operands.mid(1), call.out, call.err,
                                *sounds);
}

int RunExportLog(const CommandCall& call) {
    return ExportLogCommand::Run(call.operands.first(), call.Value("player"), call.Value("since"),
                                 ExportLogCommand::DefaultLog(), call.out, call.err);
}

constexpr CommandFlag kCheckFlags[] = {
    {"json", "Print the findings as one JSON object."},
    {"deep", "Also decode every picture and read every sound through."},
};

constexpr CommandFlag kExportLogFlags[] = {
    {"player", "Only the sessions of the player NAME.", "NAME"},
    {"since", "Only the sessions from that day on.", "YYYY-MM-DD"},
};

constexpr CommandMode kModes[] = {
    {"check", "DIR", 1, 1, kCheckFlags,
     "Check the game folder DIR and every folder below it; one line per finding.",
     "0 without an error, 1 with one, 2 when the check could not run.", &RunCheck},
    {"make-game",
     "DIR FILE...",
     2,
     -1,
     {},
     "Make the new game folder DIR from pictures and sounds in order;\n"
     "  a sound file follows the picture it belongs to.",
     "0 when every file went in, 1 when files were skipped, 2 when no game was made.",
     &RunMakeGame},
    {"export-log", "FILE.csv", 1, 1, kExportLogFlags,
     "Write the session log's events as CSV (one row an event, UTF-8, a header row).",
     "0 when it wrote the file, 1 when there was nothing to export, 2 on an error.", &RunExportLog},
};

}  // namespace

std::span<const CommandMode> CommandModes::All() {
    return kModes;
}
