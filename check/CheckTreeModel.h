#pragma once

#include "check/CheckFindingStore.h"

#include <QAbstractItemModel>
#include <QString>
#include <vector>

// The tree of the check window over the findings kept in a store: the folders with
// findings, the worst first (by path where equal), each with its count, and below
// each its findings with what play will show and how to mend it. Nothing of a
// finding is copied: each row is made from the store when it is asked for.
class CheckTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // The full path of the folder of a row (a folder's or a finding's).
    static constexpr int kFolder = Qt::UserRole;
    // Whether a finding offers the game maker on its folder.
    static constexpr int kOffersMaker = Qt::UserRole + 1;

    // The findings of `store`, the folders named relative to `root`. The store
    // stays as it is while the model lives.
    CheckTreeModel(const CheckFindingStore& store, const QString& root, QObject* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "2 fel, 1 varning, 3 upplysningar"
    static QString CountText(int errors, int warnings, int notes);

private:
    QVariant FolderData(int folder, int column, int role) const;
    QVariant FindingData(int folder, int n, int column, int role) const;

    const CheckFindingStore& store_;
    const QString root_;
    std::vector<int> order_;  // the store's folders in the order shown
};
