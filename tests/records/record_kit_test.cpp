/*
 * Drives ModelAdapter over a made-up record, Probe, so that the conversion rules are checked apart
 * from the real record types. RecordTraits<Probe> describes the fields, and probe() hands every
 * test the same const adapter. The two rule tables start from a row that converts, patch one
 * column, and compare what comes out with an Outcome: a failure kind, or the value as it would be
 * stored. Other tests take whole rows from server JSON to Probe to LocalRow and back, or feed key
 * lookups through fake runners that return a prepared answer. Each test builds its own rows, so
 * their order does not matter.
 */
#include "records/model_adapter.h"
#include "test_printing.h"

#include <QJsonDocument>
#include <QTest>

using namespace vorda;

namespace vorda {

// One field of every kind, required and optional, and one read from a differently named server column.
struct Probe {
    // The local key, held in _local_id and not listed among the traits' fields. It is empty after
    // a server conversion and filled by fromLocalRow().
    std::optional<qint64> primaryKey;
    QString id;
    QString reqText;
    std::optional<QString> optText;
    // The plain numbers and the truth value get initial values because a default-constructed
    // Probe, such as the one in localRules(), would otherwise hold indeterminate ones.
    qint64 reqWhole = 0;
    std::optional<qint64> optWhole;
    double reqReal = 0;
    std::optional<double> optReal;
    bool reqTruth = false;
    std::optional<bool> optTruth;
    DateTime reqDate;
    std::optional<DateTime> optDate;
    std::optional<QStringList> optList;
    std::optional<QString> grade;
    // Compares primaryKey too, so a record read back from a local row differs from its server
    // original until the key is reset.
    friend bool operator==(const Probe &, const Probe &) = default;
};

// The specialization must be declared in this namespace and before ModelAdapter<Probe> is first
// used.
template<> struct RecordTraits<Probe> {
    static constexpr const char *viewName = "probe_list";
    static constexpr const char *tableName = "Probe";
    // The order here is the order of the select list, the local columns and the cells of
    // localRowFromCells(); tests index into it, with reqWhole at 3 and grade at 12. Entries with
    // two names use the same column on both sides; grade gives the server name "class" first and
    // then the local name.
    static constexpr std::array fields {
        field("id", "id", &Probe::id),
        field("reqText", "req_text", &Probe::reqText),
        field("optText", "opt_text", &Probe::optText),
        field("reqWhole", "req_whole", &Probe::reqWhole),
        field("optWhole", "opt_whole", &Probe::optWhole),
        field("reqReal", "req_real", &Probe::reqReal),
        field("optReal", "opt_real", &Probe::optReal),
        field("reqTruth", "req_truth", &Probe::reqTruth),
        field("optTruth", "opt_truth", &Probe::optTruth),
        field("reqDate", "req_date", &Probe::reqDate),
        field("optDate", "opt_date", &Probe::optDate),
        field("optList", "opt_list", &Probe::optList),
        field("grade", "class", "grade", &Probe::grade),
    };
};

} // namespace vorda

namespace {

// A marker for "leave the key out". It is not JSON, so it has to be compared before the text
// reaches jsonValue().
const QString absent = QStringLiteral("<absent>");

const ModelAdapter<Probe> &probe()
{
    // Built on the first call and shared from then on; being const, it carries nothing from one
    // test to the next.
    static const ModelAdapter<Probe> adapter;
    return adapter;
}

QJsonObject baseServerRow()
{
    // Every column has a value that converts, so a failure after patching comes from the patched
    // column. The required date carries a zone and the optional one is a bare day, which covers
    // both forms.
    return QJsonDocument::fromJson(R"({"id": "p1", "req_text": "t", "opt_text": "o", "req_whole": 1, "opt_whole": 2,
        "req_real": 1.5, "opt_real": 2.5, "req_truth": true, "opt_truth": false,
        "req_date": "2024-05-01T06:30:00Z", "opt_date": "2024-05-02", "opt_list": ["x"], "class": "g"})")
        .object();
}

// A JSON literal as a value, through the real parser.
QJsonValue jsonValue(const QString &literal)
{
    // QJsonDocument holds an object or an array, so the literal is wrapped: 12.0 is parsed as
    // {"v": 12.0}. Parsing, instead of building a QJsonValue from a C++ number, keeps spellings
    // such as 1.2e1 part of the test.
    const QJsonDocument doc = QJsonDocument::fromJson(QStringLiteral("{\"v\": %1}").arg(literal).toUtf8());
    Q_ASSERT(doc.isObject());
    return doc.object().value(QStringLiteral("v"));
}

// "type", "format", or the local value written for the column.
struct Outcome {
    // Empty means that the conversion succeeded, and only then is value compared.
    QString failure;
    SqlValue value;
};
// ok({}) expects a null to be stored, since a default SqlValue is null.
Outcome ok(SqlValue v)
{
    return { QString(), std::move(v) };
}
Outcome fails(const char *kind)
{
    return { QString::fromLatin1(kind), SqlValue() };
}

// The failure kind a conversion threw, checked to name the expected column.
template<class F> QString failureOf(F &&f, const QString &column, bool &namedColumn)
{
    // Returns an empty text when nothing is thrown. namedColumn is written only in the handlers,
    // so callers set it to false beforehand; other exceptions pass through and fail the test. The
    // column is the server's name for JSON input and the local name for stored rows.
    try {
        f();
    } catch (const TypeFailure &e) {
        namedColumn = e.column() == column && e.record() == QLatin1String("Probe");
        return QStringLiteral("type");
    } catch (const FormatFailure &e) {
        namedColumn = e.column() == column && e.record() == QLatin1String("Probe");
        return QStringLiteral("format");
    }
    return QString();
}

// Gives back the prepared answer whatever the query is, and keeps the query and its arguments so
// that the test can check them afterwards.
class FakeRunner : public QueryRunner
{
public:
    std::vector<LocalRow> rawQuery(const QString &sql, const std::vector<SqlValue> &arguments) override
    {
        lastSql = sql;
        lastArguments = arguments;
        return answer;
    }
    std::vector<LocalRow> answer;
    QString lastSql;
    std::vector<SqlValue> lastArguments;
};

// The coroutine counterpart of FakeRunner. It takes its parameters by value, so they live in the
// coroutine's frame and not in the caller's; the arguments are not kept.
class FakeAsyncRunner : public AsyncQueryRunner
{
public:
    QCoro::Task<std::vector<LocalRow>> rawQuery(QString sql, std::vector<SqlValue>) override
    {
        lastSql = sql;
        const std::vector<LocalRow> rows = answer; // co_return of the member itself would move it out
        co_return rows;
    }
    std::vector<LocalRow> answer;
    QString lastSql;
};

} // namespace

// Lets Outcome be a column type of QTest::addColumn() and QFETCH. The macro has to stand outside
// any namespace and before the first such use.
Q_DECLARE_METATYPE(Outcome)

class RecordKitTest : public QObject
{
    Q_OBJECT

private slots:
    void serverRules_data();
    void serverRules();
    void localRules_data();
    void localRules();
    void dateTimeText_data();
    void dateTimeText();
    void jsonNumbers_data();
    void jsonNumbers();
    void roundTripKeepsEveryKind();
    void columnMapsAndNames();
    void failureNamesNoValue();
    void primaryKeyById_data();
    void primaryKeyById();
    void asyncPrimaryKeyById();
    void cellsFeedTheSameRules();
    void qDateTimeForDisplay();
};

void RecordKitTest::serverRules_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("localColumn");
    QTest::addColumn<Outcome>("expect");

    // The local column defaults to the server's name; it is given separately for the renamed
    // column and for the row that checks an unknown key.
    const auto row = [](const char *name, const char *column, const QString &json, Outcome expect, const char *localColumn = nullptr) {
        QTest::newRow(name) << QString::fromLatin1(column) << json << QString::fromLatin1(localColumn ? localColumn : column) << expect;
    };
    const auto text = [](const char *s) {
        return SqlValue::text(QString::fromUtf8(s));
    };

    row("id missing", "id", absent, fails("type"));
    row("id a number", "id", "5", fails("type"));
    // Text is not coerced: a number, truth value or list in a text column is a type failure,
    // whether the column is optional or not.
    row("required text", "req_text", "\"a\"", ok(text("a")));
    row("required text missing", "req_text", absent, fails("type"));
    row("required text null", "req_text", "null", fails("type"));
    row("required text a number", "req_text", "5", fails("type"));
    row("optional text missing", "opt_text", absent, ok({}));
    row("optional text null", "opt_text", "null", ok({}));
    row("optional text a truth value", "opt_text", "true", fails("type"));
    row("optional text a list", "opt_text", "[\"a\"]", fails("type"));

    // Wholeness is judged by value, not by spelling: 12, 12.0 and 1.2e1 all store integer 12,
    // while 12.5 is refused and not rounded.
    row("whole number", "req_whole", "12", ok(SqlValue::integer(12)));
    row("whole number written 12.0", "req_whole", "12.0", ok(SqlValue::integer(12)));
    row("whole number written 1.2e1", "req_whole", "1.2e1", ok(SqlValue::integer(12)));
    row("whole number negative", "req_whole", "-7", ok(SqlValue::integer(-7)));
    // The largest 64-bit value has to arrive exactly; passing through a double would round it up
    // to 2^63, which no longer fits.
    row("whole number largest", "req_whole", "9223372036854775807", ok(SqlValue::integer(std::numeric_limits<qint64>::max())));
    row("whole number with a fraction", "req_whole", "12.5", fails("type"));
    // About 1.0e19 exceeds the limit of about 9.2e18 and fails; it is not clamped.
    row("whole number beyond 64 bits", "req_whole", "1e19", fails("type"));
    row("whole number as text", "req_whole", "\"12\"", fails("type"));
    row("whole number as truth value", "req_whole", "true", fails("type"));
    row("whole number null", "req_whole", "null", fails("type"));
    row("optional whole number null", "opt_whole", "null", ok({}));
    row("optional whole number with a fraction", "opt_whole", "3.5", fails("type"));

    row("real", "req_real", "12.5", ok(SqlValue::real(12.5)));
    // Stored as real even when written whole, so the stored type follows the column.
    row("real written as a whole number", "req_real", "12", ok(SqlValue::real(12.0)));
    row("real written 1.2e1", "req_real", "1.2e1", ok(SqlValue::real(12.0)));
    row("real as text", "req_real", "\"1.5\"", fails("type"));
    row("real missing", "req_real", absent, fails("type"));
    row("optional real negative whole", "opt_real", "-26", ok(SqlValue::real(-26.0)));
    row("optional real missing", "opt_real", absent, ok({}));
    row("optional real a truth value", "opt_real", "false", fails("type"));

    // From the server only JSON true and false count as truth values here, stored as 1 and 0. The
    // numbers 1 and 0 are refused, and so is null in a required column, although a local null
    // reads as false.
    row("truth true", "req_truth", "true", ok(SqlValue::integer(1)));
    row("truth false", "req_truth", "false", ok(SqlValue::integer(0)));
    row("truth sent as 1", "req_truth", "1", fails("type"));
    row("truth sent as 0", "req_truth", "0", fails("type"));
    row("truth as text", "req_truth", "\"true\"", fails("type"));
    row("truth null", "req_truth", "null", fails("type"));
    row("optional truth null", "opt_truth", "null", ok({}));
    row("optional truth false", "opt_truth", "false", ok(SqlValue::integer(0)));
    row("optional truth sent as 1", "opt_truth", "1", fails("type"));

    // An offset is turned into UTC: 08:30 at +02:00 is 06:30, written with Z and at least three
    // fraction digits.
    row("date-time with offset", "req_date", "\"2024-05-01T08:30:00+02:00\"", ok(text("2024-05-01T06:30:00.000Z")));
    // Text that cannot be read as a date is a format failure; a value that is not text at all is a
    // type failure.
    row("date-time a word", "req_date", "\"yesterday\"", fails("format"));
    row("date-time empty text", "req_date", "\"\"", fails("format"));
    row("date-time zone without time", "req_date", "\"2025-03-01Z\"", fails("format"));
    row("date-time a number", "req_date", "5", fails("type"));
    row("date-time null", "req_date", "null", fails("type"));
    // Unreadable text in an optional date becomes null, so the rest of the row is still taken. A
    // number, three rows below, still fails.
    row("optional date-time a word", "opt_date", "\"yesterday\"", ok({}));
    row("optional date-time empty text", "opt_date", "\"\"", ok({}));
    row("optional date-time 31/12/2025", "opt_date", "\"31/12/2025\"", ok({}));
    row("optional date-time a number", "opt_date", "12345", fails("type"));
    // A day without a zone becomes midnight without a Z; it is not treated as UTC.
    row("optional date-time a day", "opt_date", "\"2025-03-01\"", ok(text("2025-03-01T00:00:00.000")));
    row("optional date-time missing", "opt_date", absent, ok({}));

    // Lists are stored as compact JSON text in one column, and "[]" is kept apart from null.
    row("list", "opt_list", "[\"a\",\"b\"]", ok(text("[\"a\",\"b\"]")));
    row("list empty", "opt_list", "[]", ok(text("[]")));
    row("list null", "opt_list", "null", ok({}));
    row("list missing", "opt_list", absent, ok({}));
    row("list sent as a text", "opt_list", "\"a\"", fails("type"));
    row("list holding a number", "opt_list", "[\"a\",1]", fails("type"));
    row("list sent as an object", "opt_list", "{}", fails("type"));

    // The value is looked up under "class" but appears in the local row under "grade".
    row("renamed column read from its server name", "class", "\"B\"", ok(text("B")), "grade");
    row("renamed column missing", "class", absent, ok({}), "grade");
    // An unknown key is ignored whatever it holds, so the check looks at req_text, which must
    // still have its base value.
    row("column the record does not name", "extra", "[1,2]", ok(text("t")), "req_text");
}

void RecordKitTest::serverRules()
{
    QFETCH(QString, column);
    QFETCH(QString, json);
    QFETCH(QString, localColumn);
    QFETCH(Outcome, expect);

    QJsonObject row = baseServerRow();
    if (json == absent)
        row.remove(column);
    else
        row.insert(column, jsonValue(json));

    LocalRow local;
    bool namedColumn = false;
    const QString failure = failureOf(
        [&] {
            local = probe().localRowFromServerJson(row);
        },
        column, namedColumn);
    // This catches both directions: an unexpected success gives an empty text, and an unexpected
    // failure gives a kind where none was expected.
    QCOMPARE(failure, expect.failure);
    if (!failure.isEmpty()) {
        QVERIFY2(namedColumn, "the failure names the record and the server column");
        return;
    }
    QCOMPARE(local.value(localColumn), expect.value);
    // A server row brings no local key, so neither the local row nor the struct converted from the
    // same JSON may have one.
    QVERIFY(!local.contains(u"_local_id"));
    QVERIFY(!probe().fromServerJson(row).primaryKey.has_value());
}

void RecordKitTest::localRules_data()
{
    QTest::addColumn<QString>("column");
    // Two kinds of nothing are needed: an empty optional leaves the column out of the row, while
    // an optional holding a null SqlValue stores a null.
    QTest::addColumn<std::optional<SqlValue>>("stored");
    QTest::addColumn<Outcome>("expect");

    const auto row = [](const char *name, const char *column, std::optional<SqlValue> stored, Outcome expect) {
        QTest::newRow(name) << QString::fromLatin1(column) << stored << expect;
    };
    const auto text = [](const char *s) {
        return SqlValue::text(QString::fromUtf8(s));
    };
    const std::optional<SqlValue> missing;

    row("id null", "id", SqlValue(), fails("type"));
    row("id missing", "id", missing, fails("type"));
    row("required text a number", "req_text", SqlValue::integer(5), fails("type"));
    row("optional text null", "opt_text", SqlValue(), ok({}));
    row("whole number", "req_whole", SqlValue::integer(3), ok(SqlValue::integer(3)));
    // As with JSON, a real without a fraction is taken as a whole number; the text "12" is not
    // parsed.
    row("whole number stored as integral real", "req_whole", SqlValue::real(12.0), ok(SqlValue::integer(12)));
    row("whole number stored with a fraction", "req_whole", SqlValue::real(12.5), fails("type"));
    row("whole number stored as text", "req_whole", text("12"), fails("type"));
    row("whole number null", "req_whole", SqlValue(), fails("type"));
    // An integer in a real column is widened, so it is written back as real 12.0.
    row("real stored as integer", "req_real", SqlValue::integer(12), ok(SqlValue::real(12.0)));
    row("real stored as text", "req_real", text("1.5"), fails("type"));
    row("optional real null", "opt_real", SqlValue(), ok({}));

    row("truth 1", "req_truth", SqlValue::integer(1), ok(SqlValue::integer(1)));
    row("truth 0", "req_truth", SqlValue::integer(0), ok(SqlValue::integer(0)));
    // Local truth values are read leniently, unlike the server's: 1 is true, while 2, null, a
    // missing column and the text "1" read as false without a failure.
    row("truth 2", "req_truth", SqlValue::integer(2), ok(SqlValue::integer(0)));
    row("truth null reads false", "req_truth", SqlValue(), ok(SqlValue::integer(0)));
    row("truth missing reads false", "req_truth", missing, ok(SqlValue::integer(0)));
    row("truth text reads false", "req_truth", text("1"), ok(SqlValue::integer(0)));
    // An optional truth value keeps null as null, but 2 still reads as false and is written back
    // as 0.
    row("optional truth null stays null", "opt_truth", SqlValue(), ok({}));
    row("optional truth 1", "opt_truth", SqlValue::integer(1), ok(SqlValue::integer(1)));
    row("optional truth 2", "opt_truth", SqlValue::integer(2), ok(SqlValue::integer(0)));

    // All six fraction digits survive, since the last microsecond digit is set; shorter fractions
    // are written with three.
    row("date-time with microseconds", "req_date", text("2024-05-01T06:30:00.000001Z"), ok(text("2024-05-01T06:30:00.000001Z")));
    row("date-time a word", "req_date", text("soon"), fails("format"));
    row("date-time a number", "req_date", SqlValue::integer(5), fails("type"));
    row("date-time null", "req_date", SqlValue(), fails("type"));
    // The same leniency as for server rows: unreadable text becomes null, a stored number fails.
    row("optional date-time a word", "opt_date", text("soon"), ok({}));
    row("optional date-time a number", "opt_date", SqlValue::real(5), fails("type"));

    row("list", "opt_list", text("[\"a\",\"b\"]"), ok(text("[\"a\",\"b\"]")));
    row("list empty", "opt_list", text("[]"), ok(text("[]")));
    row("list null", "opt_list", SqlValue(), ok({}));
    // Unlike an optional date, an optional list does not turn unreadable text into null: text that
    // is not a JSON array of texts is a format failure, and a value that is not text is a type
    // failure.
    row("list text not JSON", "opt_list", text("x"), fails("format"));
    row("list text holding a number", "opt_list", text("[1]"), fails("format"));
    row("list text an object", "opt_list", text("{}"), fails("format"));
    row("list stored as a number", "opt_list", SqlValue::integer(5), fails("type"));

    // fromLocalRow() insists on an integer key; a null, a missing column and the text "7" each
    // fail under the name _local_id.
    row("local id null", "_local_id", SqlValue(), fails("type"));
    row("local id missing", "_local_id", missing, fails("type"));
    row("local id as text", "_local_id", text("7"), fails("type"));
}

void RecordKitTest::localRules()
{
    QFETCH(QString, column);
    QFETCH(std::optional<SqlValue>, stored);
    QFETCH(Outcome, expect);

    const Probe base = probe().fromServerJson(baseServerRow());
    LocalRow row;
    row.append(QStringLiteral("_local_id"), SqlValue::integer(7));
    // toLocalRow() leaves the key out, so the one appended above is not doubled.
    for (const auto &[c, v] : probe().toLocalRow(base))
        row.append(c, v);
    // The row is rebuilt, which keeps the column order: the target is replaced where it stands, or
    // skipped when stored is empty.
    LocalRow patched;
    for (const auto &[c, v] : row) {
        if (c != column)
            patched.append(c, v);
        else if (stored)
            patched.append(c, *stored);
    }

    Probe read;
    bool namedColumn = false;
    const QString failure = failureOf(
        [&] {
            read = probe().fromLocalRow(patched);
        },
        column, namedColumn);
    QCOMPARE(failure, expect.failure);
    if (!failure.isEmpty()) {
        QVERIFY2(namedColumn, "the failure names the record and the local column");
        return;
    }
    QCOMPARE(read.primaryKey, std::optional<qint64>(7));
    // The field is compared by writing it back, so one expected value serves every kind. For
    // example, a stored truth value of 2 is read as false and written as 0.
    QCOMPARE(probe().toLocalRow(read).value(column), expect.value);
}

void RecordKitTest::dateTimeText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written"); // empty: the parse refuses the text

    const auto row = [](const char *input, const char *written) {
        // The input doubles as the row's name, which is why the empty text at the end is added by
        // hand with a name of its own.
        QTest::newRow(input) << QString::fromUtf8(input) << QString::fromUtf8(written);
    };
    row("2024-05-02", "2024-05-02T00:00:00.000");
    row("2024-05-01T08:30:00+02:00", "2024-05-01T06:30:00.000Z");
    // Moving to UTC may change the day: 23:30 at -02:00 is 01:30 on the next one.
    row("2024-05-01T23:30:00-02:00", "2024-05-02T01:30:00.000Z");
    // A comma may start the fraction and a space may precede the offset: 06:30 plus 1:30 is 08:00,
    // and ,25 is written .250.
    row("2024-05-01T06:30:00,25 -0130", "2024-05-01T08:00:00.250Z");
    // Digits past the sixth are cut off, not rounded, or the last digit would be 7.
    row("2024-05-01T06:30:00.123456789Z", "2024-05-01T06:30:00.123456Z");
    row("2024-05-01T06:30:00.5", "2024-05-01T06:30:00.500");
    row("2025-03-01 08:00:00.5Z", "2025-03-01T08:00:00.500Z");
    // Minutes and seconds may be left out, and the compact form below needs no separators.
    row("2024-05-01T06", "2024-05-01T06:00:00.000");
    row("2024-05-01T06:30z", "2024-05-01T06:30:00.000Z");
    row("20240501T063015", "2024-05-01T06:30:15.000");
    row("2024-05-01T06:30:00+05", "2024-05-01T01:30:00.000Z");
    row("2024-02-29", "2024-02-29T00:00:00.000");
    // One microsecond before 1970: the fraction must still count forward from the second when the
    // instant lies before the epoch.
    row("1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z");
    row("0001-01-01", "0001-01-01T00:00:00.000");
    // Years outside the four-digit form are written with a sign and six digits, negative years
    // included.
    row("+012345-06-01T00:00:00Z", "+012345-06-01T00:00:00.000Z");
    row("-000044-03-15", "-000044-03-15T00:00:00.000");
    // 2023 has no 29 February. Out-of-range parts here and below are refused, not carried over
    // into the next month, day or hour.
    row("2023-02-29", "");
    row("2024-13-01", "");
    row("2024-05-01T24:00", "");
    row("2024-05-01T12:60", "");
    row("2025-03-01Z", "");
    row("2024-05-01T06:30:00.", "");
    // A trailing space is refused, so input is not trimmed.
    row("2024-05-01T06:30:00Z ", "");
    row("2024-05-01T", "");
    row("2024-5-1", "");
    row("999999-01-01", "");
    row("31/12/2025", "");
    row("yesterday", "");
    row("empty", "");
    QTest::newRow("empty text") << QString() << QString();
}

void RecordKitTest::dateTimeText()
{
    QFETCH(QString, input);
    QFETCH(QString, written);

    const std::optional<DateTime> parsed = DateTime::parse(input);
    if (written.isEmpty()) {
        // Both entry points must agree on what is refused: parse() returns nothing and
        // parseStrict() throws.
        QVERIFY(!parsed);
        QVERIFY_THROWS_EXCEPTION(DateTimeFormatError, DateTime::parseStrict(input));
        return;
    }
    // QVERIFY returns from the test on failure, so the optional is not dereferenced empty below.
    QVERIFY(parsed);
    QCOMPARE(parsed->toIsoText(), written);
    // The written text reads back to the same instant and mark.
    QCOMPARE(DateTime::parseStrict(written), *parsed);
}

void RecordKitTest::jsonNumbers_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<double>("value");
    // The 64-bit value, present only when the number is whole and in range; the column before it
    // holds the nearest double.
    QTest::addColumn<std::optional<qint64>>("exact");

    QTest::newRow("12") << "12" << 12.0 << std::optional<qint64>(12);
    QTest::newRow("12.0") << "12.0" << 12.0 << std::optional<qint64>(12);
    QTest::newRow("-0.0") << "-0.0" << 0.0 << std::optional<qint64>(0);
    QTest::newRow("12.5") << "12.5" << 12.5 << std::optional<qint64>();
    // The double cannot hold 2^53 + 1 and ends in 992, while exact keeps 993. This is why a cell
    // carries both.
    QTest::newRow("2^53 + 1 exact") << "9007199254740993" << 9007199254740992.0 << std::optional<qint64>(9007199254740993);
    QTest::newRow("int64 min") << "-9223372036854775808" << -9223372036854775808.0 << std::optional<qint64>(std::numeric_limits<qint64>::min());
    // One more than the largest 64-bit integer: a double holds it, but exact must stay empty.
    QTest::newRow("2^63") << "9223372036854775808" << 9223372036854775808.0 << std::optional<qint64>();
    QTest::newRow("1e300") << "1e300" << 1e300 << std::optional<qint64>();
}

void RecordKitTest::jsonNumbers()
{
    QFETCH(QString, json);
    QFETCH(double, value);
    QFETCH(std::optional<qint64>, exact);

    const JsonCell cell = JsonCell::fromJson(jsonValue(json));
    QCOMPARE(cell.type(), JsonCell::Type::number);
    // QCOMPARE compares doubles with a tolerance, so it is the next check that tells neighbouring
    // whole numbers apart.
    QCOMPARE(cell.asNumber().value, value);
    QCOMPARE(cell.asNumber().exact, exact);
}

void RecordKitTest::roundTripKeepsEveryKind()
{
    QJsonObject row = baseServerRow();
    row.insert(QStringLiteral("req_date"), QStringLiteral("2024-05-01T08:30:00.123456+02:00"));
    // The inner quotes and the empty item have to survive being escaped into one JSON text and
    // read back.
    row.insert(QStringLiteral("opt_list"), jsonValue(QStringLiteral("[\"a\", \"b \\\"c\\\"\", \"\"]")));
    const Probe fromServer = probe().fromServerJson(row);
    // The last argument marks UTC: true here after the offset is applied, false for the bare day
    // below.
    QCOMPARE(fromServer.reqDate, DateTime::fromFields(2024, 5, 1, 6, 30, 0, 123456, true));
    QCOMPARE(fromServer.optDate, DateTime::fromFields(2024, 5, 2, 0, 0, 0, 0, false));
    QCOMPARE(fromServer.optList, (QStringList { "a", "b \"c\"", "" }));
    QCOMPARE(fromServer.grade, QStringLiteral("g"));

    const LocalRow local = probe().toLocalRow(fromServer);
    // Exactly the 13 fields in traits order, with the local name "grade" and no _local_id.
    QCOMPARE(local.columns(),
        (std::vector<QString> { "id", "req_text", "opt_text", "req_whole", "opt_whole", "req_real", "opt_real", "req_truth", "opt_truth", "req_date",
            "opt_date", "opt_list", "grade" }));

    LocalRow stored { { QStringLiteral("_local_id"), SqlValue::integer(42) } };
    for (const auto &[c, v] : local)
        stored.append(c, v);
    Probe back = probe().fromLocalRow(stored);
    QCOMPARE(back.primaryKey, std::optional<qint64>(42));
    // The server record has no key and equality includes it, so it is cleared before the
    // comparison.
    back.primaryKey.reset();
    QCOMPARE(back, fromServer);

    // A set primaryKey is never written.
    back.primaryKey = 42;
    QCOMPARE(probe().toLocalRow(back), local);
}

void RecordKitTest::columnMapsAndNames()
{
    // Held as the base type, so the lookups are checked through the interface that code without
    // the record type uses.
    const RecordAdapter &a = probe();
    QCOMPARE(a.viewName(), QStringLiteral("probe_list"));
    QCOMPARE(a.tableName(), QStringLiteral("Probe"));
    // This list uses the server's names, so it ends in "class", not "grade".
    QCOMPARE(a.selectList(), QStringLiteral("id,req_text,opt_text,req_whole,opt_whole,req_real,opt_real,req_truth,opt_truth,req_date,opt_date,opt_list,class"));

    QCOMPARE(a.serverColumns().size(), std::size_t(13));
    QCOMPARE(a.serverColumns().back().field, QStringLiteral("grade"));
    QCOMPARE(a.serverColumns().back().column, QStringLiteral("class"));

    const std::vector<LocalColumn> &local = a.localColumns();
    // One more than the server columns, because _local_id comes first. Local positions are
    // therefore shifted by one: optList is field 11 but local column 12.
    QCOMPARE(local.size(), std::size_t(14));
    QCOMPARE(local[0].field, QStringLiteral("primaryKey"));
    QCOMPARE(local[0].column, QStringLiteral("_local_id"));
    QCOMPARE(local[0].type, FieldKind::wholeNumber);
    QCOMPARE(local[12].column, QStringLiteral("opt_list"));
    // A list column is flagged as a list while its type is text, matching the JSON text it is
    // stored as.
    QVERIFY(local[12].list);
    QCOMPARE(local[12].type, FieldKind::text);
    QCOMPARE(local[13].column, QStringLiteral("grade"));
    for (const LocalColumn &c : local) {
        QVERIFY(!c.association);
        QCOMPARE(c.list, c.field == QLatin1String("optList"));
    }
    for (const ServerColumn &c : a.serverColumns())
        QVERIFY(!c.association);

    QCOMPARE(a.fields()[3].kind, FieldKind::wholeNumber);
    QVERIFY(a.fields()[3].required);
    QVERIFY(!a.fields()[4].required);
    QCOMPARE(a.serverColumnOf(u"grade"), std::optional<QString>(QStringLiteral("class")));
    QCOMPARE(a.localColumnOf(u"grade"), std::optional<QString>(QStringLiteral("grade")));
    QCOMPARE(a.localColumnOf(u"primaryKey"), std::optional<QString>(QStringLiteral("_local_id")));
    // Lookups go by exact field name; a text that is not one gives an empty result and is not
    // handed back as a column.
    QCOMPARE(a.localColumnOf(u"req_text; DROP TABLE Probe"), std::optional<QString>());
    // This lookup goes by server name, so "class" gives 12 and the local name "grade" gives
    // nothing.
    QCOMPARE(a.serverFieldIndex("class"), std::optional<std::size_t>(12));
    QCOMPARE(a.serverFieldIndex("grade"), std::optional<std::size_t>());
    QCOMPARE(quoteSqlIdentifier(QStringLiteral("no")), QStringLiteral("\"no\""));
    // A quote inside the name is doubled, so a"b stays one identifier.
    QCOMPARE(quoteSqlIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

void RecordKitTest::failureNamesNoValue()
{
    QJsonObject row = baseServerRow();
    // The value is easy to recognize, and comparing the whole sentence proves that it describes
    // only the kind received.
    row.insert(QStringLiteral("req_whole"), QStringLiteral("secret-4711"));
    try {
        (void)probe().fromServerJson(row);
        QFAIL("converted");
    } catch (const TypeFailure &e) {
        QCOMPARE(e.sentence(), QStringLiteral("Probe.req_whole: expected whole number, got text"));
        QCOMPARE(e.kind(), FieldKind::wholeNumber);
    }
    // Starting again from the base row keeps the earlier bad value from causing the next failure.
    row = baseServerRow();
    row.remove(QStringLiteral("req_real"));
    // This makes sure that a TypeFailure is thrown, since the try block below would pass silently
    // without one. That block then reads the sentence through the base type.
    QVERIFY_THROWS_EXCEPTION(TypeFailure, (void)probe().fromServerJson(row));
    try {
        (void)probe().fromServerJson(row);
    } catch (const RecordFailure &e) {
        QCOMPARE(e.sentence(), QStringLiteral("Probe.req_real: required real number is missing"));
    }
    row = baseServerRow();
    row.insert(QStringLiteral("req_date"), QStringLiteral("secret-4711"));
    try {
        (void)probe().fromServerJson(row);
        QFAIL("converted");
    } catch (const FormatFailure &e) {
        QCOMPARE(e.sentence(), QStringLiteral("Probe.req_date: text is not a valid date-time"));
    }
}

void RecordKitTest::primaryKeyById_data()
{
    QTest::addColumn<std::vector<LocalRow>>("answer");
    QTest::addColumn<std::optional<qint64>>("key");
    QTest::addColumn<bool>("fails");

    const LocalRow hit { { QStringLiteral("_local_id"), SqlValue::integer(7) }, { QStringLiteral("id"), SqlValue::text(QStringLiteral("p1")) } };
    QTest::newRow("no rows") << std::vector<LocalRow> {} << std::optional<qint64>() << false;
    // A row with no columns counts as not found, whereas a row whose _local_id is null or text is
    // an error, as the last two rows show.
    QTest::newRow("one row without columns") << std::vector<LocalRow> { LocalRow() } << std::optional<qint64>() << false;
    QTest::newRow("stored row") << std::vector<LocalRow> { hit } << std::optional<qint64>(7) << false;
    QTest::newRow("key as text") << std::vector<LocalRow> { LocalRow { { QStringLiteral("_local_id"), SqlValue::text(QStringLiteral("7")) } } }
                                 << std::optional<qint64>() << true;
    QTest::newRow("key null") << std::vector<LocalRow> { LocalRow { { QStringLiteral("_local_id"), SqlValue() } } } << std::optional<qint64>() << true;
}

void RecordKitTest::primaryKeyById()
{
    QFETCH(std::vector<LocalRow>, answer);
    QFETCH(std::optional<qint64>, key);
    QFETCH(bool, fails);

    FakeRunner runner;
    runner.answer = answer;
    // The record comes from the server and has no key yet, so the lookup has to go by its id.
    const Probe record = probe().fromServerJson(baseServerRow());
    if (fails) {
        QVERIFY_THROWS_EXCEPTION(TypeFailure, (void)probe().primaryKeyById(record, runner));
    } else {
        QCOMPARE(probe().primaryKeyById(record, runner), key);
    }
    // Checked after failures too, because the query runs before its answer is judged. The text is
    // compared exactly, leading spaces and backquotes included.
    QCOMPARE(runner.lastSql, QStringLiteral("        SELECT * FROM `Probe` WHERE id = ? LIMIT 1"));
    // The id travels as a bound argument and not inside the SQL. The extra parentheses keep the
    // braces' contents as one macro argument.
    QCOMPARE(runner.lastArguments, (std::vector<SqlValue> { SqlValue::text(QStringLiteral("p1")) }));
}

void RecordKitTest::asyncPrimaryKeyById()
{
    FakeAsyncRunner runner;
    runner.answer = { LocalRow { { QStringLiteral("_local_id"), SqlValue::integer(9) } } };
    const Probe record = probe().fromServerJson(baseServerRow());
    // waitFor() blocks until the task is done, so the local runner and record outlive the
    // coroutine that uses them.
    QCOMPARE(QCoro::waitFor(probe().primaryKeyById(record, runner)), std::optional<qint64>(9));
    QCOMPARE(runner.lastSql, probe().primaryKeyQuery());
}

void RecordKitTest::cellsFeedTheSameRules()
{
    // What a page parser hands over: one cell per field, in field order.
    std::vector<JsonCell> cells { JsonCell::string("p1"), JsonCell::string("t"), JsonCell(), JsonCell::real(4.0), JsonCell::null(), JsonCell::integer(3),
        JsonCell(), JsonCell::boolean(true), JsonCell(), JsonCell::string("2024-05-01T06:30:00Z"), JsonCell::string("no date"), JsonCell::stringList({ "a" }),
        JsonCell() };
    // A default cell means missing and JsonCell::null() an explicit null; optional fields take
    // either. Real 4.0 fits the whole-number field at index 3, and integer 3 the real field at
    // index 5.
    const LocalRow row = probe().localRowFromCells(cells);
    QCOMPARE(row.value(u"req_whole"), SqlValue::integer(4));
    QCOMPARE(row.value(u"req_real"), SqlValue::real(3.0));
    QCOMPARE(row.value(u"opt_date"), SqlValue());
    QCOMPARE(row.value(u"opt_list"), SqlValue::text(QStringLiteral("[\"a\"]")));

    // Index 7 is reqTruth, which refuses the number 1 from a cell just as it does from JSON.
    cells[7] = JsonCell::integer(1);
    QVERIFY_THROWS_EXCEPTION(TypeFailure, (void)probe().localRowFromCells(cells));
    // Twelve cells for thirteen fields is a caller's mistake, hence StateError. Cell 7 is still
    // bad, so this also shows that the count is checked before that cell is converted.
    cells.pop_back();
    QVERIFY_THROWS_EXCEPTION(StateError, (void)probe().localRowFromCells(cells));
}

void RecordKitTest::qDateTimeForDisplay()
{
    const DateTime utc = DateTime::fromFields(2024, 5, 1, 6, 30, 0, 123456, true);
    // QDateTime keeps milliseconds, so 123456 microseconds become 123; this direction loses
    // precision.
    QCOMPARE(utc.toQDateTime(), QDateTime(QDate(2024, 5, 1), QTime(6, 30, 0, 123), Qt::UTC));
    const DateTime local = DateTime::fromFields(2024, 5, 2, 0, 0, 0, 0, false);
    // A value without a zone mark is shown as local time, and converting it back leaves it
    // unmarked.
    QCOMPARE(local.toQDateTime(), QDateTime(QDate(2024, 5, 2), QTime(0, 0), Qt::LocalTime));
    QCOMPARE(DateTime::fromQDateTime(local.toQDateTime()), local);
    // 7200 seconds is two hours, so 08:30 becomes 06:30 marked as UTC.
    QCOMPARE(DateTime::fromQDateTime(QDateTime(QDate(2024, 5, 1), QTime(8, 30), Qt::OffsetFromUTC, 7200)), DateTime::fromFields(2024, 5, 1, 6, 30, 0, 0, true));
}

QTEST_GUILESS_MAIN(RecordKitTest)
#include "record_kit_test.moc"
