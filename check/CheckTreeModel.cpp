#include "check/CheckTreeModel.h"

#include "check/CheckReport.h"

#include <QDir>

#include <algorithm>
#include <numeric>

namespace {

using Severity = CheckFinding::Severity;

QString SeverityText(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QStringLiteral("Fel");
        case Severity::Warning:
            return QStringLiteral("Varning");
        case Severity::Info:
            return QStringLiteral("Upplysning");
    }
    return QString();
}

// The internal id of a folder's row; a finding's row holds its folder's row + 1.
constexpr quintptr kFolderRow = 0;

}  // namespace

CheckTreeModel::CheckTreeModel(const CheckFindingStore& store, const QString& root, QObject* parent)
    : QAbstractItemModel(parent), store_(store), root_(root), order_(store.Folders()) {
    // The findings of a folder come worst first: its first is its worst.
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&store](int a, int b) {
        return store.SeverityOf(a, 0) < store.SeverityOf(b, 0);
    });
}

QString CheckTreeModel::CountText(int errors, int warnings, int notes) {
    return QStringLiteral("%1, %2, %3")
        .arg(CheckReport::Counted(errors, "fel", "fel"),
             CheckReport::Counted(warnings, "varning", "varningar"),
             CheckReport::Counted(notes, "upplysning", "upplysningar"));
}

QModelIndex CheckTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || row >= rowCount(parent) || column >= columnCount(parent)) {
        return QModelIndex();
    }
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : kFolderRow);
}

QModelIndex CheckTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kFolderRow) {
        return QModelIndex();
    }
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kFolderRow);
}

int CheckTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(order_.size());
    }
    if (parent.internalId() != kFolderRow || parent.column() != 0) {
        return 0;
    }
    return store_.Findings(order_[parent.row()]);
}

int CheckTreeModel::columnCount(const QModelIndex&) const {
    return 2;
}

Qt::ItemFlags CheckTreeModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    return index.isValid() && index.internalId() != kFolderRow ? flags | Qt::ItemNeverHasChildren
                                                               : flags;
}

QVariant CheckTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return QVariant();
    }
    if (index.internalId() == kFolderRow) {
        return FolderData(order_[index.row()], index.column(), role);
    }
    return FindingData(order_[index.internalId() - 1], index.row(), index.column(), role);
}

QVariant CheckTreeModel::FolderData(int folder, int column, int role) const {
    const QString& path = store_.Folder(folder);
    if (role == kFolder) {
        return path;
    }
    if (role != Qt::DisplayRole) {
        return QVariant();
    }
    if (column == 1) {
        return CountText(store_.Count(folder, Severity::Error),
                         store_.Count(folder, Severity::Warning),
                         store_.Count(folder, Severity::Info));
    }
    const QString relative = QDir(root_).relativeFilePath(path);
    return relative == QLatin1String(".") ? path : relative;
}

QVariant CheckTreeModel::FindingData(int folder, int n, int column, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            if (column == 1) {
                return store_.Explanation(folder, n);
            } else {
                const QString name = store_.Name(folder, n);
                return QStringLiteral("%1: %2").arg(
                    SeverityText(store_.SeverityOf(folder, n)),
                    name.isEmpty() ? QStringLiteral("(mappen)") : name);
            }
        case Qt::ToolTipRole:
            return column == 0 ? store_.Message(folder, n) : store_.Explanation(folder, n);
        case kFolder:
            return store_.Folder(folder);
        case kOffersMaker: {
            const QString& code = store_.Code(folder, n);
            return code == QLatin1String("unlisted-picture-format") ||
                   code == QLatin1String("unpaired-sound-format");
        }
        default:
            return QVariant();
    }
}

QVariant CheckTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    return section == 0 ? QStringLiteral("Mapp och fil") : QStringLiteral("Vad spelet visar");
}
