#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The signed-in user's access as the shell shows it. The app layer copies its
// access record in here whenever it changes; tests fill it directly.
// `places` holds maps {id, name, role}.
class ShellAccess : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app fills the access")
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
    Q_PROPERTY(QStringList permissions READ permissions NOTIFY changed)
    Q_PROPERTY(QVariantList places READ places NOTIFY changed)
    Q_PROPERTY(bool severalPlaces READ severalPlaces NOTIFY changed)

public:
    using QObject::QObject;

    struct Record {
        QString displayName, role, place, placeId, placeState;
        QStringList permissions;
        QVariantList places;
    };

    // No access known (signed out, or not loaded yet).
    void clear();
    void setRefusal(const QString &title, const QString &text);
    void setGranted(const Record &record);

    [[nodiscard]] bool known() const
    {
        return m_known;
    }
    [[nodiscard]] bool refused() const
    {
        return m_known && !m_refusalTitle.isEmpty();
    }
    [[nodiscard]] bool granted() const
    {
        return m_known && m_refusalTitle.isEmpty();
    }
    [[nodiscard]] QString refusalTitle() const
    {
        return m_refusalTitle;
    }
    [[nodiscard]] QString refusalText() const
    {
        return m_refusalText;
    }
    [[nodiscard]] QString displayName() const
    {
        return m_record.displayName;
    }
    [[nodiscard]] QString role() const
    {
        return m_record.role;
    }
    [[nodiscard]] QString place() const
    {
        return m_record.place;
    }
    [[nodiscard]] QString placeId() const
    {
        return m_record.placeId;
    }
    [[nodiscard]] QString placeState() const
    {
        return m_record.placeState;
    }
    [[nodiscard]] QStringList permissions() const
    {
        return m_record.permissions;
    }
    [[nodiscard]] QVariantList places() const
    {
        return m_record.places;
    }
    [[nodiscard]] bool severalPlaces() const
    {
        return m_record.places.size() > 1;
    }
    Q_INVOKABLE bool hasPermission(const QString &key) const
    {
        return m_record.permissions.contains(key);
    }

signals:
    void changed();

private:
    bool m_known = false;
    QString m_refusalTitle, m_refusalText;
    Record m_record;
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
};

// A desktop update as the strip shows it; the app mirrors its update service
// here and connects applyRequested to its apply (which runs at most once).
class UpdateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app provides the update state")
    Q_PROPERTY(bool ready READ ready WRITE setReady NOTIFY changed)
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY changed)
    Q_PROPERTY(bool applying READ applying WRITE setApplying NOTIFY changed)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }
    void setReady(bool v);
    [[nodiscard]] QString version() const
    {
        return m_version;
    }
    void setVersion(const QString &v);
    [[nodiscard]] bool applying() const
    {
        return m_applying;
    }
    void setApplying(bool v);
    [[nodiscard]] QString message() const
    {
        return m_message;
    }
    void setMessage(const QString &v);

    Q_INVOKABLE void applyUpdate()
    {
        emit applyRequested();
    }

signals:
    void changed();
    void applyRequested();

private:
    bool m_ready = false;
    QString m_version;
    bool m_applying = false;
    QString m_message;
};

// The theme mode choice of the person menu ("system", "light" or "dark").
class ThemeModes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app provides the theme modes")
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QString mode() const
    {
        return m_mode;
    }
    void setMode(const QString &mode);
    // Asks for a mode; nothing when it is the current one.
    Q_INVOKABLE void choose(const QString &mode);

signals:
    void modeChanged();
    void modeRequested(const QString &mode);

private:
    QString m_mode = QStringLiteral("system");
};

} // namespace vorda
