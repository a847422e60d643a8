#pragma once

#include "clock.h"
#include "inspection_watch.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vorda {

class ShellAccess;
struct QelInspection;

// What the inspection page's parts show, built from its controller's records and the
// signed-in user's access: texts, tone names (which Tones resolves), flags. The page
// only lays it out. Everything is rebuilt when a value it comes from changes, and when
// the local day turns or the register's last count becomes too old (what the page shows
// of today); `changed` tells only when something the page shows did.
class InspectionPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *controller READ controllerObject WRITE setControllerObject NOTIFY controllerChanged)
    Q_PROPERTY(QObject *access READ accessObject WRITE setAccessObject NOTIFY accessChanged)
    // The user may scan, answer and sign (the access holds qel.inspect).
    Q_PROPERTY(bool mayInspect READ mayInspect NOTIFY changed)
    Q_PROPERTY(bool open READ open NOTIFY changed)
    // {breadcrumbTail, kicker, reasonText, reasonTone, title, description}
    Q_PROPERTY(QVariantMap head READ head NOTIFY changed)
    // {label, tone, signedLine, stopSentence, spaceSentence, remarks}; empty sentences do not apply.
    Q_PROPERTY(QVariantMap signedVerdict READ signedVerdict NOTIFY changed)
    // {note (when there are no lines), rows [{title, headroom, tone, countable, now, comes, free}], legend}
    Q_PROPERTY(QVariantMap licence READ licence NOTIFY changed)
    // {mode, tiles [{number, caption, tone}], waiting (empty when nothing waits), scanField}
    Q_PROPERTY(QVariantMap counting READ counting NOTIFY changed)
    // [{key, name, detail, count, tone, dimmed}]
    Q_PROPERTY(QVariantList lots READ lots NOTIFY changed)
    // [{passed, statement, detail}]
    Q_PROPERTY(QVariantList registerChecks READ registerChecks NOTIFY changed)
    // [{key, question}]: the same four while there is an inspection. Its own signal, so
    // that the page keeps its rows (and a tap under way) while answers come and go.
    Q_PROPERTY(QVariantList siteChecks READ siteChecks NOTIFY siteChecksChanged)
    // {key: the check's latest answer (none, true or false)}
    Q_PROPERTY(QVariantMap siteAnswers READ siteAnswers NOTIFY changed)
    // {view ("underWay", "form" or "signed"), heading, question, choices [{value, label, note}],
    // stopTitle, stopNote, spaceQuestion, signer, sendsTo}
    Q_PROPERTY(QVariantMap verdict READ verdict NOTIFY changed)

public:
    explicit InspectionPageModel(QObject *parent = nullptr);

    [[nodiscard]] QObject *controllerObject() const;
    void setControllerObject(QObject *controller);
    [[nodiscard]] QObject *accessObject() const;
    void setAccessObject(QObject *access);

    [[nodiscard]] bool mayInspect() const
    {
        return m_mayInspect;
    }
    [[nodiscard]] bool open() const
    {
        return m_open;
    }
    [[nodiscard]] QVariantMap head() const
    {
        return m_values.value(QStringLiteral("head")).toMap();
    }
    [[nodiscard]] QVariantMap signedVerdict() const
    {
        return m_values.value(QStringLiteral("signedVerdict")).toMap();
    }
    [[nodiscard]] QVariantMap licence() const
    {
        return m_values.value(QStringLiteral("licence")).toMap();
    }
    [[nodiscard]] QVariantMap counting() const
    {
        return m_values.value(QStringLiteral("counting")).toMap();
    }
    [[nodiscard]] QVariantList lots() const
    {
        return m_values.value(QStringLiteral("lots")).toList();
    }
    [[nodiscard]] QVariantList registerChecks() const
    {
        return m_values.value(QStringLiteral("registerChecks")).toList();
    }
    [[nodiscard]] QVariantList siteChecks() const
    {
        return m_siteChecks;
    }
    [[nodiscard]] QVariantMap siteAnswers() const
    {
        return m_values.value(QStringLiteral("siteAnswers")).toMap();
    }
    [[nodiscard]] QVariantMap verdict() const
    {
        return m_values.value(QStringLiteral("verdict")).toMap();
    }

signals:
    void controllerChanged();
    void accessChanged();
    void changed();
    void siteChecksChanged();

private:
    void rebuild();
    // The next rebuild for the time alone: at the next local day, or sooner when the last
    // count's check turns then.
    void scheduleTimeTurn(const QelInspection *inspection);

    InspectionWatch m_watch;
    QPointer<ShellAccess> m_access;
    QMetaObject::Connection m_accessWatch;
    bool m_mayInspect = false;
    bool m_open = false;
    QVariantMap m_values;
    QVariantList m_siteChecks;
    ClockTimer m_timeTurn;
};

} // namespace vorda
