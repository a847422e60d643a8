#pragma once

#include "app/invite_session.h"
#include "links/link_receiver.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace vorda {

// Takes the "join" links that name a company: brings the window to the front,
// remembers the company for the session and sends a signed-out user to sign in, or
// reloads the signed-in user's access so that the session can switch to it.
class InviteLinkService : public QObject
{
    Q_OBJECT

public:
    static inline const QString notInCompanyTitle = QStringLiteral("Not in that company");
    static constexpr int toastMs = 3000;

    using ShowWindow = std::function<void()>;
    using FrameWait = std::function<QCoro::Task<>()>;

    // receiver: the links of this instance (none: no links arrive). showWindow may
    // throw. afterNextFrame resumes once the next frame is out (at once when none).
    InviteLinkService(InviteSession &session, LinkReceiver *receiver, ShowWindow showWindow, FrameWait afterNextFrame = {}, QObject *parent = nullptr);
    ~InviteLinkService() override;

    // The service's start: follows the receiver and takes the start link.
    QCoro::Task<> startInviteLinks();
    QCoro::Task<> handleJoinLink(QString link);
    void showNotInCompany(const QString &text);
    void closeInviteLinks();

signals:
    // A floating message at the top of the window: bold title, text below.
    void toastRequested(const QString &title, const QString &text, int durationMs);

private:
    QCoro::Task<> handleAfterNextFrame(QString link);

    InviteSession &m_session;
    QPointer<LinkReceiver> m_receiver;
    ShowWindow m_showWindow;
    FrameWait m_afterNextFrame;
    QMetaObject::Connection m_linkSubscription;
    QMetaObject::Connection m_errorSubscription;
};

} // namespace vorda
