/*
 * Serves maps to QML as list rows, with roles numbered by the position of their names. setRows
 * compares keys to choose between signals for single rows and a full reset, so a key must stay the
 * same while only a row's content changes.
 */
#include "row_list_model.h"

namespace vorda {

namespace {

const QString keyName = QStringLiteral("key");

bool sameKeys(const QList<QVariantMap> &a, const QList<QVariantMap> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).value(keyName) != b.at(i).value(keyName))
            return false;
    }
    return true;
}

} // namespace

RowListModel::RowListModel(QStringList roles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles))
{
}

void RowListModel::setRows(QList<QVariantMap> rows)
{
    if (sameKeys(m_rows, rows)) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // An equal row sends no signal, so its view is left alone.
            if (m_rows.at(i) == rows.at(i))
                continue;
            m_rows[i] = std::move(rows[i]);
            const QModelIndex changed = index(int(i));
            emit dataChanged(changed, changed);
        }
        return;
    }
    // A new order lands here too: keys a, b becoming b, a reset the list, but the count stays 2
    // and countChanged is not sent.
    const qsizetype before = m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (m_rows.size() != before)
        emit countChanged();
}

int RowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    Q_ASSERT(checkIndex(index, QAbstractItemModel::CheckIndexOption::IndexIsValid));
    // Undoes the numbering of roleNames: Qt::UserRole + 1 gives 0. Built-in roles such as
    // Qt::DisplayRole come out negative and get an empty value.
    const qsizetype name = role - Qt::UserRole - 1;
    if (name < 0 || name >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(m_roles.at(name));
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (qsizetype i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + int(i), m_roles.at(i).toUtf8());
    return names;
}

} // namespace vorda
