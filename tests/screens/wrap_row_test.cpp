// The wrapping row of the pages: where it puts its items, made from a Repeater or written
// out, and the invite page's buttons on it.
#include "ui/fonts.h"
#include "ui/theme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;

namespace {

using Places = QList<QPointF>;

} // namespace

class WrapRowTest : public QObject
{
    Q_OBJECT

    Theme m_theme { nullptr };
    QQmlEngine m_engine;
    QStringList m_warnings;

    // Builds an item from QML text and hands it to the caller, who owns it. The properties are set
    // during creation, so the row already has its width when it first lays out. On an error the
    // result is null and the reason goes to m_warnings, which cleanup() reports.
    std::unique_ptr<QQuickItem> make(const QByteArray &qml, const QVariantMap &properties = {})
    {
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/wrap_row_test/View.qml")));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!item)
            m_warnings.append(component.errorString());
        return item;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(registerFonts().isEmpty());
        Theme::setCurrent(&m_theme);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        // The engine's warnings are collected through the signal below, so they fail the test
        // instead of only being printed.
        m_engine.setOutputWarningsToStandardError(false);
        connect(&m_engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                m_warnings.append(e.toString());
        });
    }
    void cleanup()
    {
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join(QLatin1Char('\n'))));
        m_warnings.clear();
    }

    // Items 10 px high, 16 px apart, lines 4 px apart.
    void placesItsItems_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QList<qreal>>("widths");
        QTest::addColumn<Places>("places");
        QTest::addColumn<qreal>("height");

        // The items need 40 + 16 + 40 = 96 px. The 4 px left over are less than a spacing, so this
        // row fails if a spacing is also counted after the last item.
        QTest::newRow("a line that ends within a spacing of the edge") << 100.0 << QList<qreal> { 40, 40 } << Places { { 0, 0 }, { 56, 0 } } << 10.0;
        QTest::newRow("a line that ends at the edge") << 96.0 << QList<qreal> { 40, 40 } << Places { { 0, 0 }, { 56, 0 } } << 10.0;
        // One pixel less than the 96 needed. The second item goes to y = 10 + 4 = 14, and the
        // height becomes 10 + 4 + 10 = 24.
        QTest::newRow("the second onto a line of its own") << 95.0 << QList<qreal> { 40, 40 } << Places { { 0, 0 }, { 0, 14 } } << 24.0;
        QTest::newRow("three over two lines") << 100.0 << QList<qreal> { 40, 40, 40 } << Places { { 0, 0 }, { 56, 0 }, { 0, 14 } } << 24.0;
        // An item that fits on no line stays on the first one, with no empty line before it.
        QTest::newRow("one wider than the row") << 30.0 << QList<qreal> { 40 } << Places { { 0, 0 } } << 10.0;
    }
    void placesItsItems()
    {
        QFETCH(qreal, width);
        QFETCH(QList<qreal>, widths);
        QFETCH(Places, places);
        QFETCH(qreal, height);

        QVariantList model;
        for (const qreal w : widths)
            model.append(w);
        // From a Repeater, and the same items written out with an empty one among them.
        const std::unique_ptr<QQuickItem> repeated = make("import QtQuick\nimport Vorda.Screens\n"
                                                          "WrapRow { property var widths; spacing: 16; lineSpacing: 4\n"
                                                          "  Repeater { model: widths; Item { objectName: 'item'; width: modelData; height: 10 } } }",
            { { QStringLiteral("width"), width }, { QStringLiteral("widths"), model } });
        QVERIFY(repeated);
        // The empty item comes first on purpose: if it took a spacing, the first real item would
        // stand at x = 16 instead of 0.
        QByteArray written = "import QtQuick\nimport Vorda.Screens\nWrapRow { spacing: 16; lineSpacing: 4\n  Item {}\n";
        for (const qreal w : widths)
            written += "  Item { objectName: 'item'; width: " + QByteArray::number(w) + "; height: 10 }\n";
        written += "}";
        const std::unique_ptr<QQuickItem> plain = make(written, { { QStringLiteral("width"), width } });
        QVERIFY(plain);

        for (QQuickItem *row : { repeated.get(), plain.get() }) {
            Places shown;
            for (QQuickItem *child : row->childItems()) {
                // The Repeater is itself a child item of the row, and so is the empty item. The
                // name filter keeps both out of the compared places.
                if (child->objectName() == QLatin1String("item"))
                    shown.append(child->position());
            }
            QCOMPARE(shown, places);
            QCOMPARE(row->implicitHeight(), height);
        }
    }

    // The invite page's two buttons: 12 px apart on a line, 10 px between lines.
    void theInviteButtons()
    {
        const std::unique_ptr<QQuickItem> form = make("import Vorda.Screens\nInviteForm {}", { { QStringLiteral("width"), 600 } });
        QVERIFY(form);
        const auto button = [&form](const char *key) {
            return form->findChild<QQuickItem *>(QLatin1String(key));
        };
        QQuickItem *send = button("invite-send");
        QQuickItem *cancel = button("invite-cancel-page");
        QVERIFY(send && cancel);
        QCOMPARE(cancel->y(), send->y());
        QCOMPARE(cancel->x(), send->x() + send->width() + 12);

        // Room for both buttons but not for the 12 px between them, so the second has to wrap. The
        // checks follow at once, so the row must lay out again as soon as its width changes.
        form->setWidth(send->width() + cancel->width());
        QCOMPARE(cancel->x(), 0.0);
        QCOMPARE(cancel->y(), send->y() + send->height() + 10);
    }
};

QTEST_MAIN(WrapRowTest)
#include "wrap_row_test.moc"
