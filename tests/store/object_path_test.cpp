/*
 * Checks which object paths may become file paths below a local folder, both as text and against
 * links on the disk. The table test puts each path through isSafe and localFile and demands the
 * same verdict from both. The link test builds a real folder, because text alone cannot show where
 * a link leads.
 */
#include "store/object_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vorda;

class ObjectPathTest : public QObject
{
    Q_OBJECT

private slots:
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "u1/face.png" << true;
        QTest::newRow("deep, blanks and accents") << "a/b c/Müller.jpeg" << true;
        // Only a whole segment of dots is refused, so a name that merely begins with two dots
        // passes. Likewise the next two rows only resemble device names: console is longer than
        // CON, and COM lacks its digit.
        QTest::newRow("dots inside a name") << "u1/..face.png" << true;
        QTest::newRow("reserved word inside a name") << "u1/console.png" << true;
        QTest::newRow("port without a number") << "u1/COM.png" << true;
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("parent inside") << "a/../b" << false;
        QTest::newRow("current") << "a/./b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive") << "C:x" << false;
        QTest::newRow("stream") << "u1/face.png:hidden" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty segment") << "a//b" << false;
        QTest::newRow("leading slash") << "/etc/passwd" << false;
        QTest::newRow("trailing slash") << "u1/" << false;
        QTest::newRow("new line") << "u1/a\nb.png" << false;
        QTest::newRow("delete") << QStringLiteral("u1/a\x7f.png") << false;
        // Windows reserves these names in any folder, in either case and with any extension, so
        // the part before the dot decides.
        QTest::newRow("device") << "u1/CON" << false;
        QTest::newRow("device with extension") << "u1/nul.txt" << false;
        QTest::newRow("device in lower case, blank before the dot") << "aux .png" << false;
        QTest::newRow("numbered port") << "u1/com1.png" << false;
        QTest::newRow("printer port as a folder") << "LPT9/face.png" << false;
        // Windows also takes the superscript digits 1 to 3 as port numbers.
        QTest::newRow("port with superscript") << QStringLiteral("u1/COM\u00b9.png") << false;
        QTest::newRow("console input") << "CONIN$" << false;
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(ObjectPath::isSafe(path), safe);

        QTemporaryDir dir;
        const std::optional<QString> file = ObjectPath::localFile(dir.path(), path);
        QCOMPARE(file.has_value(), safe);
        if (file)
            QCOMPARE(*file, QDir::cleanPath(dir.path() + "/" + path));
        QVERIFY(QDir(dir.path()).isEmpty()); // nothing made on the way
    }

    // A segment is a single name, so a slash that is fine in a path is refused here.
    void segments_data()
    {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<bool>("safe");
        QTest::newRow("name") << "people-pictures" << true;
        QTest::newRow("two segments") << "a/b" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("device") << "prn" << false;
    }
    void segments()
    {
        QFETCH(QString, segment);
        QFETCH(bool, safe);
        QCOMPARE(ObjectPath::isSafeSegment(segment), safe);
    }

    // A link on the disk must not lead a read or a write out of the folder.
    void linksMustStayInside()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString folder = dir.filePath("seen");
        QVERIFY(QDir().mkpath(folder + "/inner"));
        QVERIFY(QFile::link(elsewhere.path(), folder + "/out"));
        QVERIFY(QFile::link(folder + "/inner", folder + "/in"));
        // The target of this link does not exist, but it would lie outside the folder.
        QVERIFY(QFile::link(elsewhere.filePath("gone"), folder + "/broken"));

        QVERIFY(!ObjectPath::localFile(folder, "out/face.png"));
        QVERIFY(!ObjectPath::localFile(folder, "out"));
        QVERIFY(!ObjectPath::localFile(folder, "broken/face.png"));
        // A link that stays inside is accepted, and the path comes back as asked for, through in
        // and not resolved to inner.
        QCOMPARE(ObjectPath::localFile(folder, "in/face.png"), std::optional<QString>(folder + "/in/face.png"));
        // Folders missing on the way are no reason to refuse.
        QCOMPARE(ObjectPath::localFile(folder, "inner/new/face.png"), std::optional<QString>(folder + "/inner/new/face.png"));
        // The folder itself need not exist yet.
        QCOMPARE(ObjectPath::localFile(dir.filePath("later"), "u1/a.png"), std::optional<QString>(dir.filePath("later") + "/u1/a.png"));
    }

    void printableHidesControlCharacters()
    {
        // Each control character becomes one question mark, so the text stays on a single line and
        // keeps its length.
        QCOMPARE(ObjectPath::printable("u1/a\nb\tc.png"), QStringLiteral("u1/a?b?c.png"));
    }
};

QTEST_GUILESS_MAIN(ObjectPathTest)
#include "object_path_test.moc"
