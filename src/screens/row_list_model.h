#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The rows a page's list shows, each a map of display-ready values with a "key", for a
// ListView that makes only the rows on screen. Each value is a role of its own name, so
// that a row's view binds plain values. New rows with the same keys in the same order
// change in place, so a reload keeps the view where it was; any other change resets the
// list.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a page's controller provides its rows")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // roles: the names of the rows' values.
    explicit RowListModel(QStringList roles, QObject *parent = nullptr);

    void setRows(QList<QVariantMap> rows);
    [[nodiscard]] const QList<QVariantMap> &rows() const
    {
        return m_rows;
    }
    [[nodiscard]] int count() const
    {
        return int(m_rows.size());
    }
    // The row at index; an empty map outside the list.
    Q_INVOKABLE QVariantMap at(int index) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QStringList m_roles;
    QList<QVariantMap> m_rows;
};

} // namespace vorda
