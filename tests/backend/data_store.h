#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace vorda::testing {

struct Column {
    QString name;
    QString kind; // text, int, real, bool, datetime, text[]
    bool required = false;
};

struct SourceTable {
    QString schema;
    QString table;
};

struct TableDef {
    QString name;
    QString schema;
    QList<Column> columns;
    QList<SourceTable> sources; // tables whose changes make this one stale
    [[nodiscard]] bool hasColumn(const QString &column) const;
};

// A row's columns written as JSON, in the order of its table's columns: what reads copy into
// their answers instead of writing every value again.
struct RowJson {
    bool ready = false;
    QByteArray text;
    std::vector<quint32> ends; // where each column's text ends

    [[nodiscard]] QByteArrayView column(size_t index) const
    {
        const quint32 from = index == 0 ? 0 : ends[index - 1];
        return QByteArrayView(text.constData() + from, qsizetype(ends[index] - from));
    }
};

// The backend's rows, held in memory, one list per table or view. Keys starting with "_" are
// hidden bookkeeping (owner section, owner user) and never leave the server.
class DataStore : public QObject
{
    Q_OBJECT
public:
    using Match = std::function<bool(const QJsonObject &)>;

    explicit DataStore(QObject *parent = nullptr);

    // Reads table definitions ({"views": [...]} with name, schema, columns, sources).
    bool loadDefinitions(const QString &path, QString *error);
    // Replaces the rows of every table named by a "<table>.json" file (an array of objects) in dir.
    bool loadRows(const QString &dir, QString *error);
    void clearRows();

    [[nodiscard]] const TableDef *table(const QString &name) const;
    [[nodiscard]] QList<const TableDef *> tables() const;
    [[nodiscard]] const std::vector<QJsonObject> &rows(const QString &table) const;
    [[nodiscard]] std::optional<QJsonObject> find(const QString &table, const QString &id) const;
    // Changes whenever the table's rows change, so that readers can keep what they derive from them.
    [[nodiscard]] quint64 version(const QString &table) const;
    // The JSON of the row at `position` in rows(table), made on first use and kept until the row
    // changes. prepareJson makes it for every row of the table at once.
    [[nodiscard]] const RowJson &rowJson(const QString &table, size_t position) const;
    void prepareJson(const QString &table) const;

    QJsonObject insert(const QString &table, QJsonObject row);
    QList<QJsonObject> update(const QString &table, const Match &match, const QJsonObject &patch);
    QList<QJsonObject> remove(const QString &table, const Match &match);
    // Sets whole rows without notifying anyone: for seeding.
    void seed(const QString &table, std::vector<QJsonObject> rows);

    [[nodiscard]] static QJsonObject visible(const QJsonObject &row); // without the hidden keys

Q_SIGNALS:
    // type is INSERT, UPDATE or DELETE; the records include the hidden keys.
    void changed(const QString &table, const QString &type, const QJsonObject &record, const QJsonObject &oldRecord);

private:
    void touch(const QString &table);

    QHash<QString, TableDef> m_defs;
    QStringList m_order;
    QHash<QString, std::vector<QJsonObject>> m_rows;
    QHash<QString, quint64> m_versions;
    mutable QHash<QString, std::vector<RowJson>> m_json; // parallel to m_rows where present
    quint64 m_lastVersion = 0;
};

} // namespace vorda::testing
