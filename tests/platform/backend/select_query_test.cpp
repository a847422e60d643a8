/*
 * Checks the text of an encoded query and the method, URL, headers and timeout of the request made
 * from it, without sending anything. A SelectQuery is filled by chained calls; encodedQuery()
 * yields the query string, and toRequest() joins that with a BackendEndpoint, which supplies the
 * base address and the key.
 */
#include "backend/backend_endpoint.h"
#include "backend/select_query.h"

#include <QTest>

using namespace vorda;

class SelectQueryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodesQuery_data()
    {
        // The queries are encoded while the table is filled, so the test itself only compares two
        // strings.
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");

        using D = SelectQuery::Direction;
        using N = SelectQuery::Nulls;
        QTest::newRow("first page of a view")
            << SelectQuery("sites").select(QStringList { "id", "name" }).order("id", D::ascending, N::last).limit(1000).encodedQuery()
            << "select=id,name&order=id.asc.nullslast&limit=1000";
        QTest::newRow("next page after an id") << SelectQuery("sites").select("id").gt("id", "a1").order("id", D::ascending, N::last).limit(1000).encodedQuery()
                                               << "select=id&id=gt.a1&order=id.asc.nullslast&limit=1000";
        // Characters with a meaning in a URL are escaped inside the value, so + becomes %2B and &
        // becomes %26. With no select() call the columns default to *.
        QTest::newRow("values that would break the query")
            << SelectQuery("users").eq("id", "a+b&c=d#e%f g").encodedQuery() << "select=*&id=eq.a%2Bb%26c%3Dd%23e%25f%20g";
        // List items are wrapped in quotes, which keeps the comma of a,b from splitting it in two.
        // A quote inside an item gets a backslash first and is then percent-encoded, giving
        // %5C%22.
        QTest::newRow("in list quotes commas and quotes")
            << SelectQuery("t").in("k", { "a,b", "say \"hi\"" }).encodedQuery() << "select=*&k=in.(%22a,b%22,%22say%20%5C%22hi%5C%22%22)";
        // Parts come out in a fixed order: limit precedes offset although offset was called first.
        // Repeated order() calls join into one list, and the direction defaults to asc.
        QTest::newRow("several orders, offset") << SelectQuery("t").order("no", D::descending).order("id").offset(20).limit(10).encodedQuery()
                                                << "select=*&order=no.desc,id.asc&limit=10&offset=20";
        // Filters on the same column are both kept, which is how a half-open range such as 1 <= n
        // < 5 is written.
        QTest::newRow("is null and two filters on one column")
            << SelectQuery("t").is("state", "null").gte("n", "1").lt("n", "5").encodedQuery() << "select=*&state=is.null&n=gte.1&n=lt.5";
    }
    void encodesQuery()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    void buildsRequest()
    {
        // The slashes at the end of the base address must not show up doubled in the request URL.
        const BackendEndpoint endpoint(QUrl("http://127.0.0.1:5000//"), "public-key");
        const HttpRequest single = SelectQuery("users").select("display_name").eq("id", "u 1").single().toRequest(endpoint);
        QCOMPARE(single.method, QByteArray("GET"));
        QCOMPARE(single.url.toString(QUrl::FullyEncoded), QString("http://127.0.0.1:5000/rest/v1/users?select=display_name&id=eq.u%201"));
        QCOMPARE(single.header("Accept"), QByteArray("application/vnd.pgrst.object+json"));
        QCOMPARE(single.header("apikey"), QByteArray("public-key"));
        // Without schema() the header is left out altogether rather than sent empty.
        QVERIFY(!single.header("Accept-Profile"));

        const HttpRequest ranged = SelectQuery("qel_inspections").schema("qel").range(0, 99).timeout(5000).toRequest(endpoint);
        QCOMPARE(ranged.header("Accept"), QByteArray("application/json"));
        QCOMPARE(ranged.header("Accept-Profile"), QByteArray("qel"));
        // range() goes into a header, not into limit and offset; 0-99 includes both ends and so
        // means 100 rows.
        QCOMPARE(ranged.header("Range"), QByteArray("0-99"));
        QCOMPARE(ranged.timeoutMs, 5000);
    }
};

QTEST_GUILESS_MAIN(SelectQueryTest)
#include "select_query_test.moc"
