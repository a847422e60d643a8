#include "app/env.h"
#include "app/vorda_mark_variant.h"
#include "enum_text.h"
#include "state_error.h"

#include <QFile>
#include <QTest>

using namespace vorda;

class EnvTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Env::clearForTests();
    }

    void readingBeforeSelectionIsAStateError_data()
    {
        QTest::addColumn<int>("reader");
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(QStringLiteral("value %1").arg(i))) << i;
    }
    void readingBeforeSelectionIsAStateError()
    {
        QFETCH(int, reader);
        try {
            switch (reader) {
            case 0:
                (void)Env::name();
                break;
            case 1:
                (void)Env::backendBase();
                break;
            case 2:
                (void)Env::publicKey();
                break;
            case 3:
                (void)Env::siteBase();
                break;
            default:
                (void)Env::updateBase();
            }
            QFAIL("no state error");
        } catch (const StateError &e) {
            QCOMPARE(e.sentence(), QStringLiteral("Env not selected: call Env.useDev() or Env.useProd() first."));
        }
    }

    void theBuildSelectsItsOwnEnvironmentOnly()
    {
        if (Env::isDevBuild()) {
            QVERIFY_THROWS_EXCEPTION(StateError, Env::useProd());
            QVERIFY(!Env::isSelected());
            Env::useDev();
            QCOMPARE(Env::name(), QStringLiteral("devl"));
            QCOMPARE(Env::backendBase(), QStringLiteral("http://127.0.0.1:54321"));
            QCOMPARE(Env::updateBase(), QString());
            QVERIFY(!Env::publicKey().isEmpty());
            QVERIFY(Env::siteBase().startsWith(QStringLiteral("https://")));
        } else {
            QVERIFY_THROWS_EXCEPTION(StateError, Env::useDev());
            Env::useProd();
            QVERIFY(!Env::name().isEmpty());
        }
    }

    void theBackendAddressIsNotPlainTextInTheBinary()
    {
        Env::isDevBuild() ? Env::useDev() : Env::useProd();
        QFile binary(QStringLiteral(VORDA_APP_BINARY));
        QVERIFY2(binary.open(QIODevice::ReadOnly), qPrintable(binary.fileName()));
        const QByteArray bytes = binary.readAll();
        QVERIFY(bytes.size() > 1000);
        for (const QString &value : { Env::backendBase(), Env::publicKey(), Env::siteBase() }) {
            QVERIFY2(!bytes.contains(value.toUtf8()), qPrintable(value));
            QVERIFY2(!bytes.contains(value.toUtf8().mid(value.size() / 2)), qPrintable(value));
        }
    }

    void editionTextForm()
    {
        QCOMPARE(enumText(VordaMarkVariant::inspect), QStringLiteral("VordaMarkVariant.inspect"));
    }
};

QTEST_GUILESS_MAIN(EnvTest)
#include "env_test.moc"
