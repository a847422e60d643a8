/*
 * Gives a test an engine, a window and one loaded view, and ways to find items, aim the mouse and
 * read pixels. Call load() first and go on only if it returns true, since root stays null when the
 * view can't be made.
 */
#pragma once

#include "find_item.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <memory>

// One QML view in its own offscreen window, with every QML warning collected.
class KitScene
{
public:
    explicit KitScene(QSize size = QSize(800, 600))
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Warnings go into the list instead, where a test can assert on them.
        engine.setOutputWarningsToStandardError(false);
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings.append(e.toString());
        });
        window.resize(size);
    }
    ~KitScene()
    {
        // The window's content item is a visual parent and does not own root. Deleting it here,
        // before the members go, lets the view end while its engine still exists.
        delete root;
    }

    // Loads QML text (imports added) into the window; false with the errors on failure.
    bool load(const QString &body, bool show = true)
    {
        const QByteArray text = "import QtQuick\nimport Vorda.Ui\n" + body.toUtf8();
        QQmlComponent component(&engine);
        component.setData(text, QUrl(QStringLiteral("qrc:/kit_test/View.qml")));
        QObject *object = component.create();
        if (!object) {
            warnings.append(component.errorString());
            return false;
        }
        root = qobject_cast<QQuickItem *>(object);
        if (!root) {
            delete object;
            return false;
        }
        root->setParentItem(window.contentItem());
        if (show) {
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return false;
        }
        return true;
    }

    // Searches the visual tree of the window (popups and bubbles included).
    template<typename T = QQuickItem> T *find(const QString &key) const
    {
        return qobject_cast<T *>(vorda::testing::findItem(window.contentItem(), key));
    }

    QPointF centreOf(QQuickItem *item) const
    {
        // Scene coordinates are what the mouse functions expect for a window.
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }

    QColor pixelAt(QPoint p)
    {
        const QImage image = window.grabWindow();
        // The grabbed image is in device pixels, so p matches item coordinates at a scale of 1.
        return image.pixelColor(p);
    }

    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *root = nullptr;
    QStringList warnings;
};
