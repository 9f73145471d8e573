#include "check/CheckFindingStore.h"

#include "platform/FileSystem.h"

namespace {

// Texts are kept in chunks of this size, so that keeping more never copies what is
// kept, nor asks for twice the room while it does.
constexpr std::size_t kChunk = 1 << 20;

}  // namespace

void CheckFindingStore::Add(const std::vector<CheckFinding>& findings) {
    if (findings.empty()) {
        return;
    }
    const QString& folder = findings.front().folder;
    FolderFindings added{folder, static_cast<quint32>(records_.size()), {}};
    const qsizetype below = FileSystem::IsRootPath(folder) ? folder.size() : folder.size() + 1;
    for (const CheckFinding& finding : findings) {
        const QByteArray name =
            finding.path.size() > folder.size() ? finding.path.mid(below).toUtf8() : QByteArray();
        const QByteArray message = finding.message.toUtf8();
        const auto [chunk, offset] = Keep(name + message);
        const auto severity = static_cast<int>(finding.severity);
        records_.push_back({chunk, offset, static_cast<quint32>(name.size()),
                            static_cast<quint32>(message.size()), static_cast<quint8>(severity),
                            KindOf(finding)});
        ++added.counts[severity];
        ++totals_[severity];
    }
    folders_.push_back(std::move(added));
}

std::pair<quint32, quint32> CheckFindingStore::Keep(const QByteArray& text) {
    if (chunks_.empty() || chunks_.back().size() + text.size() > chunks_.back().capacity()) {
        chunks_.emplace_back().reserve(std::max<std::size_t>(kChunk, text.size()));
    }
    std::string& chunk = chunks_.back();
    const auto offset = static_cast<quint32>(chunk.size());
    chunk.append(text.constData(), text.size());
    return {static_cast<quint32>(chunks_.size() - 1), offset};
}

quint8 CheckFindingStore::KindOf(const CheckFinding& finding) {
    for (std::size_t i = kinds_.size(); i-- > 0;) {
        if (kinds_[i].code == finding.code) {
            return static_cast<quint8>(i);
        }
    }
    kinds_.push_back({finding.code, finding.explanation});
    return static_cast<quint8>(kinds_.size() - 1);
}

int CheckFindingStore::Findings(int folder) const {
    const std::size_t end = folder + 1 < Folders() ? folders_[folder + 1].first : records_.size();
    return static_cast<int>(end - folders_[folder].first);
}

const CheckFindingStore::Record& CheckFindingStore::RecordOf(int folder, int n) const {
    return records_[folders_[folder].first + n];
}

CheckFindingStore::Severity CheckFindingStore::SeverityOf(int folder, int n) const {
    return static_cast<Severity>(RecordOf(folder, n).severity);
}

QString CheckFindingStore::Name(int folder, int n) const {
    const Record& record = RecordOf(folder, n);
    return QString::fromUtf8(chunks_[record.chunk].data() + record.offset, record.nameBytes);
}

QString CheckFindingStore::Message(int folder, int n) const {
    const Record& record = RecordOf(folder, n);
    return QString::fromUtf8(chunks_[record.chunk].data() + record.offset + record.nameBytes,
                             record.messageBytes);
}

const QString& CheckFindingStore::Code(int folder, int n) const {
    return kinds_[RecordOf(folder, n).kind].code;
}

const QString& CheckFindingStore::Explanation(int folder, int n) const {
    return kinds_[RecordOf(folder, n).kind].explanation;
}
