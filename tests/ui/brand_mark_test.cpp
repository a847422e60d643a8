/*
 * Checks the easing curves and the brand mark by drawing it into transparent images and probing
 * single pixels. On the usual 100 by 100 canvas one pixel is one unit of the mark, so the probe
 * points read as mark coordinates. Each drawing takes two progress values from 0 to 1, one for the
 * outline and one for the glyph inside it, which lets a test freeze either of them part-way. The
 * last test leaves drawing aside and counts the change signals of the item.
 */
#include "ui/brand_mark.h"
#include "ui/theme_data.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace vorda;

namespace {

QImage draw(VordaMarkVariant variant, double outline, double glyph, QSize canvas = QSize(100, 100))
{
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintBrandMark(p, QSizeF(canvas), { variant, outline, glyph, QColor(Qt::black) });
    return image;
}

bool painted(const QImage &image, int x, int y)
{
    // More than half covered counts as painted, so the faint fringe of a smoothed edge does not.
    return qAlpha(image.pixel(x, y)) > 128;
}

bool orange(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    // Ranges instead of one exact value leave room for blending at the edges.
    return c.alpha() > 200 && c.red() > 200 && c.green() > 80 && c.green() < 130 && c.blue() < 60;
}

bool empty(const QImage &image)
{
    // Stricter than painted(): a single pixel with alpha 1 is enough to fail.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

class BrandMarkTest : public QObject
{
    Q_OBJECT

private slots:
    void easings_data()
    {
        QTest::addColumn<int>("curve");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("overshoot half-way, above 1") << 1 << 0.5 << 1.0676;
        QTest::newRow("ease-out at 0.2, about half") << 2 << 0.2 << 0.508;
        QTest::newRow("ease-in-out at 0.5, a little past half") << 0 << 0.5 << 0.5169;
        QTest::newRow("ends stay put") << 1 << 1.0 << 1.0;
        QTest::newRow("start stays put") << 2 << 0.0 << 0.0;
    }
    void easings()
    {
        QFETCH(int, curve);
        QFETCH(double, x);
        QFETCH(double, y);
        // The curve column is an index into this array: 0 is ease-in-out, 1 overshoot, 2 ease-out.
        // The order must match the table.
        const CubicBezier curves[] = { kEaseInOut, kOvershoot, kEaseOut };
        QVERIFY2(std::abs(curves[curve].at(x) - y) < 0.002, qPrintable(QString::number(curves[curve].at(x))));
    }

    void outlineRunsClockwiseFromTheTop()
    {
        const QImage half = draw(VordaMarkVariant::inspect, 0.5, 0);
        QVERIFY(painted(half, 81, 50)); // right edge
        QVERIFY(!painted(half, 19, 50)); // left edge not yet
        QVERIFY(painted(half, 50, 86)); // ends at the bottom corner
        // Progress 0 must leave no ink at all, not even the dot a round cap could make at the
        // start point.
        QVERIFY(empty(draw(VordaMarkVariant::inspect, 0, 0)));
        QVERIFY(painted(draw(VordaMarkVariant::inspect, 1, 0), 19, 50));
    }

    void registryBars()
    {
        const QImage full = draw(VordaMarkVariant::registry, 1, 1);
        QVERIFY(orange(full, 60, 38)); // the top bar is orange
        QVERIFY(painted(full, 66, 50)); // bars end at 65 (plus the round cap)
        QVERIFY(!painted(full, 69, 50));
        QVERIFY(painted(full, 50, 62));
        // The bars grow one after another, so at 0.1 the top one is under way while the second has
        // not begun.
        const QImage early = draw(VordaMarkVariant::registry, 1, 0.1);
        QVERIFY(orange(early, 45, 38));
        QVERIFY(painted(early, 50, 38)); // about half of its length: 35 + 15
        QVERIFY(!painted(early, 56, 38));
        QVERIFY(!painted(early, 40, 50)); // the second bar starts at 0.25
    }

    void inspectRingAndDot()
    {
        const QImage full = draw(VordaMarkVariant::inspect, 1, 1);
        // The centre is at 50, so a radius of 16 puts the ring at 66 and 34.
        QVERIFY(orange(full, 66, 50)); // the ring, radius 16
        QVERIFY(orange(full, 34, 50));
        QVERIFY(painted(full, 54, 50)); // the dot, radius 5
        QVERIFY(!painted(full, 56, 50));
        // At glyph 0.85 the overshoot makes the dot about 5.34 across its radius.
        QImage big(QSize(1000, 1000), QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::transparent);
        QPainter p(&big);
        paintBrandMark(p, QSizeF(1000, 1000), { VordaMarkVariant::inspect, 0, 0.85, QColor(Qt::black) });
        // Painting is ended before the pixels are read.
        p.end();
        QVERIFY(painted(big, 552, 500));
        QVERIFY(!painted(big, 556, 500));
    }

    void fieldGlyph()
    {
        const QImage full = draw(VordaMarkVariant::field, 1, 1);
        QVERIFY(orange(full, 64, 38));
        // The dot is centred at 64, so radius 7 ends at 71, between the two probes.
        QVERIFY(orange(full, 70, 38)); // orange dot radius 7
        QVERIFY(!painted(full, 72, 38));
        QVERIFY(painted(full, 36, 62));
        QVERIFY(painted(full, 50, 50)); // the stroke between the dots
    }

    void wideCanvasDrawsInItsLeftSquare()
    {
        const QImage wide = draw(VordaMarkVariant::inspect, 1, 1, QSize(200, 100));
        // The right edge is where the square canvas has it, so the mark takes its size from the
        // height here and is neither stretched nor centred.
        QVERIFY(painted(wide, 81, 50));
        for (int y = 0; y < 100; ++y)
            for (int x = 101; x < 200; ++x)
                QVERIFY(qAlpha(wide.pixel(x, y)) == 0);
    }

    void painterRepaintsOnlyOnChange()
    {
        BrandMarkPainter item;
        int changes = 0;
        connect(&item, &BrandMarkPainter::changed, this, [&] {
            ++changes;
        });
        // Black is already the colour of a new item, so setting it is no change.
        item.setMainColour(Qt::black);
        QCOMPARE(changes, 0);
        item.setMainColour(Qt::white);
        item.setGlyphProgress(0.5);
        item.setVariant(0);
        item.setVariant(0);
        // White, the glyph progress and the first setVariant(0) count; the repeated variant does
        // not. The item must therefore start with a variant other than 0.
        QCOMPARE(changes, 3);
    }
};

QTEST_MAIN(BrandMarkTest)
#include "brand_mark_test.moc"
