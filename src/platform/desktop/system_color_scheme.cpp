/*
 * Keeps a dark flag in step with the platform's setting. The constructor starts a first read and
 * arranges to hear of later changes: on Windows through an event filter that reads the registry
 * again, elsewhere, when built with D-Bus, through a PortalListener and one asynchronous Read.
 * These paths all end in setDark, which emits darkChanged only when the value differs.
 */
#include "system_color_scheme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

#ifdef VORDA_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace vorda {

namespace {

#ifdef VORDA_HAVE_DBUS
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

// The portal's Read wraps the value in one or two variants; 1 means "prefer dark".
bool portalSaysDark(QVariant value)
{
    // Unwraps as many layers as there are: a variant in a variant holding 1 ends as 1. A value
    // that is not a number gives 0 and counts as not dark.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt() == 1;
}
#endif

} // namespace

// Receives the portal's change signal (a QObject slot with the D-Bus signature).
class PortalListener : public QObject
{
    Q_OBJECT

public:
    // As a child of scheme the listener is destroyed with it, so m_scheme stays valid.
    explicit PortalListener(SystemColorScheme *scheme)
        : QObject(scheme)
        , m_scheme(scheme)
    {
    }

public slots:
#ifdef VORDA_HAVE_DBUS
    void settingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
    {
        // The subscription covers every setting the portal announces, so the others are dropped
        // here.
        if (ns == appearance && key == colorScheme)
            m_scheme->setDark(portalSaysDark(QVariant::fromValue(value)));
    }
#endif

private:
    SystemColorScheme *m_scheme;
};

SystemColorScheme::SystemColorScheme(bool readPlatform, QObject *parent)
    : QObject(parent)
{
    if (!readPlatform)
        return;
#ifdef Q_OS_WIN
    readWindowsSetting();
    // Without an application object only the first read takes place.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
#else
    readPortal();
#endif
}

void SystemColorScheme::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

bool SystemColorScheme::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees the events of other objects too, hence the check of
    // watched. Reading twice for one theme switch does no harm, as setDark ignores an equal value.
    if (watched == QCoreApplication::instance() && (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange))
        readWindowsSetting();
    // Returning false lets the event go on to its receiver.
    return false;
}

void SystemColorScheme::readWindowsSetting()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"), QSettings::NativeFormat);
    // A missing value falls back to 1, which is light; only 0 means dark.
    setDark(personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0);
#endif
}

void SystemColorScheme::readPortal()
{
#ifdef VORDA_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto *listener = new PortalListener(this);
    // Subscribed before the Read is sent, so that a change between the two is not missed.
    bus.connect(portalService, portalPath, portalSettings, QStringLiteral("SettingChanged"), listener, SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, QStringLiteral("Read"));
    read << appearance << colorScheme;
    // Asynchronous: a missing portal must not hold up the start.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QVariant> reply = *w;
        // An error, such as no portal or a time-out, leaves the current value as it is.
        if (!reply.isError())
            setDark(portalSaysDark(reply.value()));
        w->deleteLater();
    });
#endif
}

} // namespace vorda

#include "system_color_scheme.moc"
