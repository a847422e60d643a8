/*
 * Checks the icon names and the images that renderIcon makes from them. The name list feeds a data
 * table, so an icon added to iconNames() gets its paint test without further work, while the fixed
 * list in the first test has to be changed with it. The other tests cover a name that doesn't
 * exist and the placing of the ink inside the square.
 */
#include "platform/vorda_log.h"
#include "ui/app_icon.h"

#include <QGuiApplication>
#include <QTest>

using namespace vorda;

class AppIconTest : public QObject
{
    Q_OBJECT

private slots:
    void theSixteenInOrder()
    {
        const QStringList expected { "audit", "bell", "blasts", "chevron_down", "company", "dispatch", "magazines", "menu", "more", "orders", "people", "plus",
            "products", "receive", "search", "stock" };
        QCOMPARE(iconNames(), expected);
    }

    void everyIconPaintsInItsColour_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names = iconNames();
        // These eleven can be rendered too but are not in iconNames(), so they have to be added by
        // hand.
        names << "window_minimise"
              << "window_maximise"
              << "window_restore"
              << "window_close"
              << "theme_system"
              << "theme_light"
              << "theme_dark"
              << "privacy"
              << "sign_out"
              << "check"
              << "update";
        for (const QString &n : names)
            QTest::newRow(qPrintable(n)) << n;
    }
    void everyIconPaintsInItsColour()
    {
        QFETCH(QString, name);
        const QColor colour(0x5B, 0x2B, 0xD1);
        // Plain ARGB32 keeps the colour channels unmultiplied by alpha, so they can be compared
        // with the requested colour directly.
        const QImage image = renderIcon(name, 40, colour).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                // The fainter a pixel, the more its colour is rounded when alpha is divided out,
                // so soft edges are left out.
                if (qAlpha(px) < 250)
                    continue;
                ++inked;
                // An edge pixel comes back from premultiplied form with a rounding that
                // differs between processors' pixel paths: one step either way.
                const int slack = qAlpha(px) == 255 ? 0 : 1;
                QVERIFY2(qAbs(qRed(px) - colour.red()) <= slack && qAbs(qGreen(px) - colour.green()) <= slack && qAbs(qBlue(px) - colour.blue()) <= slack,
                    qPrintable(QStringLiteral("%1 at %2,%3").arg(QColor(px).name()).arg(x).arg(y)));
            }
        }
        // Without this count a fully transparent image would pass, since the loop would compare
        // nothing.
        QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
    }

    void unknownNameDrawsNothingAndSaysSoOnce()
    {
        LogCapture log;
        QVERIFY(renderIcon(QStringLiteral("no_such_icon"), 20, Qt::black).isNull());
        QVERIFY(renderIcon(QStringLiteral("no_such_icon"), 20, Qt::black).isNull());
        QCOMPARE(log.lines(), QStringList { QStringLiteral("icons: unknown no_such_icon") });
    }

    void fittedAndCentred()
    {
        // A square icon in a square: nothing beyond the square, ink reaching near its edges.
        const QImage image = renderIcon(QStringLiteral("window_maximise"), 24, Qt::black);
        // The ink lies evenly about the middle, 7 pixels to either side of 12, and the centre
        // stays clear because the icon is an outline.
        QVERIFY(qAlpha(image.pixel(5, 12)) > 0);
        QVERIFY(qAlpha(image.pixel(19, 12)) > 0);
        QVERIFY(qAlpha(image.pixel(12, 12)) == 0);
    }
};

QTEST_MAIN(AppIconTest)
#include "app_icon_test.moc"
