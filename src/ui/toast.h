#pragma once

#include "platform/clock.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// A floating message over the pages for a while: a new one replaces the one shown and
// has its own time. The root view shows it while `shown`.
class Toast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the window owns its toast")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    // Times on the kit's clock unless given another.
    explicit Toast(QObject *parent = nullptr);
    Toast(Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] bool shown() const
    {
        return m_shown;
    }
    [[nodiscard]] QString title() const
    {
        return m_title;
    }
    [[nodiscard]] QString text() const
    {
        return m_text;
    }

    void show(const QString &title, const QString &text, int durationMs);
    void hide();

signals:
    void changed();

private:
    ClockTimer m_timer;
    bool m_shown = false;
    QString m_title;
    QString m_text;
};

} // namespace vorda
