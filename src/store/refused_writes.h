#pragma once

#include "http/http_client.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace vorda {

class PreferenceStore;

// The rows of REST writes the server refused: refused inserts (POST) and refused
// changes (PATCH), each table -> (row id -> status). The refresh keeps a refused
// insert's row, the sync status counts them; both maps survive restarts as JSON in the
// preferences. Preference reads and writes are synchronous here.
class RefusedWrites
{
public:
    using Map = QMap<QString, QMap<QString, int>>;
    using ChangedHook = std::function<void(const QString &table)>;

    static constexpr const char *rowsKey = "vorda.refused";
    static constexpr const char *changesKey = "vorda.refusedChanges";

    explicit RefusedWrites(PreferenceStore &preferences);

    // Records the rows of a write that got status; saves and calls the hook when any.
    void recordRefusedWrite(const HttpRequest &request, int status);
    // Never throws: a failure is logged and the maps stay as they are.
    void saveRefusedWrites();
    // Never throws: the first failure is logged and stops the load.
    void loadRefusedWrites();
    // Forgets the refused inserts of table whose ids the server now returned.
    void pruneRefusedRows(const QString &table, const QStringList &ids);
    // Empties both maps in memory (the sign-out wipe saves afterwards) and starts a new
    // generation: a refusal of a request sent before is not recorded.
    void clear();
    [[nodiscard]] quint64 generation() const
    {
        return m_generation;
    }

    void setChangedHook(ChangedHook hook)
    {
        m_hook = std::move(hook);
    }

    [[nodiscard]] const Map &refusedRows() const
    {
        return m_rows;
    }
    [[nodiscard]] const Map &refusedChanges() const
    {
        return m_changes;
    }
    // Rows on record in both maps together.
    [[nodiscard]] int count() const;

private:
    PreferenceStore &m_preferences;
    Map m_rows;
    Map m_changes;
    ChangedHook m_hook;
    quint64 m_generation = 0;
};

} // namespace vorda
