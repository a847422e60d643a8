/*
 * Checks how a scanner that types like a keyboard is told from a person: by the gaps between keys,
 * the length of what was typed and an Enter at the end. The test clock is moved by hand before
 * each key, so the gaps are exact and need no real waiting. Two tests pass key events straight to
 * the reader, which hands a finished code to the installed function and returns whether the key
 * was used up. The last sends keys through a real window, where focus decides who gets them.
 */
#include "clock.h"
#include "screens/inspection/keyboard_wedge_reader.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vorda;

namespace {

// Key-downs as "<ms since the last>:<key>": a character, or Enter, KpEnter, Shift, Tab,
// Space, or Repeat:<character> for a held key's repeat.
QStringList typed(const QString &characters, int gapMs, bool enter = true)
{
    // The gap stands before each key, the first and the Enter included; without the Enter a row
    // can append one with a gap of its own.
    QStringList keys;
    for (const QChar c : characters)
        keys.append(QStringLiteral("%1:%2").arg(gapMs).arg(c == QLatin1Char(' ') ? QStringLiteral("Space") : QString(c)));
    if (enter)
        keys.append(QStringLiteral("%1:Enter").arg(gapMs));
    return keys;
}

QKeyEvent keyDown(const QString &name)
{
    // The names are tried before the single character at the end, which would turn Enter into an E
    // key with the text "Enter".
    if (name == QLatin1String("Enter"))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    if (name == QLatin1String("KpEnter"))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, QStringLiteral("\r"));
    if (name == QLatin1String("Shift"))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    if (name == QLatin1String("Tab"))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    if (name == QLatin1String("Space"))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // "Repeat:" takes seven characters, so index 7 is the held one; the last argument marks the
    // event as an auto-repeat.
    if (name.startsWith(QLatin1String("Repeat:")))
        return QKeyEvent(QEvent::KeyPress, name.at(7).toUpper().unicode(), Qt::NoModifier, name.mid(7), true);
    // Qt's key codes for Latin letters are those of the capitals and digits are their own; the
    // text keeps the case as given.
    return QKeyEvent(QEvent::KeyPress, name.at(0).toUpper().unicode(), Qt::NoModifier, name);
}

// The returns property counts the Return presses that reach the plain item, which shows whether
// the reader let an Enter through.
const char *fieldAndItem = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 300; height: 200
    property int returns: 0
    TextField { objectName: "field"; width: 200 }
    Item { objectName: "plain"; y: 100; width: 10; height: 10; focus: true; Keys.onReturnPressed: parent.returns++ }
}
)";

} // namespace

class KeyboardWedgeReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void codesAreFastKeysAndAnEnter_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("usedUp"); // per Enter: y or n

        QTest::newRow("a scanner at 10 ms") << typed("ABC123", 10) << QStringList { "ABC123" } << "y";
        QTest::newRow("typing by hand at 150 ms") << typed("ABC123", 150) << QStringList {} << "n";
        QTest::newRow("60 ms apart still counts") << typed("ABC123", 60) << QStringList { "ABC123" } << "y";
        QTest::newRow("61 ms apart does not") << typed("ABC123", 61) << QStringList {} << "n";
        // Five characters are one too few, and that Enter still empties the buffer: otherwise the
        // second code would be ABC12XYZ789. Two Enters give two letters in the last column.
        QTest::newRow("five characters, and the buffer is empty after") << typed("ABC12", 10) + typed("XYZ789", 10) << QStringList { "XYZ789" } << "ny";
        QTest::newRow("blanks around are trimmed first") << typed("  ABC123  ", 10) << QStringList { "ABC123" } << "y";
        // Nine keys but only five characters after trimming, so the length is taken from the
        // trimmed text.
        QTest::newRow("blanks do not make up the length") << typed("  ABC12  ", 10) << QStringList {} << "n";
        // The limit of 60 ms holds for the Enter as well as for the characters.
        QTest::newRow("an Enter 80 ms late") << typed("ABC123", 10, false) + QStringList { "80:Enter" } << QStringList {} << "n";
        QTest::newRow("Shift between characters") << typed("ABC", 10, false) + QStringList { "10:Shift" } + typed("123", 10) << QStringList { "ABC123" } << "y";
        // G comes only 10 ms after the Shift. Had the Shift merely renewed the time of the last
        // key, the code would be ABCDEFGHIJKL.
        QTest::newRow("Shift after a pause starts afresh")
            << typed("ABCDEF", 10, false) + QStringList { "100:Shift" } + typed("GHIJKL", 10) << QStringList { "GHIJKL" } << "y";
        QTest::newRow("a held key adds its character once")
            << QStringList { "10:A", "10:Repeat:A", "10:Repeat:A" } + typed("BCDEF", 10) << QStringList { "ABCDEF" } << "y";
        QTest::newRow("numpad Enter with a modifier") << typed("ABC123", 10, false) + QStringList { "10:KpEnter" } << QStringList { "ABC123" } << "y";
        // Tab carries a text of its own, a tab character, which must not end up inside the code.
        QTest::newRow("control characters add nothing")
            << typed("ABC", 10, false) + QStringList { "10:Tab" } + typed("123", 10) << QStringList { "ABC123" } << "y";
    }
    void codesAreFastKeysAndAnEnter()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, codes);
        QFETCH(QString, usedUp);
        TestClock clock;
        KeyboardWedgeReader reader(clock);
        QStringList handed;
        reader.install(this, [&handed](const QString &code) {
            handed.append(code);
        });
        QString enters;
        for (const QString &key : keys) {
            // The key is split at its first colon only: "10:Repeat:A" gives 10 and "Repeat:A". The
            // clock moves before the key is sent, so the reader sees this gap.
            clock.advance(key.section(QLatin1Char(':'), 0, 0).toInt());
            const QString name = key.section(QLatin1Char(':'), 1);
            const bool used = reader.onWedgeKey(keyDown(name));
            // Matches both Enter and KpEnter, the keys that can finish a code.
            if (name.endsWith(QLatin1String("Enter")))
                enters.append(QLatin1Char(used ? 'y' : 'n'));
            else
                QVERIFY(!used); // characters always go on to the focused view
        }
        QCOMPARE(handed, codes);
        QCOMPARE(enters, usedUp);
    }

    void aCodeWithoutTargetIsDroppedAndOnlyTheLastOwnerRemoves()
    {
        TestClock clock;
        KeyboardWedgeReader reader(clock);
        int old = 0;
        int current = 0;
        // The addresses of the counters serve as owners; the second install takes the place of
        // this one.
        reader.install(&old, [&old](const QString &) {
            ++old;
        });
        reader.install(&current, [&current](const QString &) {
            ++current;
        });
        reader.remove(&old); // the page replaced last closes after the new one opened
        QVERIFY(reader.isInstalled());
        for (const QString &key : typed("ABC123", 5)) {
            clock.advance(5);
            reader.onWedgeKey(keyDown(key.section(QLatin1Char(':'), 1)));
        }
        QCOMPARE(old, 0);
        QCOMPARE(current, 1);
        reader.remove(&current);
        QVERIFY(!reader.isInstalled());
        bool used = false;
        for (const QString &key : typed("ABC123", 5)) {
            clock.advance(5);
            // Overwritten by each key, so after the loop it holds the answer to the Enter.
            used = reader.onWedgeKey(keyDown(key.section(QLatin1Char(':'), 1)));
        }
        QVERIFY(used); // a code is taken even with nobody to hand it to
        QCOMPARE(current, 1);
    }

    // Through the window as the keyboard sends them: a focused text field takes the keys
    // itself; elsewhere a scanner's Enter is used up and a person's goes through.
    void keysOfTheWholeApplication()
    {
        TestClock clock;
        KeyboardWedgeReader reader(clock);
        QStringList handed;
        reader.install(this, [&handed](const QString &code) {
            handed.append(code);
        });
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(fieldAndItem, QUrl());
        QQuickWindow window;
        // The unique_ptr owns the item, and setParentItem gives it only a visual parent. Declared
        // after engine and window, it is destroyed before both.
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *field = root->findChild<QQuickItem *>(QStringLiteral("field"));
        auto *plain = root->findChild<QQuickItem *>(QStringLiteral("plain"));
        const auto type = [&](const QString &characters, int gapMs) {
            for (const QChar c : characters) {
                // The reader measures gaps on the test clock, so the real time the events take
                // does not matter.
                clock.advance(gapMs);
                QTest::keyClick(&window, c.toLatin1());
            }
            clock.advance(gapMs);
            QTest::keyClick(&window, Qt::Key_Return);
        };

        field->forceActiveFocus();
        QVERIFY(KeyboardWedgeReader::textFieldHasFocus());
        type(QStringLiteral("ABC123"), 5);
        // The keys come as fast as a scanner's, yet with the field focused the reader leaves them
        // alone and the field keeps the text.
        QVERIFY(handed.isEmpty());
        QCOMPARE(field->property("text").toString(), QStringLiteral("ABC123"));

        plain->forceActiveFocus();
        QVERIFY(!KeyboardWedgeReader::textFieldHasFocus());
        type(QStringLiteral("ABC123"), 5);
        QCOMPARE(handed, QStringList { "ABC123" }); // once, though the event passed several receivers
        // The Enter of a scan stops at the reader; typed at 150 ms per key, the next one reaches
        // the item and is counted.
        QCOMPARE(root->property("returns").toInt(), 0);
        type(QStringLiteral("ABC123"), 150);
        QCOMPARE(handed.size(), 1);
        QCOMPARE(root->property("returns").toInt(), 1);
    }
};

// The window and its focus need a GUI application to exist.
QTEST_MAIN(KeyboardWedgeReaderTest)
#include "keyboard_wedge_reader_test.moc"
