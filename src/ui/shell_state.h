#pragma once

#include "app/access_source.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The signed-in user's access as the shell's views read it, straight from the app's
// published access (nothing is kept here): texts are empty where the profile has
// none, and without a source the access is unknown. `places` holds maps {id, name, role}.
class ShellAccess : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shell reads the app's access")
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool refused READ refused NOTIFY changed)
    Q_PROPERTY(bool granted READ granted NOTIFY changed)
    Q_PROPERTY(QString refusalTitle READ refusalTitle NOTIFY changed)
    Q_PROPERTY(QString refusalText READ refusalText NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString role READ role NOTIFY changed)
    Q_PROPERTY(QString place READ place NOTIFY changed)
    Q_PROPERTY(QString placeId READ placeId NOTIFY changed)
    Q_PROPERTY(QString placeState READ placeState NOTIFY changed)
    Q_PROPERTY(QVariantList places READ places NOTIFY changed)
    Q_PROPERTY(bool severalPlaces READ severalPlaces NOTIFY changed)

public:
    using QObject::QObject;

    // The app's published access; null: none (unknown).
    void setSource(AccessSource *source);
    [[nodiscard]] AccessSource *source() const
    {
        return m_source;
    }

    [[nodiscard]] bool known() const
    {
        return profile() != nullptr;
    }
    [[nodiscard]] bool refused() const
    {
        return known() && profile()->isRefusal();
    }
    [[nodiscard]] bool granted() const
    {
        return known() && profile()->isGranted();
    }
    [[nodiscard]] QString refusalTitle() const;
    [[nodiscard]] QString refusalText() const;
    // Nothing of a refusal's profile shows: it grants nothing.
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString role() const;
    [[nodiscard]] QString place() const;
    [[nodiscard]] QString placeId() const;
    [[nodiscard]] QString placeState() const;
    [[nodiscard]] QVariantList places() const;
    [[nodiscard]] bool severalPlaces() const;
    Q_INVOKABLE bool hasPermission(const QString &key) const
    {
        return m_source && m_source->hasPermission(key);
    }

signals:
    void changed();

private:
    [[nodiscard]] const AccessContext *profile() const;
    [[nodiscard]] const AccessContext *grantedProfile() const;
    [[nodiscard]] QString grantedText(QString (AccessContext::*text)() const) const;

    QPointer<AccessSource> m_source;
    QMetaObject::Connection m_watch;
};

// The page stack as the shell drives it; the app's router implements it.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app provides the navigator")

public:
    using QObject::QObject;
    // Replaces the whole stack with the route.
    Q_INVOKABLE virtual void replaceAll(const QString &route) = 0;
    // Opens the route on top of the stack.
    Q_INVOKABLE virtual void push(const QString &route) = 0;
    // Whether the route (path and query) is the page open now, on top of the stack.
    [[nodiscard]] virtual bool isOpen(const QString &route) const = 0;
};

} // namespace vorda
