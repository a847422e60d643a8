#pragma once

#include "records/model_adapter.h"
#include "records/record_adapter.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace vorda {

// Every mirrored record type mapped to an adapter instance of its own. There are two,
// alike and separate: one for the mirror's tables, one for reading the server views.
// Built once on first use and never changed, so any thread may read them.
class RecordDictionary
{
public:
    static const RecordDictionary &local(); // localModelDictionary
    static const RecordDictionary &server(); // serverModelDictionary

    // The adapter of R, or nullptr when R is not mirrored.
    template<class R> [[nodiscard]] const ModelAdapter<R> *find() const
    {
        return dynamic_cast<const ModelAdapter<R> *>(findTable(QString::fromLatin1(RecordTraits<R>::tableName)));
    }
    // By table name (the record type's name); nullptr when not mirrored.
    [[nodiscard]] const RecordAdapter *findTable(const QString &tableName) const
    {
        return m_byTable.value(tableName, nullptr);
    }
    // Every adapter, sorted by table name.
    [[nodiscard]] const std::vector<const RecordAdapter *> &adapters() const
    {
        return m_sorted;
    }
    [[nodiscard]] qsizetype size() const
    {
        return qsizetype(m_sorted.size());
    }

    // A dictionary of the record types of the build; local() and server() are two of them.
    static std::unique_ptr<RecordDictionary> build();

private:
    RecordDictionary() = default;

    std::vector<std::unique_ptr<RecordAdapter>> m_owned;
    QHash<QString, const RecordAdapter *> m_byTable;
    std::vector<const RecordAdapter *> m_sorted;
};

} // namespace vorda
