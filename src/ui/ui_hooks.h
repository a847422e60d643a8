#pragma once

#include "window_controls.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorda {

// What the app layer hands the kit at start: the splash's edition, the refusal
// the splash shows, the window controls, and the sign-out the splash can ask for.
// The kit reads these and never looks up the app's services itself.
class UiHooks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int splashVariant READ splashVariant WRITE setSplashVariant NOTIFY splashVariantChanged)
    Q_PROPERTY(QString refusalTitle READ refusalTitle WRITE setRefusalTitle NOTIFY refusalChanged)
    Q_PROPERTY(QString refusalText READ refusalText WRITE setRefusalText NOTIFY refusalChanged)
    Q_PROPERTY(vorda::WindowControls *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    // No default argument: Qt 6.4 prefers a default constructor over create().
    explicit UiHooks(QObject *parent);

    static UiHooks *instance();
    static UiHooks *create(QQmlEngine *qml, QJSEngine *js);

    // registry until the start-up sequence sets inspect (VordaMarkVariant positions).
    [[nodiscard]] int splashVariant() const
    {
        return m_splashVariant;
    }
    void setSplashVariant(int variant);
    [[nodiscard]] QString refusalTitle() const
    {
        return m_refusalTitle;
    }
    void setRefusalTitle(const QString &title);
    [[nodiscard]] QString refusalText() const
    {
        return m_refusalText;
    }
    void setRefusalText(const QString &text);
    [[nodiscard]] WindowControls *window() const
    {
        return m_window;
    }
    void setWindow(WindowControls *window);

    // The splash's "Sign out": the app connects signOutRequested to its session.
    Q_INVOKABLE void signOutToSignIn();

signals:
    void splashVariantChanged();
    void refusalChanged();
    void windowChanged();
    void signOutRequested();

private:
    int m_splashVariant = 0;
    QString m_refusalTitle;
    QString m_refusalText;
    QPointer<WindowControls> m_window;
};

} // namespace vorda
