#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vorda {

// The rows a page's list shows, each a map of display-ready values with a "key", for a
// ListView that makes only the rows on screen. Each value is a role of its own name, so
// that a row's view binds plain values. New rows with the same keys in the same order
// change in place, so a reload keeps the view where it was; any other change resets the
// list.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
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
    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QStringList m_roles;
    QList<QVariantMap> m_rows;
};

// What a list shows until its first read ends.
inline const QString lookingText = QStringLiteral("Looking\u2026");

} // namespace vorda
