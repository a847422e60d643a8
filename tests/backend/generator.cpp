#include "backend_core.h"
#include "demo_users.h"
#include "test_backend.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <numeric>

namespace vorda::testing {

namespace {

// One value of the column's kind. Reals alternate between whole values (which the server
// writes as 12, not 12.0) and fractions; optional columns are sometimes null.
QJsonValue generatedValue(const Column &c, const QString &view, int row, QRandomGenerator &random)
{
    if (!c.required && random.bounded(5) == 0) {
        return QJsonValue::Null;
    }
    if (c.kind == "int") {
        return qint64(random.bounded(100000));
    }
    if (c.kind == "real") {
        const int whole = random.bounded(1000);
        return random.bounded(2) == 0 ? double(whole) : whole + random.bounded(1000) / 1000.0 + 0.0005;
    }
    if (c.kind == "bool") {
        return random.bounded(2) == 1;
    }
    if (c.kind == "datetime") {
        const qint64 base = 1704067200; // 2024-01-01
        const QDateTime t = QDateTime::fromSecsSinceEpoch(base + random.bounded(3 * 365 * 86400), Qt::UTC);
        const int micros = random.bounded(1000000);
        return t.toString("yyyy-MM-ddTHH:mm:ss") + QStringLiteral(".%1+00:00").arg(micros, 6, 10, QLatin1Char('0'));
    }
    if (c.kind == "text[]") {
        QJsonArray a;
        for (int k = 0, n = random.bounded(4); k < n; ++k) {
            a.append(QStringLiteral("%1-%2").arg(c.name).arg(random.bounded(1000)));
        }
        return a;
    }
    return QStringLiteral("%1 %2 %3").arg(view, c.name).arg(row);
}

} // namespace

void TestBackend::generate(int rows, quint32 seed)
{
    if (!m_loaded) {
        loadDemoData();
    }
    QRandomGenerator random(seed);
    const QList<const TableDef *> all = m_core->store.tables();
    QList<const TableDef *> views;
    for (const TableDef *t : all) {
        if (t->name != "users" && t->name != "memberships" && t->name != "role_permissions") {
            views.append(t);
        }
    }
    // The ledgers grow fastest in use: each gets 15 % of the rows (30,000 of 200,000) and the
    // other views share the rest evenly. The split depends on the row count alone.
    static const QStringList largest { "book_entries", "stock_lots", "case_scans", "count_entries" };
    std::vector<int> counts(size_t(views.size()), 0);
    int large = 0;
    for (qsizetype v = 0; v < views.size(); ++v) {
        if (largest.contains(views[v]->name)) {
            counts[size_t(v)] = int(qint64(rows) * 3 / 20);
            ++large;
        }
    }
    const int small = int(views.size()) - large;
    const int remainder = rows - int(std::accumulate(counts.begin(), counts.end(), qint64(0)));
    for (qsizetype v = 0, k = 0; v < views.size() && small > 0; ++v) {
        if (!largest.contains(views[v]->name)) {
            counts[size_t(v)] = remainder / small + (k++ < remainder % small ? 1 : 0);
        }
    }
    for (qsizetype v = 0; v < views.size(); ++v) {
        const TableDef *t = views[v];
        const int n = counts[size_t(v)];
        std::vector<QJsonObject> out;
        out.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            QJsonObject row;
            for (const Column &c : t->columns) {
                if (c.name == "id") {
                    // Zero-padded so that text order is row order, as keyset paging expects.
                    row.insert("id", QStringLiteral("g%1-%2").arg(v, 2, 10, QLatin1Char('0')).arg(i, 8, 10, QLatin1Char('0')));
                } else {
                    row.insert(c.name, generatedValue(c, t->name, i, random));
                }
            }
            row.insert("_section", QString::fromLatin1(demo::sectionId));
            out.push_back(row);
        }
        m_core->store.seed(t->name, std::move(out));
        // Made now, so that serving a page costs no more than copying it.
        m_core->store.prepareJson(t->name);
    }
}

} // namespace vorda::testing
